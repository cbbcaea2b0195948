// The document query dialog driven as a user does: the list of a type, the
// accept step by type, cancel, sorting, the search boxes and the keys.
#include "ConsultaComprobantesFixture.h"

#include "documents/ColumnasConsulta.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ImageList.h"

namespace qz::test {
namespace {

const QString kFinalizada = QStringLiteral(" (FINALIZADA = 0)");

// Item indexes are 1-based and the list comes newest first, so item 1 here is 001000000003X. Enter
// on the list accepts it, hides the dialog and empties the list.
TEST_F(ConsultaComprobantesTest, OpenWorkOrdersAcceptedWithEnter) {
    // A complement other than 0 comes back as stored.
    Exec("UPDATE V_MV_CPTE SET IDCOMPLEMENTO = 1 WHERE IDCOMPROBANTE = '001000000003X'");
    // The fixture runs the lambda while the dialog is open, and Abre returns the same dialog so
    // its results can be read afterwards.
    auto& f = Abre("OT", kFinalizada, [&](FrmConsComprobantes& f) {
        EXPECT_EQ(f.windowTitle(), "Consulta de Comprobantes");
        EXPECT_EQ(f.focusWidget(), f.ListView1);
        EXPECT_EQ(Columna(*f.ListView1, 2), QStringList({"001000000003X", "001000000002X", "001000000001X"}));
        EXPECT_EQ(Filas(*f.ListView1).at(1), "18/03/2024|001000000002X|0|Agropecuaria del Sur S.R.L.||60000");
        EXPECT_EQ(f.ListView1->Item(2)->SmallIcon(), 3);  // approved
        EXPECT_EQ(f.ListView1->Item(1)->Icon(), 7);       // "OT"
        Elige(*f.ListView1, 1);
        QTest::keyClick(f.ListView1, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.ListView1->ItemCount(), 0);
    });
    // The list's read, run again: the open orders only, the newest first.
    const QStringList lista = enviadas.filter("V_OT_Pendientes");
    // `enviadas` holds the statements the dialog sent. Exactly one of them is the list's read from
    // V_OT_Pendientes.
    ASSERT_EQ(lista.size(), 1);
    // A finished order is added before the captured SQL runs again. It must not appear, because
    // the read carries the FINALIZADA = 0 condition.
    Exec(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FINALIZADA,ANULADA) VALUES "
        "('OT','001000000009X',0,1,0)");
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(lista[0], rs);
    QStringList ordenes;
    for (; !rs->EOF_(); rs->MoveNext())
        ordenes << rs->Fields(QStringLiteral("IDCOMPROBANTE")).Text() + "/" +
                       rs->Fields(QStringLiteral("IDCOMPLEMENTO")).Text();
    EXPECT_EQ(ordenes, (QStringList{"001000000003X/1", "001000000002X/0", "001000000001X/0"}));
    // The number comes back at its full 13 characters, with the complement set above returned as
    // the text "1".
    EXPECT_EQ(f.NroComprobante, "001000000003X");
    EXPECT_EQ(f.NroComprobante.size(), 13);
    EXPECT_EQ(f.IdComplemento, "1");
}

// A lower-case type is accepted, and f.TC keeps it exactly as given.
TEST_F(ConsultaComprobantesTest, ColumnsAreLayoutOneMeasuredInTheDialogsFont) {
    Abre("ot", kFinalizada, [&](FrmConsComprobantes& f) {
        const ListView& l = *f.ListView1;
        ASSERT_EQ(l.ColumnHeaderCount(), 6);
        // Layout 1 gives each of the six columns a header text and a count of 'X' characters. The
        // expected width is that string measured in the dialog's font, converted to twips, with 20
        // twips of leeway.
        const DisposicionConsulta& d = ColumnasDisposicion(1);
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(l.ColumnHeaderText(c), d[c - 1].Texto);
            EXPECT_EQ(l.ColumnHeaderKey(c), QString());
            const int px = f.fontMetrics().horizontalAdvance(QString(d[c - 1].Equis, 'X'));
            EXPECT_NEAR(l.ColumnHeaderWidth(c), PixelesATwipsX(px, f), 20) << c;
        }
        EXPECT_EQ(l.ItemCount(), 3);
        EXPECT_EQ(f.TC, "ot");
        // A click on item 3 followed by a double click accepts 001000000001X. The result is read
        // afterwards through the shared instance, which is the same object the test drove.
        const QPoint punto = l.visualItemRect(l.Item(3)).center();
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, punto);
    });
    EXPECT_EQ(FrmConsComprobantes::Instancia().NroComprobante, "001000000001X");
    EXPECT_EQ(FrmConsComprobantes::Instancia().IdComplemento, "0");
}

// Cancelar, or Escape as in every other dialog, chooses nothing.
class CancelaConsulta : public ConsultaComprobantesTest, public ::testing::WithParamInterface<bool> {};

// The singleton's earlier IdComplemento and Proveedor are set first to show that a cancel clears
// only NroComprobante.
TEST_P(CancelaConsulta, KeepsTheEarlierValues) {
    const bool conEscape = GetParam();
    FrmConsComprobantes::Instancia().IdComplemento = "7";
    FrmConsComprobantes::Instancia().Proveedor = "P";
    auto& f = Abre("OT", kFinalizada, [conEscape](FrmConsComprobantes& f) {
        Elige(*f.ListView1, 1);
        if (conEscape)
            QTest::keyClick(f.ListView1, Qt::Key_Escape);
        else
            QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
    });
    EXPECT_EQ(f.NroComprobante, "");
    EXPECT_EQ(f.IdComplemento, "7");
    EXPECT_EQ(f.Proveedor, "P");
    // Libera drops the instance, so the next Instancia starts fresh with an empty IdComplemento.
    FrmConsComprobantes::Libera();
    EXPECT_EQ(FrmConsComprobantes::Instancia().IdComplemento, "");
}

// Bool runs the test twice, once with the Cancelar button (false) and once with Escape (true).
INSTANTIATE_TEST_SUITE_P(CancelarOEscape, CancelaConsulta, ::testing::Bool());

TEST_F(ConsultaComprobantesTest, PendingPurchaseDeliveryNotesGiveTheSupplier) {
    Exec(
        "INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,FECHA,CUENTA,NOMBRE,IMPORTE) VALUES "
        "('RMC','000100000077A','05/05/2024','000003','Lubricantes Centrales',800)");
    // "RM/PENDIENTES_COMPRAS" turns into type RMC and reads the purchase table. The chosen row's
    // account, 000003, comes back as Proveedor, and no complement is returned.
    auto& f = Abre("RM/PENDIENTES_COMPRAS", "", [](FrmConsComprobantes& f) {
        EXPECT_EQ(f.TC, "RMC");
        EXPECT_EQ(f.ListView1->ColumnHeaderText(3), "PROVEEDOR");
        Elige(*f.ListView1, 1);
        QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(f.NroComprobante, "000100000077A");
    EXPECT_EQ(f.Proveedor, "000003");
    EXPECT_EQ(f.IdComplemento, "");
}

// Four approved purchase orders are created. A stock entry of type IR names 000100000002X as its
// origin, so only that order's column 6 shows 000100000099X.
TEST_F(ConsultaComprobantesTest, TickedPurchaseOrdersJoinInTheListsOrder) {
    for (const char* n : {"000100000001X", "000100000002X", "000100000003X", "000100000004X"})
        Exec(QStringLiteral(
                 "INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,FECHA,CUENTA,NOMBRE,APROBADO,IMPORTE) VALUES "
                 "('OC','%1','05/05/2024','000003','Lubricantes Centrales',1,10)")
                 .arg(n));
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,TC_ORIGEN,IDCOMPROBANTE_ORIGEN) VALUES "
        "('IR','000100000099X','OC','000100000002X')");
    auto& f = Abre("oc", " where APROBADO = 1", [](FrmConsComprobantes& f) {
        ListView& l = *f.ListView1;
        EXPECT_TRUE(l.Checkboxes());
        EXPECT_EQ(Columna(l, 3).join(','), "000100000004X,000100000003X,000100000002X,000100000001X");
        EXPECT_EQ(Columna(l, 6).join(','), ",,000100000099X,");
        // The supplier column joins the account and the name with one space.
        EXPECT_EQ(l.Item(1)->SubItems(1), "000003 Lubricantes Centrales");
        ClickEncabezado(l, 3);  // descending, as it came
        ClickEncabezado(l, 3);  // ascending
        // After the ascending sort the items run 001 to 004. Ticking items 1, 2 and 4 and
        // selecting the unticked item 3 shows that the ticked numbers win, comma-joined in the
        // list's current order.
        for (int i : {1, 2, 4}) l.Item(i)->setChecked(true);
        Elige(l, 3);
        QTest::keyClick(&l, Qt::Key_Return);
    });
    EXPECT_EQ(f.NroComprobante, "000100000001X,000100000002X,000100000004X");
    EXPECT_EQ(f.IdComplemento, "0");
    EXPECT_EQ(f.Filtro, "  APROBADO = 1");
    // A second search keeps the cleaned condition; with none ticked the selected one counts.
    Abre("OC", f.Filtro, [](FrmConsComprobantes& f) {
        Elige(*f.ListView1, 2);
        QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(f.NroComprobante, "000100000003X");
}

// Ticks count only when some row is selected. With the selection cleared, Aceptar returns an empty
// number and an empty complement.
TEST_F(ConsultaComprobantesTest, NoSelectionGivesNothingEvenWithTickedOrders) {
    Exec("INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,APROBADO) VALUES ('OC','000100000001X',1)");
    auto& f = Abre("OC", "", [](FrmConsComprobantes& f) {
        f.ListView1->Item(1)->setChecked(true);
        f.ListView1->clearSelection();
        QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(f.NroComprobante, "");
    EXPECT_EQ(f.IdComplemento, "");
}

// A third-party document returns the internal number in the row's first column ("1"), not its
// IDCOMPROBANTE, and shows picture 9.
TEST_F(ConsultaComprobantesTest, ThirdPartyDocumentsReturnTheInternalNumber) {
    Exec(
        "INSERT INTO V_MV_CPTETERCEROS (TC,IDCOMPROBANTE,FECHA,FECHAENVIADO) VALUES "
        "('OT','001000000001X','01/02/2024','03/02/2024')");
    auto& f = Abre("T3", "", [](FrmConsComprobantes& f) {
        EXPECT_EQ(Filas(*f.ListView1), QStringList({"1|01/02/2024|001000000001X|0|03/02/2024|"}));
        EXPECT_EQ(f.ListView1->Item(1)->SmallIcon(), 9);
        Elige(*f.ListView1, 1);
        QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(f.NroComprobante, "1");
    EXPECT_EQ(f.IdComplemento, "0");
}

// Two entry lines that differ only in SECUENCIA make one row. The number is SUCURSAL 0001 + NUMERO
// 00000042 + LETRA A = 000100000042A, and the name is looked up from account 000003.
TEST_F(ConsultaComprobantesTest, SupplierEntriesShowOneLineEachWithTheSuppliersName) {
    for (int secuencia : {1, 2})
        Exec(QStringLiteral(
                 "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,FECHA,SECUENCIA,DETALLE,"
                 "IMPORTE) VALUES ('NCPE','0001','00000042','A','000003','07/05/2024',%1,'Bonificacion',"
                 "120)")
                 .arg(secuencia));
    auto& f = Abre("NCPE", "", [](FrmConsComprobantes& f) {
        EXPECT_EQ(Filas(*f.ListView1),
                  QStringList({"07/05/2024|000100000042A|000003|Lubricantes Centrales|Bonificacion|120"}));
        EXPECT_EQ(f.ListView1->Item(1)->SmallIcon(), 8);
        f.TxtNombre->setText("nadie");  // the boxes do not narrow entries
        QTest::mouseClick(f.CmdBuscar, Qt::LeftButton);
        Elige(*f.ListView1, 1);
        QTest::mouseClick(f.CmdAceptar, Qt::LeftButton);
    });
    EXPECT_EQ(f.NroComprobante, "000100000042A");
    EXPECT_EQ(f.Proveedor, "000003");
}

// Column 4 maps to SortKey 3, so the key is the column number minus one. The first click sorts
// descending.
TEST_F(ConsultaComprobantesTest, EveryHeaderClickTurnsTheDirectionRound) {
    Abre("OT", kFinalizada, [](FrmConsComprobantes& f) {
        ListView& l = *f.ListView1;
        ClickEncabezado(l, 4);
        EXPECT_TRUE(l.Sorted());
        EXPECT_EQ(l.SortKey(), 3);
        EXPECT_EQ(l.SortOrder(), ListView::lvwDescending);
        EXPECT_EQ(Columna(l, 4).first(), "Transportes del Norte S.A.");
        ClickEncabezado(l, 4);
        EXPECT_EQ(l.SortOrder(), ListView::lvwAscending);
        EXPECT_EQ(Columna(l, 4).first(), "Agropecuaria del Sur S.R.L.");
        QTest::mouseClick(f.CmdBuscar, Qt::LeftButton);  // a new search keeps the sort
        EXPECT_EQ(Columna(l, 4).first(), "Agropecuaria del Sur S.R.L.");
        // The direction flips on every click even when the column changes. After the ascending
        // sort on column 4, this click on column 2 sorts descending, giving 003, 002, 001.
        ClickEncabezado(l, 2);
        EXPECT_EQ(l.SortKey(), 1);
        EXPECT_EQ(Columna(l, 2), QStringList({"001000000003X", "001000000002X", "001000000001X"}));
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
}

// Three orders are set up: one with a preparation date, one without, and one finished.
// "NP/PENDIENTES" shows only the dated, unfinished one, with IDPALM and OBSERVACIONES in its row.
TEST_F(ConsultaComprobantesTest, PendingOrdersNeedAPreparationDateUntilTheNextSearch) {
    Exec("DELETE FROM V_MV_CPTE WHERE TC = 'NP'");  // only this test's orders
    Exec(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,NOMBRE,FECHAPREPARACION,IDPALM,OBSERVACIONES) VALUES "
        "('NP','000100000001A','Con fecha','01/03/2024','P7','urgente')");
    Exec("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,NOMBRE) VALUES ('NP','000100000002A','Sin fecha')");
    Exec(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,NOMBRE,FINALIZADA) VALUES ('NP','000100000003A','Hecho',1)");
    Abre("NP/PENDIENTES", "", [](FrmConsComprobantes& f) {
        EXPECT_EQ(Filas(*f.ListView1), QStringList({"|000100000001A|P7|Con fecha|urgente|"}));
        EXPECT_EQ(f.ListView1->Item(1)->SmallIcon(), 3);
        // A new search drops the pending restriction and the "/PENDIENTES" suffix from TC. All
        // three orders then show, the finished one included.
        QTest::mouseClick(f.CmdBuscar, Qt::LeftButton);
        EXPECT_EQ(f.TC, "NP");
        EXPECT_EQ(Columna(*f.ListView1, 2), QStringList({"000100000003A", "000100000002A", "000100000001A"}));
        EXPECT_EQ(f.ListView1->Item(3)->SmallIcon(), 8);  // no "NP" picture: the generic one
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
}

// Enter in a search box only moves the focus on, name box to number box to Buscar. An Enter on
// Buscar itself runs the search.
TEST_F(ConsultaComprobantesTest, SearchBoxesNarrowTheListAndEnterMovesOn) {
    Abre("OT", kFinalizada, [](FrmConsComprobantes& f) {
        f.TxtNombre->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.TxtNombre, "sur");
        QTest::keyClick(f.TxtNombre, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.TxtNumero);
        QTest::keyClick(f.TxtNumero, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.CmdBuscar);
        EXPECT_EQ(f.ListView1->ItemCount(), 3) << "the Enter that moves the focus searches nothing";
        QTest::keyClick(f.CmdBuscar, Qt::Key_Return);
        // The lower-case "sur" matches "Sur", so the name search ignores case.
        EXPECT_EQ(Columna(*f.ListView1, 4), QStringList({"Agropecuaria del Sur S.R.L."}));
        f.TxtNumero->setText("0001X");
        QTest::mouseClick(f.CmdBuscar, Qt::LeftButton);  // the number wins over the name
        // Of the three numbers, only 001000000001X contains "0001X".
        EXPECT_EQ(Columna(*f.ListView1, 2), QStringList({"001000000001X"}));
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
}

// Tab focus selects the text without its trailing spaces, "abc". A mouse focus on the name box
// selects the text it holds by default.
TEST_F(ConsultaComprobantesTest, FocusSelectsTheTrimmedText) {
    Abre("OT", kFinalizada, [](FrmConsComprobantes& f) {
        f.TxtNumero->setText("abc  ");
        f.TxtNumero->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.TxtNumero->selectedText(), "abc");
        f.TxtNombre->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(f.TxtNombre->selectedText(), "Buscar por nombre...");
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
}

// Eleven pictures are stored. The lookup ignores case and surrounding spaces (" ocg " finds 11),
// and an empty or unknown tag falls back to picture 8, the one NP also gets.
TEST_F(ConsultaComprobantesTest, PicturesByTagWithTheGenericOneForTheRest) {
    const FrmConsComprobantes& f = FrmConsComprobantes::Instancia();
    EXPECT_EQ(f.ImageList1->Count(), 11);
    EXPECT_EQ(f.ObtieneIndiceImagen("NP"), 8);
    EXPECT_EQ(f.ObtieneIndiceImagen(" ocg "), 11);
    EXPECT_EQ(f.ObtieneIndiceImagen("PR"), 1);
    EXPECT_EQ(f.ObtieneIndiceImagen(""), 8);
}

// The three flag fields are spliced into the SELECT as they stand, so "NULL" gives a NULL column
// rather than a string.
struct Icono {
    const char* tc;
    const char* anulada;
    const char* garantia;
    const char* aprobado;
    const char* etiqueta;
};

// These cases show the outcomes. An annulled document gets "Anulado" for OC, FCC and OT even when
// it is also approved or a guarantee, while NCPE keeps its own tag with every flag set. An OC with
// a guarantee gets "OCG", an approved OT gets "Aprobado", and NULL flags act as unset.
TEST_F(ConsultaComprobantesTest, LaterIconRulesWin) {
    const Icono casos[] = {
        {"OC", "1", "1", "0", "Anulado"},  {"OC", "0", "1", "0", "OCG"},
        {"OC", "0", "NULL", "1", "OC"},    {"FCC", "1", "0", "1", "Anulado"},
        {"PR", "0", "0", "1", "PR"},       {"OT", "1", "0", "1", "Anulado"},
        {"OT", "0", "0", "1", "Aprobado"}, {"FC", "NULL", "0", "NULL", "FC"},
        {"NCPE", "1", "1", "1", "NCPE"},
    };
    for (const Icono& c : casos) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT %1 AS ANULADA, %2 AS GARANTIA, %3 AS APROBADO")
                                          .arg(c.anulada, c.garantia, c.aprobado),
                                      rs);
        EXPECT_EQ(EtiquetaIcono(c.tc, *rs), QString::fromLatin1(c.etiqueta)) << c.tc << " " << c.anulada;
    }
}

// The error box is answered with Ignore. After the failed read the list has no rows but still has
// its six headers.
TEST_F(ConsultaComprobantesTest, AFailedQueryIsReportedAndCountsAsEmpty) {
    cajas->ExpectMsgBox(vbIgnore, "Ha ocurrido el Siguiente Error");
    Abre("NCPE", "NOSUCHCOLUMN = 1", [this](FrmConsComprobantes& f) {
        EXPECT_EQ(f.ListView1->ItemCount(), 0);
        EXPECT_EQ(f.ListView1->ColumnHeaderCount(), 6);
        EXPECT_EQ(cajas->Shown().front().title.contains("Encolumnar"), false);
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
}

// Queued clicks run only once the dialog's event loop starts, which is during the fill. A Buscar
// there still leaves the three orders listed once.
TEST_F(ConsultaComprobantesTest, ASearchOrUnloadDuringTheFillEndsIt) {
    FrmConsComprobantes& f = FrmConsComprobantes::Instancia();
    QMetaObject::invokeMethod(f.CmdBuscar, &QPushButton::click, Qt::QueuedConnection);
    Abre("OT", kFinalizada, [](FrmConsComprobantes& f) {
        EXPECT_EQ(Columna(*f.ListView1, 2), QStringList({"001000000003X", "001000000002X", "001000000001X"}));
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
    });
    // A Cancelar queued the same way ends the fill, and the list is found empty.
    QMetaObject::invokeMethod(f.CmdCancelar, &QPushButton::click, Qt::QueuedConnection);
    Abre("OT", kFinalizada, [](FrmConsComprobantes& f) { EXPECT_EQ(f.ListView1->ItemCount(), 0); });
}

}  // namespace
}  // namespace qz::test

// The incident list of the equipment's follow-up page: its layout from the
// stored widths and places, the rows of the equipment's incidents, the sort
// on header clicks, and the incident window opened from the list and the bar.
#include <QHeaderView>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "equipment/SeguimientoFormulario.h"
#include "incidents/FrmNovedades.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/DisposicionColumnas.h"

namespace qz::test {
namespace {

// Checks the incident list on the follow-up page of the equipment form, and the incident window
// opened from it. The fixture clears the stored layouts and all incidents, then calls CMP-001 up.
// Tests insert incidents with Novedad and layout rows with Disposicion, and MuestraPagina then
// shows tab 2 and fills the list. Reads go through the ListView's 1-based items and headers, and
// Traza records every SQL statement so the loads can be counted. Window tests queue a modal
// handler on dialogos before the form opens the window; the handler works the window as the user
// does and gives back its result.
void EjecutaNovedadesEquipo(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}

// An incident of CMP-001; values are SQL literals.
void Novedad(const QString& fecha, const QString& prioridad, const QString& detalle,
             const QString& estado = QStringLiteral("'0002'"),
             const QString& cuenta = QStringLiteral("'000001'")) {
    // QString::arg with several strings fills %1 to %5 by their numbers, so fecha, prioridad,
    // detalle, estado and cuenta go to FECHAHORA, PRIORIDAD, DETALLE, CodigoEstado and CUENTA
    // wherever they stand in the text.
    EjecutaNovedadesEquipo(
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, USUARIO, IDTAREA, CUENTA, DETALLE, "
                       "PRIORIDAD, PARA, CodigoEstado, Numero, Unegocio, CodigoMant) VALUES (%1, 'demo', "
                       "'0004', %5, %3, %2, 'tecnico', %4, 7, '   1', 'CMP-001')")
            .arg(fecha, prioridad, detalle, estado, cuenta));
}

void Disposicion(const char* clave, const char* propiedad, const char* valor) {
    // A stored layout row of the current user for LvwNov: clave is the column's key in DATAFIELD,
    // and propiedad is ColWidth or ColPosition.
    EjecutaNovedadesEquipo(
        QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, "
                       "PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', '%4', 'ListView', 'LvwNov', '%1', "
                       "'%2', '%3')")
            .arg(QLatin1String(clave), QLatin1String(propiedad), QLatin1String(valor), gUsuario));
}

class NovedadesEquipoTest : public EquiposTest {
protected:
    NovedadesEquipoTest() {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
        // Removes any stored layout and every incident after the load, so each test starts from
        // the default layout and an empty list.
        EjecutaNovedadesEquipo(QStringLiteral("DELETE FROM TA_CONFIG_FORM WHERE NOMBRE = 'LvwNov'"));
        EjecutaNovedadesEquipo(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES"));
        Llama(QStringLiteral("CMP-001"));
    }
    ListView& Lista() const { return *forma->LvwNov; }
    // The headers from left to right as shown.
    QStringList Orden() const {
        // ColumnHeaderPosition is 1-based, so the header shown at place p lands in slot p - 1.
        QStringList t(Lista().ColumnHeaderCount());
        for (int i = 1; i <= Lista().ColumnHeaderCount(); ++i)
            t[Lista().ColumnHeaderPosition(i) - 1] = Lista().ColumnHeaderText(i);
        return t;
    }
    std::vector<double> Anchos() const {
        std::vector<double> a;
        // The widths are in column index order, not in shown order.
        for (int i = 1; i <= Lista().ColumnHeaderCount(); ++i) a.push_back(Lista().ColumnHeaderWidth(i));
        return a;
    }
    QStringList Fila(int i) const {
        QStringList t;
        // Sub-items 1 to 9; the ninth is the incident's id.
        for (int n = 1; n <= 9; ++n) t << Lista().Item(i)->SubItems(n);
        return t;
    }
    QStringList Columna(int sub) const {
        QStringList t;
        for (int i = 1; i <= Lista().ItemCount(); ++i)
            t << (sub == 0 ? Lista().Item(i)->Text().trimmed() : Lista().Item(i)->SubItems(sub));
        return t;
    }
    void MuestraPagina() {
        // Tab 2 is the follow-up page that holds the list.
        forma->SSTab1->setTab(2);
        Lista().MuestraPendientes();
        QApplication::processEvents();  // the page laid out, as the user sees it
    }
    void ClicEncabezado(int columna) {
        QHeaderView& h = *Lista().header();
        // Columns are 1-based and header sections 0-based; the click lands in the middle of the
        // section.
        QTest::mouseClick(
            h.viewport(), Qt::LeftButton, {},
            QPoint(h.sectionViewportPosition(columna - 1) + h.sectionSize(columna - 1) / 2, h.height() / 2));
    }
    void Traza() {
        // Every statement after this call is appended to sentencias, which Cuenta then searches.
        gConexion().Conexion()->SetStatementTrace([this](const QString& s) { sentencias << s; });
    }
    int Cuenta(const QString& parte) const {
        return static_cast<int>(std::count_if(sentencias.begin(), sentencias.end(),
                                              [&](const QString& s) { return s.contains(parte); }));
    }
    QStringList sentencias;
};

TEST_F(NovedadesEquipoTest, WithoutStoredLayoutTheDefaultWidthsAndOrder) {
    Novedad("'06/03/2024 09:30'", "1", "'De otro equipo'");
    EjecutaNovedadesEquipo(QStringLiteral("UPDATE MV_AGENDANOVEDADES SET CodigoMant = 'GEN-001'"));
    Traza();
    MuestraPagina();
    // Ten columns; the last one, De, is hidden at width 0.
    EXPECT_EQ(Anchos(), (std::vector<double>{300, 1000, 1500, 2000, 2000, 3500, 1500, 1000, 1000, 0}));
    EXPECT_EQ(Orden(), QStringList({"Hora", "Asignado a", "Cuenta", "Tarea", "Detalle", "CodigoEstado", "ID",
                                    "Numero", "", "De"}));
    EXPECT_EQ(Lista().ItemCount(), 0) << "only the incidents of the equipment shown";
    EXPECT_EQ(Cuenta("TA_CONFIG_FORM"), 17);
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(NovedadesEquipoTest, StoredWidthsAndPlaces) {
    // Key De is shared by three columns, so this one stored width sets columns 7 to 9.
    Disposicion("De", "ColWidth", "700");
    // This oversized width is cut down the way AjustaAnchoColumna cuts it against the list's width
    // in twips.
    Disposicion("Tarea", "ColWidth", "99999999");
    Disposicion("Hora", "ColPosition", "4");
    Disposicion("Detalle", "ColPosition", "11");  // no place of the list: left where it is
    MuestraPagina();
    const std::vector<double> a = Anchos();
    EXPECT_EQ(a[6], 700);
    EXPECT_EQ(a[7], 700);
    EXPECT_EQ(a[8], 700);
    EXPECT_EQ(a[4], AjustaAnchoColumna(99999999, AnchoEnTwips(Lista())));
    // Hora to 4 shifts the three before it left; Tarea is then already in its place.
    EXPECT_EQ(Orden(), QStringList({"", "Asignado a", "Cuenta", "Tarea", "Hora", "CodigoEstado", "ID",
                                    "Numero", "Detalle", "De"}));
}

TEST_F(NovedadesEquipoTest, APlaceBeyondSixteenBitsFailsTheLoad) {
    // 40000 is past the 16-bit range that PosicionNovedad accepts.
    Disposicion("ID", "ColPosition", "40000");
    Novedad("'06/03/2024 09:30'", "1", "'Pierde aceite'");
    dialogos->ExpectMsgBox(5, "(6)");  // ignored: the layout stops there, the rows still load
    MuestraPagina();
    EXPECT_EQ(Lista().ItemCount(), 1);
    EXPECT_TRUE(dialogos->AllAnswered());
}

TEST_F(NovedadesEquipoTest, RowsByDateAndTimeWithTheirCells) {
    Novedad("'07/03/2024 08:00:05'", "2",
            "'Primera línea' || char(13) || char(10) || 'segunda' || char(10) || 'x'", "'9999'", "'NOESTA'");
    Novedad("'06/03/2024 09:30'", "1", "'Pierde aceite'");
    // This row has a NULL date, detail and state, and it sorts first.
    Novedad("NULL", "3", "NULL", "NULL");
    Traza();
    MuestraPagina();
    ASSERT_EQ(Lista().ItemCount(), 3);
    // The id comes from the stored row, so the test only checks that it is there.
    const QString id1 = Lista().Item(1)->SubItems(9);
    // A NULL detail shows empty, and a NULL state shows a single space.
    EXPECT_EQ(Fila(1), QStringList({"", "tecnico", "Transportes del Norte S.A.", "Atención de reclamo", "",
                                    "demo", "7", " ", Fila(1)[8]}));
    EXPECT_EQ(Fila(2), QStringList({"06/03/2024 09:30:00", "tecnico", "Transportes del Norte S.A.",
                                    "Atención de reclamo", "Pierde aceite", "demo", "7", "0002 En curso",
                                    Fila(2)[8]}));
    // The unknown account NOESTA gives no customer name, and the unknown state 9999 gives its code
    // with an empty description; the CR LF became a space and the lone LF stayed.
    EXPECT_EQ(Fila(3), QStringList({"07/03/2024 08:00:05", "tecnico", "", "Atención de reclamo",
                                    "Primera línea segunda\nx", "demo", "7", "9999 ", Fila(3)[8]}));
    EXPECT_FALSE(id1.isEmpty());
    // The item text is the priority after 100 spaces, and the icon number equals the priority.
    EXPECT_EQ(Lista().Item(2)->Text(), QString(100, ' ') + "1");
    EXPECT_EQ(Lista().Item(2)->SmallIcon(), 1);
    EXPECT_EQ(Lista().Item(3)->SmallIcon(), 2);
    EXPECT_EQ(Cuenta("DESCRIPCION"), 9);
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(NovedadesEquipoTest, ANullPriorityAnsweredIgnoreGoesOn) {
    // The NULL priority fails its row; the box's answer skips that row, and the next row still
    // loads.
    Novedad("'05/03/2024 10:00'", "NULL", "'Sin prioridad'");
    Novedad("'06/03/2024 10:00'", "2", "'Con prioridad'");
    dialogos->ExpectMsgBox(5, "(94)");
    MuestraPagina();
    ASSERT_EQ(Lista().ItemCount(), 1);
    EXPECT_EQ(Lista().Item(1)->SubItems(5), "Con prioridad");
    EXPECT_TRUE(dialogos->AllAnswered());
}

TEST_F(NovedadesEquipoTest, HeaderClicksSortBothWaysAndLaterLoadsKeepTheOrder) {
    Novedad("'06/03/2024 10:00'", "2", "'b'");
    Novedad("'07/03/2024 10:00'", "1", "'c'");
    Novedad("'05/03/2024 10:00'", "3", "'a'");
    MuestraPagina();
    const int detalle = 6;
    // The first click on a column sorts ascending, and the second sorts descending.
    ClicEncabezado(detalle);
    EXPECT_EQ(Columna(5), QStringList({"a", "b", "c"}));
    ClicEncabezado(detalle);
    EXPECT_EQ(Columna(5), QStringList({"c", "b", "a"}));
    ClicEncabezado(1);  // the priority, continuing from descending
    EXPECT_EQ(Columna(0), QStringList({"1", "2", "3"}));
    // Back on Detalle, the direction turns again, to descending.
    ClicEncabezado(detalle);
    EXPECT_EQ(Columna(5), QStringList({"c", "b", "a"}));
    Novedad("'08/03/2024 10:00'", "1", "'d'");
    // The reload keeps the last sort, so the new incident d leads the descending details.
    forma->CargarNov();
    EXPECT_EQ(Columna(5), QStringList({"d", "c", "b", "a"}));
}

// The incident window as the user leaves it: new hours typed, saved with F2, closed with Esc.
int GrabaYSale(QDialog& d, const QString& horas) {
    auto& f = static_cast<FrmNovedades&>(d);
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Campo("IdTarea").SetText(QStringLiteral("0004"));
    f.Campo("CodigoEstado").SetText(QStringLiteral("0001"));
    f.Campo("Detalle").SetText(QStringLiteral("Ruido en el motor"));
    // Priority 2, which the list later shows as icon 2.
    f.Controles().optPri2->setChecked(true);
    f.Campo("HsActuales").SetText(horas);
    f.Campo("Detalle").setFocus();
    // F2 saves the incident before Esc closes the window.
    Pulsa(Qt::Key_F2);
    Pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // The window's result is handed back to ExpectModal as the outcome of showing it.
    return f.result();
}

TEST_F(NovedadesEquipoTest, ANewIncidentSavedWithF2ShowsInTheListAndGivesBackTheCounters) {
    MuestraPagina();
    QString codigo, cuentaMiembro, cuentaCaja, horasCaja;
    // Captures what the form put into the window before the user works it.
    dialogos->ExpectModal([&](QDialog& d) {
        auto& f = static_cast<FrmNovedades&>(d);
        codigo = f.CodigoMant;
        cuentaMiembro = f.Cuenta;
        cuentaCaja = f.Campo("Cuenta").Text();
        horasCaja = f.Campo("HsActuales").Text();
        return GrabaYSale(d, QStringLiteral("300"));
    });
    // The boxes as the list's query finds them: not yet given back.
    QString horasAlCargar;
    // Reads the form's hours box at the moment the list queries the incidents.
    gConexion().Conexion()->SetStatementTrace([&](const QString& s) {
        if (s.startsWith(QLatin1String("SELECT * FROM MV_AGENDANOVEDADES")))
            horasAlCargar = Campo("HsActuales").Text();
    });
    forma->NuevaNov();
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_EQ(horasAlCargar, "180") << "the list loads before the counters come back";
    EXPECT_EQ(codigo, "CMP-001");
    EXPECT_EQ(cuentaCaja, "000001");
    EXPECT_EQ(cuentaMiembro, "") << "the account goes into the box, not the member";
    EXPECT_EQ(horasCaja, "180");
    ASSERT_EQ(Lista().ItemCount(), 1);
    EXPECT_EQ(Lista().Item(1)->SubItems(5), "Ruido en el motor");
    EXPECT_EQ(Lista().Item(1)->SmallIcon(), 2);
    // The 300 typed in the window ends up in the form's hours box.
    EXPECT_EQ(Campo("HsActuales").Text(), "300");
}

TEST_F(NovedadesEquipoTest, EscAloneLeavesTheBoxes) {
    MuestraPagina();
    dialogos->ExpectModal([&](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        Pulsa(Qt::Key_Escape);
        return d.result();
    });
    forma->NuevaNov();
    // Without F2 the counters keep the equipment's stored values.
    EXPECT_EQ(Campo("HsActuales").Text(), "180");
    EXPECT_EQ(Campo("FhUltimoMantenimiento").Text(), "10/01/2024");
    EXPECT_EQ(Lista().ItemCount(), 0);
}

// A new incident opened on one equipment and saved for another (its account
// and its code typed in the window, F2 twice as the window asks, Esc): the
// other's counters stay out of the equipment shown, and GRABAR stores its own.
struct OtroEquipo {
    // The equipment called up on the form.
    const char* mostrado;
    // The equipment code typed in the window.
    const char* otro;
    // The account typed in the window together with that code.
    const char* cuentaDelOtro;
};

class NovedadDeOtroEquipo : public NovedadesEquipoTest, public ::testing::WithParamInterface<OtroEquipo> {
protected:
    // The five counter fields compared between the form's boxes and the stored row.
    static constexpr const char* kContadores[] = {"HsActuales", "HsMantenimiento", "HsSemanales",
                                                  "FhProximoMantenimiento", "FhUltimoMantenimiento"};
    QStringList Cajas() const {
        QStringList t;
        for (const char* c : kContadores) t << Campo(c).Text();
        return t;
    }
    QStringList Guardados(const QString& codigo) const {
        QStringList t;
        for (const char* c : kContadores) {
            ado::RecordsetPtr rs;
            gConexion().AbrirRecordsetSQL(
                QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'")
                    .arg(QString::fromLatin1(c), codigo),
                rs);
            // <sin fila> marks a code with no stored row.
            t << (rs->EOF_() ? QStringLiteral("<sin fila>") : gUtil().ValorATexto(rs->Fields(0).Value()));
        }
        return t;
    }
    int Novedades(const QString& codigo) const {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE LTRIM(RTRIM(CodigoMant)) = '%1'")
                .arg(codigo),
            rs);
        return rs->Fields(0).Value().toInt();
    }
};

TEST_P(NovedadDeOtroEquipo, TheOthersCountersAreNotGivenToTheEquipmentShown) {
    const QString mostrado = QString::fromLatin1(GetParam().mostrado);
    const QString otro = QString::fromLatin1(GetParam().otro);
    Llama(mostrado);
    MuestraPagina();
    const QStringList cajas = Cajas(), guardados = Guardados(mostrado), delOtro = Guardados(otro);
    // The two stored sets must differ, or passing one into the other could not be seen.
    ASSERT_NE(guardados, delOtro);
    QString grabadaPara;
    dialogos->ExpectModal([&](QDialog& d) {
        auto& f = static_cast<FrmNovedades&>(d);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Campo("Cuenta").SetText(QString::fromLatin1(GetParam().cuentaDelOtro));
        f.Campo("CodigoMant").SetText(otro);
        f.Campo("Detalle").SetText(QStringLiteral("Para el otro equipo"));
        f.Campo("Detalle").setFocus();
        // Queued before the first F2, during which this box shows; the second F2 then saves.
        dialogos->ExpectMsgBox(vbOK, QStringLiteral("cambió al validarlo"));
        Pulsa(Qt::Key_F2);
        Pulsa(Qt::Key_F2);
        // The window's own code after the save, which must be the other equipment's.
        grabadaPara = f.CodigoMant;
        Pulsa(Qt::Key_Escape);
        return f.result();
    });
    // Bar action 0 opens a new incident.
    forma->Toolbar3->actions().at(0)->trigger();
    ASSERT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(grabadaPara, otro);
    ASSERT_EQ(Novedades(otro), 1);
    // The form's boxes are the same as before the window opened.
    EXPECT_EQ(Cajas(), cajas);
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(dialogos->Shown().size(), 2u) << "the window and its box; GRABAR shows none";
    EXPECT_EQ(Guardados(mostrado), guardados);
    EXPECT_EQ(Guardados(otro), delOtro);
}

INSTANTIATE_TEST_SUITE_P(Equipos, NovedadDeOtroEquipo,
                         ::testing::Values(OtroEquipo{"GEN-001", "CMP-002", "000001"},
                                           OtroEquipo{"CMP-001", "GEN-001", "000002"}),
                         [](const auto& info) {
                             // Suite names without the dash: CMP002 and GEN001.
                             return QString::fromLatin1(info.param.otro).remove(u'-').toStdString();
                         });

enum class Apertura { Enter, DobleClic, Barra };

class AbreSeleccionadaTest : public NovedadesEquipoTest, public ::testing::WithParamInterface<Apertura> {
protected:
    void Abre() {
        switch (GetParam()) {
            case Apertura::Enter:
                Lista().setFocus();
                QTest::keyClick(&Lista(), Qt::Key_Return);
                break;
            case Apertura::DobleClic: {
                // The centre of the selected item, or of item 1 when none is selected; in that
                // case only its x is used.
                const QPoint p =
                    Lista()
                        .visualItemRect(Lista().SelectedItem() ? Lista().SelectedItem() : Lista().Item(1))
                        .center();
                // Off the rows when none is selected.
                QTest::mouseDClick(
                    Lista().viewport(), Qt::LeftButton, {},
                    Lista().SelectedItem() ? p : QPoint(p.x(), Lista().viewport()->height() - 2));
                break;
            }
            case Apertura::Barra:
                // Bar action 1 opens the selected incident.
                forma->Toolbar3->actions().at(1)->trigger();
                break;
        }
    }
};

TEST_P(AbreSeleccionadaTest, TheSelectedRowOpensByItsIdAndWithoutOneNothingHappens) {
    Novedad("'06/03/2024 10:00'", "2", "'b'");
    Novedad("'07/03/2024 10:00'", "1", "'c'");
    MuestraPagina();
    Abre();  // nothing selected: no window (the script expects none)
    EXPECT_TRUE(dialogos->AllAnswered());
    Lista().Item(2)->setSelected(true);
    // Rows are sorted by date, so item 2 is the incident of 07/03, whose detail is c.
    const QString id = Lista().Item(2)->SubItems(9);
    QString abierta, detalle, horas;
    dialogos->ExpectModal([&](QDialog& d) {
        auto& f = static_cast<FrmNovedades&>(d);
        abierta = f.Id;
        // The form hands its hours to the window as the member HsActuales.
        horas = f.HsActuales.toString();
        f.show();
        detalle = f.Campo("Detalle").Text();
        return int(QDialog::Rejected);
    });
    Abre();
    EXPECT_EQ(abierta, id);
    EXPECT_EQ(detalle, "c");
    EXPECT_EQ(horas, "180");
    EXPECT_EQ(Lista().ItemCount(), 2) << "loaded again";
}

INSTANTIATE_TEST_SUITE_P(Formas, AbreSeleccionadaTest,
                         ::testing::Values(Apertura::Enter, Apertura::DobleClic, Apertura::Barra));

TEST_F(NovedadesEquipoTest, AnEmptyCodeStillQueriesAndANewIncidentStillOpens) {
    // Both the code and the account are emptied on the form.
    Campo("Codigo").SetText(QString());
    Campo("CUENTA").SetText(QString());
    Novedad("'06/03/2024 09:30'", "1", "'Sin equipo'");
    // Only this first incident gets an empty code; the second keeps CMP-001.
    EjecutaNovedadesEquipo(QStringLiteral("UPDATE MV_AGENDANOVEDADES SET CodigoMant = ''"));
    Novedad("'07/03/2024 09:30'", "1", "'De CMP-001'");
    forma->CargarNov();
    ASSERT_EQ(Lista().ItemCount(), 1) << "the incidents stored without an equipment";
    EXPECT_EQ(Lista().Item(1)->SubItems(5), "Sin equipo");
    QString codigo = "x", cuenta = "x";
    dialogos->ExpectModal([&](QDialog& d) {
        auto& f = static_cast<FrmNovedades&>(d);
        codigo = f.CodigoMant;
        cuenta = f.Campo("Cuenta").Text();
        return int(QDialog::Rejected);
    });
    forma->NuevaNov();
    // The window still opens, with an empty code and an empty account.
    EXPECT_EQ(codigo, "");
    EXPECT_EQ(cuenta, "");
}

// The incident window failing as it opens: the bar tells it by the routine's name.
TEST_F(NovedadesEquipoTest, AFailureFromTheBarIsToldByTheRoutinesName) {
    // The handler throws as the window opens, so the error reaches the routine behind the bar's
    // button.
    dialogos->ExpectModal([](QDialog&) -> int { throw VbError(5, QStringLiteral("falla de prueba")); });
    dialogos->ExpectMsgBox(1, "falla de prueba");
    forma->Toolbar3->actions().at(0)->trigger();
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_TRUE(dialogos->Shown()[1].title.contains("NuevaNov"));
}

// Types over a box as the user does.
void TecleaEn(CampoTexto& caja, const QString& texto) {
    caja.setFocus();
    // Everything is selected first, so the typed text replaces the box's content.
    caja.selectAll();
    Escribe(texto);
}

// The refusal for an account that differs from the equipment's; it names CMP-001's customer
// 000001.
const QString kClienteDistinto = QStringLiteral(
    "El codigo de cliente asociado (000001) al mantenimiento es distinto al codigo de cliente ingresado!");

// CMP-001 (customer 000001), a customer typed over "Cliente" on the form
// and not saved, or over "Cuenta" in a new incident's window, or both.
class ClienteTecleado : public NovedadesEquipoTest {
protected:
    static QString Lee(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        // <sin fila> when the query returns no row.
        return rs->EOF_() ? QStringLiteral("<sin fila>") : gUtil().ValorATexto(rs->Fields(0).Value());
    }
    // A new incident from the bar: `enLaVentana` typed over its account with
    // Enter (unless empty), `equipo` over its equipment (unless empty), a
    // detail, F2 (the box `rechazo` names expected, unless empty), Esc
    // (leaving what was typed when F2 stored nothing). The account the window
    // showed.
    QString NuevaConF2(const QString& enLaVentana, const QString& rechazo,
                       const QString& equipo = QString()) {
        QString mostrada;
        dialogos->ExpectModal([&](QDialog& d) {
            auto& f = static_cast<FrmNovedades&>(d);
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            // The account the window opened with, before any typing.
            mostrada = f.Campo("Cuenta").Text();
            if (!enLaVentana.isEmpty()) {
                TecleaEn(f.Campo("Cuenta"), enLaVentana);
                Pulsa(Qt::Key_Return);
            }
            if (!equipo.isEmpty()) TecleaEn(f.Campo("CodigoMant"), equipo);
            TecleaEn(f.Campo("Detalle"), QStringLiteral("Ruido en el motor"));
            // Queued before F2, because the refusal shows during it.
            if (!rechazo.isEmpty()) dialogos->ExpectMsgBox(vbOK, rechazo);
            Pulsa(Qt::Key_F2);
            // After a refusal, Esc asks whether to abandon the entry, and Yes closes the window.
            if (!rechazo.isEmpty()) dialogos->ExpectMsgBox(vbYes, QStringLiteral("abandonar"));
            Pulsa(Qt::Key_Escape);
            return f.result();
        });
        // Clicked with the mouse on the widget of the bar's first action.
        QTest::mouseClick(forma->Toolbar3->widgetForAction(forma->Toolbar3->actions().at(0)), Qt::LeftButton);
        return mostrada;
    }
};

struct ClienteDistinto {
    // The case name, printed by PrintTo and used as the suite's test name.
    const char* nombre;
    // The customer typed over CUENTA on the form, or empty for none.
    const char* enElFormulario;
    // The customer typed over the window's account, or empty for none.
    const char* enLaVentana;
    bool nombraElFormulario;             // the refusal says the form's change is not saved
    const char* equipoEnLaVentana = "";  // another equipment typed in the window
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const ClienteDistinto& c, std::ostream* os) {
    *os << c.nombre;
}

class ClienteDistintoTest : public ClienteTecleado, public ::testing::WithParamInterface<ClienteDistinto> {};

// F2 stores nothing; the box names the form's unsaved customer only when the
// user typed no customer in the window and the entry is still of the form's
// equipment, and keeps its words otherwise.
TEST_P(ClienteDistintoTest, F2StoresNothingAndTheBoxSaysWhy) {
    const ClienteDistinto& c = GetParam();
    MuestraPagina();
    if (*c.enElFormulario) TecleaEn(Campo("CUENTA"), QString::fromLatin1(c.enElFormulario));
    const QString mostrada = NuevaConF2(QString::fromLatin1(c.enLaVentana), QStringLiteral("cliente"),
                                        QString::fromLatin1(c.equipoEnLaVentana));
    ASSERT_TRUE(dialogos->AllAnswered());
    // The window shows the customer typed on the form when there is one, and CMP-001's 000001
    // otherwise.
    EXPECT_EQ(mostrada, QString::fromLatin1(*c.enElFormulario ? c.enElFormulario : "000001"));
    // F2 stored no incident in any of the cases.
    EXPECT_EQ(Lee(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")), "0");
    ASSERT_EQ(dialogos->Shown().size(), 3u) << "the window, its refusal, the question on leaving";
    // Box 1, between the window and the leaving question, is the refusal.
    const ShownBox& caja = dialogos->Shown()[1];
    EXPECT_EQ(caja.title, QString::fromUtf8("Atención"));
    if (!c.nombraElFormulario) {
        EXPECT_EQ(caja.text, kClienteDistinto);
        return;
    }
    EXPECT_NE(caja.text, kClienteDistinto);
    // This refusal names CMP-001's typed customer 000002 and contains the words Mantenimientos, no
    // se grab and F10.
    for (const char* parte : {"cliente del equipo CMP-001", "000002", "Mantenimientos", "no se grab", "F10"})
        EXPECT_TRUE(caja.text.contains(QString::fromUtf8(parte))) << parte << ": " << caja.text.toStdString();
}

// Only the first case names the form: a customer typed on the form alone, and the window left on
// the form's equipment.
INSTANTIATE_TEST_SUITE_P(
    Clientes, ClienteDistintoTest,
    ::testing::Values(ClienteDistinto{"EnElFormulario", "000002", "", true},
                      ClienteDistinto{"EnLaVentana", "", "000002", false},
                      ClienteDistinto{"EnAmbos", "000002", "000004", false},
                      // CMP-002, whose stored customer is the one the form read of CMP-001.
                      ClienteDistinto{"OtroEquipoEnLaVentana", "000002", "", false, "CMP-002"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// As the box says: F10 stores the equipment with the typed customer, and then
// the incident is stored under it.
TEST_F(ClienteTecleado, OnceF10SavedTheFormsCustomerTheIncidentIsStored) {
    MuestraPagina();
    TecleaEn(Campo("CUENTA"), QStringLiteral("000002"));
    // The refusal is matched by F10, which it names.
    NuevaConF2(QString(), QStringLiteral("F10"));
    ASSERT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(Lee(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")), "0");
    // The form is made active again, so that F10 reaches it.
    QApplication::setActiveWindow(forma);
    Campo("Modelo").setFocus();
    Pulsa(Qt::Key_F10);
    ASSERT_FALSE(forma->HayErrorActivo());
    // F10 stored the typed customer on CMP-001.
    EXPECT_EQ(Lee(QStringLiteral("SELECT CUENTA FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")),
              "000002");
    // The save leaves the form on a new code: the equipment called up again.
    Llama(QStringLiteral("CMP-001"));
    MuestraPagina();
    // The window now opens with 000002, and F2 stores the incident with no refusal.
    EXPECT_EQ(NuevaConF2(QString(), QString()), "000002");
    ASSERT_TRUE(dialogos->AllAnswered());
    // The first window, its refusal, the leaving question, then the second window.
    EXPECT_EQ(dialogos->Shown().size(), 4u) << dialogos->Shown().back().text.toStdString();
    EXPECT_EQ(Lee(QStringLiteral("SELECT CUENTA FROM MV_AGENDANOVEDADES")), "000002");
}

}  // namespace
}  // namespace qz::test

// The task list of the equipment form's follow-up page over the demo rows:
// its layouts, its loads for each option, the status colours, the
// technicians, the remarks and the progress window's Cancel.
#include <QRadioButton>
#include <QTest>
#include <ostream>

#include "EquiposFixture.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/DisposicionColumnas.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// The 14 captions in index order, with the done-entries captions at 3 and 4 and no caption on the
// first column.
const QStringList kLayoutB{"",          "Orden Trabajo", "Fh.Inicio", "Fh. Fin",  "Tarea", "Descripcion",
                           "Adicional", "Responsable",   "Cliente",   "Proyecto", "ID",    "USUARIO",
                           "Estado",    "Factura"};

class ListaTareasTest : public EquiposTest {
protected:
    // Attaches a follow-up page to the form, then loads it, so every test starts from a loaded
    // form with no equipment called.
    ListaTareasTest() {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
    }
    ListView& Lista() const { return *forma->LvwDiario; }
    QStringList Encabezados() const {
        QStringList l;
        // Captions in column-index order, 1-based.
        for (int i = 1; i <= Lista().ColumnHeaderCount(); ++i) l << Lista().ColumnHeaderText(i);
        return l;
    }
    // The captions from the left edge.
    QStringList Vistos() const {
        // The list of captions only sizes the result. Each caption is then placed at its display
        // position minus one. For example, a column moved to position 14 lands at index 13.
        QStringList l = Encabezados();
        for (int i = 1; i <= Lista().ColumnHeaderCount(); ++i)
            l[Lista().ColumnHeaderPosition(i) - 1] = Lista().ColumnHeaderText(i);
        return l;
    }
    QStringList Columna(int subItem) const {
        QStringList l;
        // One sub-item per row, from the top row down.
        for (int i = 1; i <= Lista().ItemCount(); ++i) l << Lista().Item(i)->SubItems(subItem);
        return l;
    }
    ListItem& FilaDeId(const QString& id) const {
        // Looks in the ID column (sub-item 10). If no row matches, it records a failure and
        // returns the first row so the test can go on. That fallback needs at least one row.
        for (int i = 1; i <= Lista().ItemCount(); ++i)
            if (Lista().Item(i)->SubItems(10) == id) return *Lista().Item(i);
        ADD_FAILURE() << "no row with ID " << id.toStdString();
        return *Lista().Item(1);
    }
    QString Id(const char* tabla, const char* condicion) const {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT ID FROM %1 WHERE %2")
                                          .arg(QString::fromLatin1(tabla), QString::fromUtf8(condicion)),
                                      rs);
        // The condition is pasted into the statement as raw text. No matching row gives an empty
        // id.
        return rs->EOF_() ? QString() : rs->Fields(0).Value().toString();
    }
    void Elige(int opcion) {
        // Checking the button alone is not counted on to reload. The toolbar's Refresh handler
        // does the load.
        forma->OptTareas[opcion]->setChecked(true);
        forma->TbarToolsTareas_ButtonClick(QStringLiteral("Refresh"));
    }
    void Guarda(const char* dataField, const char* propiedad, const char* valor) {
        // Writes a setting for the current user on this form's LvwDiario. Each value goes through
        // TextoSQL, so it is quoted as a literal.
        gConexion().EjecutarSQL(
            QStringLiteral(
                "INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, DATAFIELD, "
                "PROPIEDAD, VALOR) VALUES ('frmMa_Equipos', %1, 'ListView', 'LvwDiario', %2, %3, %4)")
                .arg(TextoSQL(gUsuario), TextoSQL(QString::fromLatin1(dataField)),
                     TextoSQL(QString::fromLatin1(propiedad)), TextoSQL(QString::fromLatin1(valor))));
    }
};

TEST_F(ListaTareasTest, TheFormOpensOnLayoutBWithTheDefaultsAndLaterLoadsKeepItsCaptions) {
    // Opens on the third option, the done-entries layout.
    EXPECT_TRUE(forma->OptTareas[2]->isChecked());
    EXPECT_EQ(Encabezados(), kLayoutB);
    EXPECT_EQ(Vistos(), kLayoutB);
    const int anchos[] = {500, 1800, 1100, 1100, 800, 2000, 3000, 1100, 2000, 2000, 500, 1500, 1100, 1100};
    // Widths are compared within 1 of the defaults, column by column.
    for (int i = 1; i <= 14; ++i) EXPECT_NEAR(Lista().ColumnHeaderWidth(i), anchos[i - 1], 1) << i;
    EXPECT_EQ(Lista().ItemCount(), 0);  // no equipment yet
    Llama(QStringLiteral("CMP-001"));
    Elige(0);
    EXPECT_EQ(Encabezados(), kLayoutB);
    // After switching to pending, the header still reads layout B. The pending row's estimated
    // start therefore shows under "Fh.Inicio".
    EXPECT_EQ(Columna(2).value(0), QStringLiteral("11/03/2024"));  // an estimated start under "Fh.Inicio"
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    EXPECT_TRUE(forma->rtxtFields->TextRTF().isEmpty() || forma->rtxtFields->Text().isEmpty());
}

// A row's remark goes with the list it came from, and nothing can be typed over it.
TEST_F(ListaTareasTest, TheRemarkGoesWithTheListAndCannotBeTyped) {
    Llama(QStringLiteral("CMP-001"));
    // Tab 2 holds the list. The loop clicks each row until one fills the remark box, and stops at
    // the first.
    forma->SSTab1->setTab(2);
    QApplication::processEvents();
    int conObservacion = 0;
    for (int i = 1; i <= Lista().ItemCount() && conObservacion == 0; ++i) {
        const QRect r = Lista().visualItemRect(Lista().Item(i));
        QTest::mouseClick(Lista().viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
        if (!forma->rtxtFields->Text().trimmed().isEmpty()) conObservacion = i;
    }
    ASSERT_GT(conObservacion, 0) << "no row of CMP-001 shows a remark";
    // Typing into the box must leave the remark as it was.
    QTest::keyClicks(forma->rtxtFields, QStringLiteral("tipeado"));
    EXPECT_FALSE(forma->rtxtFields->Text().contains(QStringLiteral("tipeado")));
    // CMP-002 has no rows, and the remark shown from CMP-001 must go too.
    Llama(QStringLiteral("CMP-002"));
    ASSERT_EQ(Lista().ItemCount(), 0);
    EXPECT_EQ(forma->rtxtFields->Text(), QString());
}

TEST_F(ListaTareasTest, StoredWidthsAndPositionsServeBothLayoutsInTheOrderTheyAreSet) {
    // Settings are keyed by column key, not by caption. "Fh.Est.Inicio" sets column 3 even while
    // it reads "Fh.Inicio".
    Guarda("Fh.Est.Inicio", "ColWidth", "1500");
    Guarda("Descripcion", "ColWidth", "9999999");
    Guarda("Prioridad", "ColPosition", "14");
    Guarda("Tarea", "ColPosition", "99");  // no such place: not applied
    forma->InicializaListTareas();
    EXPECT_NEAR(Lista().ColumnHeaderWidth(3), 1500, 1);
    // The oversized width is capped at a third of the list's width in twips.
    EXPECT_NEAR(Lista().ColumnHeaderWidth(6), AnchoEnTwips(Lista()) / 3, 1);
    // Priority goes to the end before USUARIO, Estado and Factura take 12 to 14.
    EXPECT_EQ(Vistos(),
              (QStringList{"Orden Trabajo", "Fh.Inicio", "Fh. Fin", "Tarea", "Descripcion", "Adicional",
                           "Responsable", "Cliente", "Proyecto", "ID", "USUARIO", "Estado", "", "Factura"}));
    // Switching to finished shows the estimated-date captions, and the width stored under the
    // shared key still holds.
    forma->OptTareas[1]->setChecked(true);
    forma->InicializaListTareas();
    EXPECT_EQ(Lista().ColumnHeaderText(3), QStringLiteral("Fh.Est.Inicio"));
    EXPECT_EQ(Lista().ColumnHeaderText(4), QStringLiteral("Fh.Est.Fin"));
    EXPECT_NEAR(Lista().ColumnHeaderWidth(3), 1500, 1);
}

TEST_F(ListaTareasTest, WorkEntriesComeNewestFirstWithoutStatusOrInvoice) {
    Llama(QStringLiteral("CMP-001"));
    const QString nuevo = Id("V_MV_DIARIOS", "IDDIARIO = 202");
    const QString previo = Id("V_MV_DIARIOS", "IDDIARIO = 201");
    // CMP-001 has four work entries. Entry 202 comes before 201, newest first.
    ASSERT_EQ(Lista().ItemCount(), 4);
    EXPECT_EQ(Columna(10).mid(0, 2), (QStringList{nuevo, previo}));
    // For entries, the start column carries the time as well.
    EXPECT_EQ(Columna(2).value(0), QStringLiteral("20/03/2024 09:00:00"));
    // Entries fill neither the status column nor the invoice column.
    EXPECT_EQ(Columna(12), QStringList(4, QString()));
    EXPECT_EQ(Columna(13), QStringList(4, QString()));
    ListItem& fila = FilaDeId(previo);
    // The key and row text follow ClaveFilaTarea and TextoFilaTarea. The picture matches priority
    // 2.
    EXPECT_EQ(fila.Key, QStringLiteral("  OT001000000002X ") + previo);
    EXPECT_EQ(fila.Text(), QString(100, u' ') + u'2');
    EXPECT_EQ(fila.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(fila.SmallIcon(), 2);
    // The order id followed by " 0".
    EXPECT_EQ(fila.SubItems(1), QStringLiteral("001000000002X 0"));
    // Both technicians are joined with " y ".
    EXPECT_EQ(fila.SubItems(7), QString::fromUtf8("Juan Pérez y María Gómez"));
    EXPECT_EQ(fila.SubItems(8), QStringLiteral("Agropecuaria del Sur S.R.L."));
    // The rich-text remark in plain text, its line ends without carriage returns.
    EXPECT_TRUE(fila.SubItems(6).startsWith(QStringLiteral("Se cambiaron aceite y filtros.")));
    EXPECT_TRUE(fila.SubItems(6).contains(QStringLiteral("Separador en buen estado.")));
    EXPECT_FALSE(fila.SubItems(6).contains(u'\r'));
    EXPECT_TRUE(forma->rtxtFields->Text().isEmpty());
}

TEST_F(ListaTareasTest, PendingTasksShowTheirStatusInTheCataloguesColour) {
    // Gives order ...001X's task 0002 a state, 0009. Its column shows only that code. The next two
    // inserts add an order whose task has no state movement at all.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_STATUS (NROMOV,UNEGOCIO,TC,IDCOMPROBANTE,IDTAREA,IDESTADO,FECHAHORA,SECUENCIA) "
        "VALUES (9301,'   1','OT','001000000001X','0002','0009','01/03/2024 08:00',2)"));
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CODIGOMANT,NOMBRE) "
                       "VALUES ('OT','001000000099X',0,'CMP-001','Sin estado')"));
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,DESCRIPCION,PRIORIDAD,"
        "FECHAESTINICIO) VALUES ('OT','001000000099X',0,1,'0004','Atención',0,'25/03/2024')"));
    Llama(QStringLiteral("CMP-001"));
    Elige(0);
    // Four demo tasks plus the new one, ordered by estimated start; the new one (25/03) comes
    // last.
    ASSERT_EQ(Lista().ItemCount(), 5);
    // Oldest estimated start first.
    EXPECT_EQ(Columna(1), (QStringList{"001000000001X 0", "001000000001X 0", "001000000002X 0",
                                       "001000000002X 0", "001000000099X 0"}));
    EXPECT_EQ(Columna(12),
              (QStringList{"0001 Pendiente", "0009", "0003 Esperando repuestos", "0002 En curso", ""}));
    struct Celda {
        int fila;
        long color;
        bool negrita;
    };
    for (const Celda c :
         {Celda{1, 0, false}, Celda{2, 0, false}, Celda{3, 255, true}, Celda{4, 33023, true}}) {
        EXPECT_EQ(Lista().Item(c.fila)->SubItemForeColor(12), c.color) << c.fila;
        EXPECT_EQ(Lista().Item(c.fila)->SubItemBold(12), c.negrita) << c.fila;
    }
    EXPECT_EQ(Columna(7), (QStringList{QString::fromUtf8("Juan Pérez"), QString::fromUtf8("Juan Pérez"),
                                       QString::fromUtf8("María Gómez y Carlos Ruiz"),
                                       QString::fromUtf8("Juan Pérez"), ""}));
    EXPECT_EQ(Lista().Item(5)->SmallIcon(), 0);  // priority 0: no picture
    // The remark is read without carriage returns.
    EXPECT_FALSE(Columna(6).value(2).contains(u'\r'));
    EXPECT_TRUE(Columna(6).value(2).contains(QString::fromUtf8("válvula de seguridad")));

    // Finished lists one task. Its state colour comes from the catalogue, and its invoice fills
    // column 13.
    Elige(1);
    ASSERT_EQ(Lista().ItemCount(), 1);
    EXPECT_EQ(Columna(12), QStringList{"0004 Finalizada"});
    EXPECT_EQ(Lista().Item(1)->SubItemForeColor(12), 32768);
    EXPECT_EQ(Columna(13), QStringList{"A000100000123"});
}

// Without a status movement nothing asks the catalogue: with the catalogue
// gone, the load still shows no error.
TEST_F(ListaTareasTest, ATaskWithoutStatusMovementLeavesTheCatalogueAlone) {
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CODIGOMANT) VALUES "
                       "('OT','009900000001X',0,'EQ-9')"));
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,PRIORIDAD,NROFACTURA) "
        "VALUES ('OT','009900000001X',0,1,'0001',1,'F-1')"));
    // Dropping the catalogue makes any read of it fail. The load below must therefore never read
    // it for this task.
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE V_TA_STATUS"));
    forma->Campo("Codigo").SetText(QStringLiteral("EQ-9"));
    Elige(0);
    ASSERT_EQ(Lista().ItemCount(), 1);
    EXPECT_EQ(Columna(12), QStringList{QString()});
    EXPECT_EQ(Columna(13), QStringList{"F-1"});
    EXPECT_TRUE(dialogos->Shown().empty());
}

// A refused statement (here the technicians' table gone) still reaches the
// error dialog; a row count the engine would refuse no longer does (below).
TEST_F(ListaTareasTest, TheBoxesNarrowTheListAndARefusedStatementReachesTheErrorDialog) {
    Llama(QStringLiteral("CMP-001"));
    // A count of 1 leaves one of the entries.
    forma->Campo("TOP").SetText(QStringLiteral("1"));
    Elige(2);
    EXPECT_EQ(Lista().ItemCount(), 1);
    // "letras" falls back to 500. The valid lower bound stays in force while the invalid upper one
    // is dropped, which leaves two entries from 19/03 on.
    forma->Campo("TOP").SetText(QStringLiteral("letras"));
    forma->Campo("fechadesde").SetText(QStringLiteral("19/03/2024"));
    forma->Campo("fechahasta").SetText(QStringLiteral("no es fecha"));
    Elige(2);
    EXPECT_EQ(Lista().ItemCount(), 2);
    forma->Campo("fechadesde").SetText(QString());
    // Renaming the technicians' table makes the statement fail. The error dialog is expected and
    // answered with Abort.
    gConexion().EjecutarSQL(QStringLiteral("ALTER TABLE V_TA_TECNICOS RENAME TO V_TA_TECNICOS_X"));
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("Ha ocurrido el Siguiente Error"));
    Elige(2);
    // The failed load leaves the list empty and closes the progress window.
    EXPECT_EQ(Lista().ItemCount(), 0);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

struct CasoCantidad {
    const char* top;
    int filas;  // of the equipment's four work entries
};

void PrintTo(const CasoCantidad& c, std::ostream* os) {
    *os << '"' << c.top << '"';
}

// Adds the count cases to the loaded-form fixture.
class CantidadFilasTest : public ListaTareasTest, public ::testing::WithParamInterface<CasoCantidad> {};

// The row count typed in "Top", then the list's refresh: a count that is no
// whole number from 1 to the limit lists as the default 500 does, without an
// error from the engine.
TEST_P(CantidadFilasTest, ACountTheEngineCannotTakeListsAsTheDefault) {
    Llama(QStringLiteral("CMP-001"));
    CampoTexto& top = Campo("TOP");
    forma->SSTab1->setTab(2);
    top.setFocus();
    top.selectAll();
    // The count is typed key by key over the selected text. The ASSERT below confirms the box kept
    // exactly what was typed.
    QTest::keyClicks(&top, QString::fromLatin1(GetParam().top));
    ASSERT_EQ(top.Text(), QString::fromLatin1(GetParam().top));
    Elige(2);
    // The streamed message is built only on failure, that is when a dialog was shown, so front()
    // then has an element.
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Shown().front().text.toStdString();
    EXPECT_EQ(Lista().ItemCount(), GetParam().filas);
}

// Each invalid count, and the largest valid one, lists all four entries. Only 1 and 3 cut the
// list.
INSTANTIATE_TEST_SUITE_P(Cantidades, CantidadFilasTest,
                         ::testing::Values(CasoCantidad{"-5", 4}, CasoCantidad{"2.5", 4},
                                           CasoCantidad{"1e+19", 4}, CasoCantidad{"0", 4},
                                           CasoCantidad{"2147483647", 4}, CasoCantidad{"2147483648", 4},
                                           CasoCantidad{"1", 1}, CasoCantidad{"3", 3}));

TEST_F(ListaTareasTest, CancellingInTheProgressWindowKeepsTheRowsLoadedSoFar) {
    Llama(QStringLiteral("CMP-001"));
    // The hook cancels the progress window once two rows are in. The rows already added stay, and
    // the window closes.
    dialogos->CancelProgressWhen([this] { return Lista().ItemCount() == 2; });
    Elige(2);
    EXPECT_EQ(Lista().ItemCount(), 2);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    EXPECT_TRUE(forma->rtxtFields->Text().isEmpty());
}

TEST_F(ListaTareasTest, ALoadAskedForWhileOneRunsReplacesItWithoutRepeatingRows) {
    Llama(QStringLiteral("CMP-001"));
    Elige(2);
    // A first, undisturbed load gives the rows to compare against.
    const QStringList unaVez = Columna(10);
    ASSERT_GE(unaVez.size(), 2);
    // With the first row in, the user presses the refresh button again.
    dialogos->DuringProgress([this] {
        if (Lista().ItemCount() != 1) return false;
        forma->TbarToolsTareas_ButtonClick(QStringLiteral("Refresh"));
        return true;
    });
    Elige(2);
    // The list ends equal to the single load's, with no row repeated and the progress window
    // closed.
    EXPECT_EQ(Columna(10), unaVez);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

}  // namespace
}  // namespace qz::test

// The print table: which documents a call selects, the station's rows it
// replaces, the section headings and the task rows of a work order, and the
// error answers.
#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"
#include "startup/AjustesGlobales.h"
#include "startup/SentenciasSQL.h"

namespace qz::test::auxiliar_comprobantes {
namespace {

// The key the header row is stored under; CondicionSeleccion builds the same text from branch
// 0001, number 00000123 and letter A.
const QString kOrden = QStringLiteral("000100000123A");

// One Aux_MV_Cpte row as read back; columnas[0] is Columna1.
struct Fila {
    QString tipo, seccion;
    std::vector<QString> columnas;  // Columna1 .. Columna7
};

// The English (US) locale makes amounts print with comma thousands and a point for decimals, as in
// 12000 giving "12,000.00".
class AuxiliarComprobantes : public ::testing::Test {
protected:
    ProgramDb db;
    ScopedDialogs dialogs;
    ConLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Initialized before the constructor body sets "2", so this holds the program's value, which
    // the destructor puts back.
    QString decimales = gCantidadDecimales;

    AuxiliarComprobantes() {
        gCantidadDecimales = QStringLiteral("2");
        // The work order that each Imprime selects by its branch, number, letter and complement 0.
        Ejecuta("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IMPORTE) VALUES ('OT','" + kOrden +
                "',0,0)");
    }
    ~AuxiliarComprobantes() override { gCantidadDecimales = decimales; }

    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static void Configura(const QString& clave, const QString& valor) {
        Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES (" + TextoSQL(clave) + "," +
                TextoSQL(valor) + ")");
    }
    // horas is pasted into the statement as raw SQL, so a test can pass NULL. The amounts 12000,
    // 18000 and 9917.36 become Columna5 to Columna7. The default of 90 prints as "01:30".
    static void Tarea(const QString& id, const QString& descripcion, const QString& remark = {},
                      const QString& horas = "90") {
        Ejecuta(
            "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,"
            "DESCRIPCIONADICIONAL,HORAS,VALORHORA,TOTAL,VALORHORA_S_IVA) VALUES ('OT','" +
            kOrden + "',0," + TextoSQL(id) + "," + TextoSQL(descripcion) + "," + TextoSQL(remark) + "," +
            horas + ",12000,18000,9917.36)");
    }
    // MINUTOS is printed as hours and minutes, so 45 gives "00:45" and 120 gives "02:00".
    static void Diario(const QString& idTarea, const QString& descripcion, const QString& observaciones,
                       int minutos) {
        Ejecuta(
            "INSERT INTO V_MV_DIARIOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,OBSERVACIONES,"
            "MINUTOS) VALUES ('OT','" +
            kOrden + "',0," + TextoSQL(idTarea) + "," + TextoSQL(descripcion) + "," +
            TextoSQL(observaciones) + "," + QString::number(minutos) + ")");
    }

    // As the equipment form and the daily task entry call it.
    static void Imprime(const QString& filtroTarea = {}, std::int16_t lineas = 0,
                        const QString& complemento = "0") {
        // The "to" fields and both lists are left empty, so only this one document is selected. An
        // empty complemento makes that selection fail.
        QString tc = "OT", suc = "0001", num = "00000123", letra = "A", complDesde = complemento, vacio;
        QString s2, n2, l2, c2, lista, listaCpte, filtro = filtroTarea;
        GeneraAuxiliarComprobantes(tc, suc, num, letra, complDesde, lineas, s2, n2, l2, c2, lista, listaCpte,
                                   filtro);
    }

    // Returns one station's rows in ID order, which is the order they were written; the default is
    // the current station.
    static std::vector<Fila> Filas(const QString& usuario = ContextoImpresion::Estacion()) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT * FROM Aux_MV_Cpte WHERE USUARIO = " + TextoSQL(usuario) + " ORDER BY ID", rs);
        std::vector<Fila> filas;
        for (; !rs->EOF_(); rs->MoveNext()) {
            Fila f{Campo(rs, "TIPO"), Campo(rs, "SECCION"), {}};
            for (int i = 1; i <= 7; ++i) f.columnas.push_back(Campo(rs, "COLUMNA" + QString::number(i)));
            filas.push_back(f);
        }
        return filas;
    }
    static QStringList Tipos() {
        QStringList t;
        // A task row shows as "TA " and its Columna1, and every other row shows just its type, so
        // a whole print compares as one short list.
        for (const Fila& f : Filas()) t << (f.tipo == "TA" ? "TA " + f.columnas[0] : f.tipo);
        return t;
    }
};

// A non-blank listaCpte wins over lista, which wins over the range. A blank lista ("  ") falls
// back to the range, but a blank listaCpte (" ") still wins. With no "to" fields, the "from"
// values also bound the range from above; with both sides empty, only the lower bounds remain. The
// lower complement is written as typed ("01"), the upper one as a number (1).
TEST(CondicionSeleccion, ListaDeNumerosAntesQueListaDeIdsAntesQueRango) {
    struct Caso {
        const char *sucD, *numD, *letD, *complD, *sucH, *numH, *letH, *complH, *lista, *listaCpte, *esperada;
    };
    const Caso casos[] = {
        {"0001", "00000123", "A", "0", "", "", "", "", "", "",
         " WHERE TC = 'OT' AND IDCOMPROBANTE >= '000100000123A' AND IDCOMPLEMENTO >= 0 AND IDCOMPROBANTE <= "
         "'000100000123A' AND IDCOMPLEMENTO <= 0"},
        {"0001", "00000001", "A", "0", "0001", "00000009", "A", " 2", "", "",
         " WHERE TC = 'OT' AND IDCOMPROBANTE >= '000100000001A' AND IDCOMPLEMENTO >= 0 AND IDCOMPROBANTE <= "
         "'000100000009A' AND IDCOMPLEMENTO <= 2"},
        {"", "", "", "0", "0001", "00000009", "A", "3", "", "",
         " WHERE TC = 'OT' AND IDCOMPROBANTE >= '' AND IDCOMPLEMENTO >= 0 AND IDCOMPROBANTE <= "
         "'000100000009A' "
         "AND IDCOMPLEMENTO <= 3"},
        {"0001", "00000123", "A", "01", "", "", "", "", "", "",
         " WHERE TC = 'OT' AND IDCOMPROBANTE >= '000100000123A' AND IDCOMPLEMENTO >= 01 AND IDCOMPROBANTE <= "
         "'000100000123A' AND IDCOMPLEMENTO <= 1"},
        {"", "", "", "0", "", "", "", "", "  ", "",
         " WHERE TC = 'OT' AND IDCOMPROBANTE >= '' AND IDCOMPLEMENTO >= 0"},
        {"0001", "00000123", "A", "0", "", "", "", "", " 5,6", "", " WHERE TC = 'OT' AND ID IN( 5,6)"},
        {"0001", "00000123", "A", "0", "", "", "", "", "5", "'000100000001A','000100000002A'",
         " WHERE TC = 'OT' AND IdComprobante IN ( '000100000001A','000100000002A')"},
        {"", "", "", "0", "", "", "", "", "5", " ", " WHERE TC = 'OT' AND IdComprobante IN (  )"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CondicionSeleccion("OT", c.sucD, c.numD, c.letD, c.complD, c.sucH, c.numH, c.letH, c.complH,
                                     c.lista, c.listaCpte),
                  QString::fromUtf8(c.esperada));
}

// The description's outer blanks are dropped. A remark turns the description into an RTF text with
// the remark on a new line.
TEST_F(AuxiliarComprobantes, TareasPlanificadasBajoSuTitulo) {
    Tarea("7", "  Cambio de aceite  ");
    Tarea("9", "Revision", "Ver correas");
    Imprime();
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].tipo, "");  // the header row
    EXPECT_EQ(filas[1].tipo, "M");
    EXPECT_EQ(filas[1].seccion, "Detalles de Tareas a Realizar");
    EXPECT_EQ(filas[2].tipo, "TA");
    EXPECT_EQ(filas[2].columnas, (std::vector<QString>{"7", "Cambio de aceite", " ", "01:30", "12,000.00",
                                                       "18,000.00", "9,917.36"}));
    EXPECT_EQ(filas[3].columnas[0], "9");
    EXPECT_EQ(filas[3].columnas[1], "{\\rtf1\\ansi\\deff0 Revision\r\n Ver correas");
}

// A type other than OT, chosen through listaCpte, gets the heading for tasks done; 60 hours print
// as "01:00".
TEST_F(AuxiliarComprobantes, OtrosTiposTienenTareasRealizadas) {
    Ejecuta(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IMPORTE) VALUES ('FC','000100000123A',0,0)");
    Ejecuta(
        "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,HORAS) VALUES "
        "('FC','000100000123A',0,'7','Cambio',60)");
    QString tc = "FC", vacio, complDesde = "0", lista = "'000100000123A'";
    std::int16_t lineas = 0;
    GeneraAuxiliarComprobantes(tc, vacio, vacio, vacio, complDesde, lineas, vacio, vacio, vacio, vacio, vacio,
                               lista, vacio);
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[1].seccion, "Detalles de Tareas Realizadas");
    EXPECT_EQ(filas[2].columnas[3], "01:00");
}

// For n of 2 or more, the block is n - 1 rows of type 3 around the heading, with n / 2 rows before
// it: for 4, two rows, then M, then one row. For 0 and 1 the heading stands alone. For -2 and -5
// there is a single type 3 row and no heading. Each print replaces the station's rows, so Tipos
// sees only the last one.
TEST_F(AuxiliarComprobantes, ElBloqueDelTituloSegunLineasSeccion) {
    Tarea("7", "Cambio de aceite");
    const std::pair<std::int16_t, QStringList> casos[] = {
        {0, {"M"}},
        {1, {"M"}},
        {2, {"3", "M"}},
        {3, {"3", "M", "3"}},
        {4, {"3", "3", "M", "3"}},
        {5, {"3", "3", "M", "3", "3"}},
        {-1, {"M"}},
        {-2, {"3"}},
        {-5, {"3"}},
    };
    for (const auto& [lineas, bloque] : casos) {
        Imprime({}, lineas);
        EXPECT_EQ(Tipos(), QStringList{""} + bloque << "TA 7") << lineas;
    }
}

// With a filter naming an unplanned task, there is no header row, and that task's daily entries
// print as task rows with zero amounts. Entries of other tasks are left out, and " Ajuste " is
// trimmed.
TEST_F(AuxiliarComprobantes, UnaTareaSinPlanificarImprimeSusDiarios) {
    Tarea("7", "Cambio de aceite");
    Diario("8", "Ajuste", "Se ajusto la correa", 45);
    Diario("7", "Aceite", "", 30);
    Diario("8", " Ajuste ", "", 120);
    Imprime("8");
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].seccion, "Detalles de Tareas a Realizar");
    EXPECT_EQ(filas[1].columnas,
              (std::vector<QString>{"8", "{\\rtf1\\ansi\\deff0 Ajuste\r\n Se ajusto la correa", " ", "00:45",
                                    "0", "0", "0"}));
    EXPECT_EQ(filas[2].columnas[1], "Ajuste");
    EXPECT_EQ(filas[2].columnas[3], "02:00");

    Imprime("6");  // neither planned nor entered: the heading alone
    EXPECT_EQ(Tipos(), QStringList{"M"});
    Imprime("7");  // planned: its daily entries are not read
    EXPECT_EQ(Tipos(), (QStringList{"M", "TA 7"}));
}

// With no planned task and no filter, the daily entries print nothing, not even the heading.
TEST_F(AuxiliarComprobantes, SinTareasNiFiltroNoHayTitulo) {
    Diario("8", "Ajuste", "", 45);
    Imprime();
    EXPECT_EQ(Tipos(), QStringList{""});  // the header alone
}

// With "." as the separator, 90 minutes print as 1.50. NoMostrarImportesEnOT blanks the hours
// column to six blanks while Columna5 still prints its amount.
TEST_F(AuxiliarComprobantes, HorasConSeparadorYOcultasEnOrdenes) {
    Tarea("7", "Cambio de aceite");
    Configura("SeparadorHora", ".");
    Imprime();
    EXPECT_EQ(Filas()[2].columnas[3], "1.50");

    Configura("NoMostrarImportesEnOT", "si");
    Imprime();
    const auto filas = Filas();
    EXPECT_EQ(filas[2].columnas[3], "      ");
    EXPECT_EQ(filas[2].columnas[4], "12,000.00");
}

// Apostrophes and backslash sequences reach the RTF text unchanged.
TEST_F(AuxiliarComprobantes, ApostrofesEnDescripcionYObservacionSeImprimen) {
    Tarea("7", "Tapa 'B'", "Nota d'uso \\'e1");
    Imprime();
    EXPECT_EQ(Filas()[2].columnas[1], "{\\rtf1\\ansi\\deff0 Tapa 'B'\r\n Nota d'uso \\'e1");
}

// The delete uses the station trimmed. The heading's insert quotes the complement as '0', while
// the task's insert writes it as 0.
TEST_F(AuxiliarComprobantes, ElComplementoVaEntreComillasSoloEnFilasDeUnaSentencia) {
    Tarea("7", "Cambio de aceite");
    QStringList sentencias;
    gConexion().Conexion()->SetStatementTrace([&](const QString& s) { sentencias << s; });
    Imprime();
    gConexion().Conexion()->SetStatementTrace(nullptr);
    const QString estacion = TextoSQL(ContextoImpresion::Estacion());
    EXPECT_TRUE(
        sentencias.contains("SELECT * FROM V_MV_CPTE " +
                            CondicionSeleccion("OT", "0001", "00000123", "A", "0", "", "", "", "", "", "")));
    EXPECT_TRUE(sentencias.contains(
        "DELETE Aux_MV_Cpte where USUARIO = " + TextoSQL(ContextoImpresion::Estacion().trimmed()) + " "));
    EXPECT_TRUE(sentencias.contains(
        "INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion) VALUES (" +
        estacion + ",'OT','000100000123A','0','M','Detalles de Tareas a Realizar')"));
    EXPECT_TRUE(sentencias.contains(
        "INSERT INTO AUX_MV_CPTE "
        "(Usuario,TC,IdComprobante,IdComplemento,Tipo,Columna1,Columna2,Columna3,Columna4,"
        "Columna5,Columna6,Columna7) VALUES (" +
        estacion +
        ",'OT','000100000123A',0,'TA','7','Cambio de aceite',' ','01:30','12,000.00','18,000.00',"
        "'9,917.36')"));
}

// A type of "5" comes back through tc right-aligned in four characters. The station's rows are
// deleted and nothing is written, another station's row is untouched, and gCamposValores is
// emptied.
TEST_F(AuxiliarComprobantes, SinDocumentoSeBorranSoloLasFilasDeLaEstacion) {
    Tarea("7", "Cambio de aceite");
    Imprime();
    Ejecuta("INSERT INTO Aux_MV_Cpte (USUARIO,TIPO) VALUES ('OTRA|ESTACION','M')");
    gCamposValores = {{"Columna1", "'x'"}};
    QString tc = "5", suc = "0001", num = "00000123", letra = "A", complDesde = "0", s2, n2, l2, c2, lista,
            listaCpte, filtro;
    std::int16_t lineas = 0;
    GeneraAuxiliarComprobantes(tc, suc, num, letra, complDesde, lineas, s2, n2, l2, c2, lista, listaCpte,
                               filtro);
    EXPECT_EQ(tc, "   5");
    EXPECT_TRUE(Filas().empty());
    EXPECT_EQ(Filas("OTRA|ESTACION").size(), 1u);
    EXPECT_TRUE(gCamposValores.empty());
}

// The empty complement makes the selection fail, which shows a message box whose title names
// GeneraAuxiliarComprobantes. Each answer in respuestas is used in turn.
TEST_F(AuxiliarComprobantes, UnaSeleccionQueFallaPreguntaYObedece) {
    Tarea("7", "Cambio de aceite");
    const auto falla = [&](std::initializer_list<int> respuestas) {
        Imprime();
        gCamposValores = {{"Columna1", "'x'"}};
        for (int r : respuestas) dialogs->ExpectMsgBox(r, "Ha ocurrido el Siguiente Error");
        Imprime({}, 0, "");
        EXPECT_TRUE(dialogs->AllAnswered());
        EXPECT_TRUE(dialogs->Shown().back().title.contains("GeneraAuxiliarComprobantes"));
    };
    falla({4, 3});  // retried, then abandoned: the station's rows stay, the pairs too
    EXPECT_EQ(Filas().size(), 3u);
    EXPECT_EQ(gCamposValores.size(), 1u);
    falla({5});  // passed over: the rows are deleted and nothing is selected
    EXPECT_TRUE(Filas().empty());
    EXPECT_TRUE(gCamposValores.empty());
}

// A null HORAS raises a message containing "(13)". Answered with 5, only that value is skipped:
// Columna4 stays empty and the amounts are still written.
TEST_F(AuxiliarComprobantes, UnValorQueFallaSePasaPorAlto) {
    Tarea("7", "Cambio de aceite", {}, "NULL");
    dialogs->ExpectMsgBox(5, "(13)");
    Imprime();
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[2].columnas[3], "");
    EXPECT_EQ(filas[2].columnas[4], "12,000.00");
}

}  // namespace
}  // namespace qz::test::auxiliar_comprobantes

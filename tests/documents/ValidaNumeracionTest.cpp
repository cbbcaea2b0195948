// Checking a number against its book and recording a used number.
#include <QRegularExpression>

#include "NumeracionFixture.h"
#include "documents/ast.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

// The closing text ValidaNumeracionComprobante appends to each refusal message it gives. It is
// also the whole message when the number is "0".
const QString kCierre =
    QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");

class ValidaNumeracionTest : public NumeracionTest {
protected:
    // TalonarioEnUso is global and is both read and set by the routines under test, so each test
    // starts from 0.
    ValidaNumeracionTest() { ast::TalonarioEnUso = 0; }

    // A book of letter A (and X, from 1 to 100) of branch 1.
    static void LibroA(const QString& tc, int talonario, const QString& desde, const QString& hasta,
                       const QString& extra = {}, const QString& valores = {}) {
        // Letter A runs from desde to hasta, with its last number equal to desde. Letter X runs
        // from 1 to 100, both in branch 1. extra and valores add columns and values, e.g.
        // ",VENCEA" with ",'01/03/2024'".
        Exec(QStringLiteral(
                 "INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,A_SUC_DEFAULT,A_NRO_DESDE,A_NRO_HASTA,"
                 "A_ULTIMO_NRO,X_SUC_DEFAULT,X_NRO_DESDE,X_NRO_HASTA%1) VALUES (%2,%3,1,%4,%5,%4,1,1,100%6)")
                 .arg(extra, Lit(tc))
                 .arg(talonario)
                 .arg(desde, hasta, valores));
    }
    static bool Valida(QString tc, QString numero, QString& letra, QString& mensaje, QString fecha = {},
                       QString sucursal = QStringLiteral("0001")) {
        // Only letra and mensaje come back to the caller; the other arguments are copies.
        return ast::ValidaNumeracionComprobante(tc, sucursal, numero, letra, mensaje, fecha);
    }
    // Records the used number `numero` - 1 as the caller does: statements only.
    static QString Registra(QString tc, QString numero, QString sentencia, QString sucursal = "0001",
                            bool soloSentencia = true, QString letra = "A", bool forzar = false) {
        QString sistema = "STOCK";
        bool omitir = false;
        // tc is passed by reference, so a copy is kept to check the call does not rewrite the
        // type.
        const QString propio = tc;
        ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, soloSentencia, sentencia,
                                            forzar, omitir);
        EXPECT_EQ(tc, propio);
        return sentencia;
    }
    static QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        // Gives the first column of the first row as text, or an empty string when the query
        // returns no row.
        return rs->EOF_() ? QString() : gUtil().ValorATexto(rs->Fields(0).Value());
    }
    // Each row of the query as its columns joined by "|".
    static QStringList Filas(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QStringList filas;
        // Every column of every row is read, so a wrong extra row or column shows in the list.
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->FieldCount(); ++i) fila << gUtil().ValorATexto(rs->Fields(i).Value());
            filas << fila.join(QLatin1Char('|'));
        }
        return filas;
    }
    // The last number of letter A of every book.
    static QStringList Ultimos() {
        // One entry per book, ordered by type and book, so books not meant to change are checked
        // too.
        return Filas("SELECT CODIGO, TALONARIO, A_ULTIMO_NRO FROM V_TA_CPTE ORDER BY CODIGO, TALONARIO");
    }
    static QStringList Controles() {
        // The control rows, one per recorded number that adds one, ordered by type.
        return Filas("SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE ORDER BY TC");
    }
};

TEST_F(ValidaNumeracionTest, OnlyOneOfTheLettersPasses) {
    LibroA("FC", 1, "1", "100");
    const QString letraMal = " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M";
    const struct {
        const char* letra;
        bool valido;
        const char* despues;
    } casos[] = {{"Q", false, "Q"}, {",", false, ","}, {"A,B", false, "A,B"},
                 {"", true, "X"},   {"a", true, "a"},  {"X", true, "X"}};
    for (const auto& c : casos) {
        QString letra = c.letra, mensaje = "previo";
        EXPECT_EQ(Valida("FC", "00000005", letra, mensaje), c.valido) << c.letra;
        EXPECT_EQ(mensaje, c.valido ? QString() : letraMal) << c.letra;
        EXPECT_EQ(letra, c.despues);
    }
    // Validating sets the book in use to the one that holds number 5.
    EXPECT_EQ(ast::TalonarioEnUso, 1);
}

TEST_F(ValidaNumeracionTest, AnExternalTypePassesWithoutReadingABook) {
    Exec("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,EXTERNO) VALUES ('FE',1,1)");
    QString letra = "A", mensaje = "previo";
    EXPECT_TRUE(Valida("FE", "0", letra, mensaje));
    EXPECT_EQ(mensaje, "");
    // No statement touches a _SUC_DEFAULT column, so an external type is accepted before any book
    // is read.
    for (const QString& s : Enviadas()) EXPECT_FALSE(s.contains("_SUC_DEFAULT")) << s.toStdString();
}

TEST_F(ValidaNumeracionTest, RefusalsExplainTheirReasons) {
    // Book 3 runs from 10 to 20 and expires on 01/03/2024.
    LibroA("FC", 3, "10", "20", ",VENCEA", ",'01/03/2024'");
    const struct {
        const char* numero;
        const char* fecha;
        QString mensaje;
    } casos[] = {
        {"5", "",
         "\rEl Número de comprobante (5) no respeta el parametro NRO DESDE del comprobante (10) , Nro de "
         "Control: 3" +
             kCierre},
        {"00000021", "",
         "\rEl Número de comprobante (21) no respeta el parametro NRO HASTA del comprobante (20) , "
         "Nro de Control: 3" +
             kCierre},
        {"0", "", kCierre},
        {"15", "15/03/2024",
         "El rango de numeracion del comprobante FC Control nro: 3 se encuenta vencida...! Debe "
         "dar de alta un nuevo talonario para el comprobante FC" +
             kCierre},
        {"15", "01/03/2024", ""},
        {"15", "", ""},
    };
    for (const auto& c : casos) {
        // Reset each case, since a call may change the book in use.
        ast::TalonarioEnUso = 3;
        QString letra = "A", mensaje;
        EXPECT_EQ(Valida("FC", c.numero, letra, mensaje, c.fecha), c.mensaje.isEmpty()) << c.numero;
        EXPECT_EQ(mensaje, c.mensaje) << c.numero;
    }
}

TEST_F(ValidaNumeracionTest, TheLastBookHoldingTheNumberIsTheOneInUse) {
    LibroA("FC", 1, "1", "50");
    LibroA("FC", 2, "51", "100");
    LibroA("FC", 4, "1", "100");
    QString letra = "A", mensaje;
    // 60 lies in books 2 (51 to 100) and 4 (1 to 100); the later one, 4, is chosen.
    EXPECT_TRUE(Valida("FC", "60", letra, mensaje));
    EXPECT_EQ(ast::TalonarioEnUso, 4);
    // No book of branch 2: the book last chosen stays, and it does not hold the number.
    ast::TalonarioEnUso = 1;
    // Branch 2 has no book, so book 1 stays in use. Its range of 1 to 50 refuses 60.
    EXPECT_FALSE(Valida("FC", "60", letra, mensaje, {}, "0002"));
    EXPECT_EQ(ast::TalonarioEnUso, 1);
    ast::TalonarioEnUso = 9;
    mensaje.clear();
    // With book 9, which does not exist, the refusal instead asks for numbering to be set up.
    EXPECT_FALSE(Valida("FC", "60", letra, mensaje, {}, "0002"));
    EXPECT_EQ(mensaje, "Debe configurar la numeracióN de Comprobantes");
}

TEST_F(ValidaNumeracionTest, BothLimitsZeroOnAModifiableBookAcceptAnyNumber) {
    LibroA("FC", 1, "0", "0", ",MODIFICANUMERACION", ",1");
    // The walk stops at such a book: the book in use is the one last chosen.
    ast::TalonarioEnUso = 1;
    QString letra = "A", mensaje = "previo";
    // Both limits 0 with the switch on accept even a number far above any range, with an empty
    // message.
    EXPECT_TRUE(Valida("FC", "99999", letra, mensaje));
    EXPECT_EQ(mensaje, "");
}

// An empty or Null switch reads as True, as the book choice reads it.
TEST_F(ValidaNumeracionTest, BothLimitsZeroWithAnEmptySwitchAcceptAnyNumber) {
    LibroA("FC", 1, "0", "0", ",MODIFICANUMERACION", ",NULL");
    ast::TalonarioEnUso = 1;
    QString letra = "A", mensaje = "previo";
    EXPECT_TRUE(Valida("FC", "99999", letra, mensaje));
    EXPECT_EQ(mensaje, "");
    Exec("UPDATE V_TA_CPTE SET MODIFICANUMERACION = 0");
    mensaje.clear();
    // With the switch at 0, the same number is refused.
    EXPECT_FALSE(Valida("FC", "99999", letra, mensaje));
}

TEST_F(ValidaNumeracionTest, StatementsOnlyTheBookOnlyGrows) {
    LibroA("FC", 1, "1", "100");
    LibroA("OC", 1, "1", "100");
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 8 WHERE CODIGO = 'FC'");
    // The stored last is 8 and the given number is 8, so nothing grows: the passed statement comes
    // back unchanged.
    EXPECT_EQ(Registra("FC", " 8", "previa"), "previa");
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 7 WHERE CODIGO = 'FC'");
    // The update takes the place of what was passed.
    const QString lote = Registra("FC", " 8", "previa");
    // Nothing was written.
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|7", "OC|1|1"}));
    // Only running the returned statement moves FC from 7 to 8. OC is untouched.
    Exec(lote);
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|8", "OC|1|1"}));
    // Another branch records nothing.
    EXPECT_EQ(Registra("FC", " 8", "previa", "0002"), "previa");
}

TEST_F(ValidaNumeracionTest, AccountingBooksAndPurchaseOrdersAddTheControlRow) {
    LibroA("FC", 1, "1", "100", ",SISTEMA", ",'Contable'");
    LibroA("OC", 1, "1", "100");
    LibroA("RE", 1, "1", "100");
    // A Contable book adds a control row for FC, branch 0001, number 00000007, letter A alongside
    // the update.
    Exec(Registra("FC", "8", ""));
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|8", "OC|1|1", "RE|1|1"}));
    EXPECT_EQ(Controles(), QStringList{"FC|0001|00000007|A"});
    Exec(Registra("OC", "8", ""));
    Exec(Registra("RE", "8", ""));
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|8", "OC|1|8", "RE|1|8"}));
    // OC adds a control row without being Contable; RE, with neither, adds none.
    EXPECT_EQ(Controles(), (QStringList{"FC|0001|00000007|A", "OC|0001|00000007|A"}));
    // With no update the control row still goes after what was passed.
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 50 WHERE CODIGO = 'FC'");
    // FC is at 50, so there is no update. The control row is appended after the passed delete,
    // which runs first and leaves only the new row.
    Exec(Registra("FC", "8", "DELETE FROM V_MV_CTROL_CPTE"));
    EXPECT_EQ(Controles(), QStringList{"FC|0001|00000007|A"});
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 1 WHERE CODIGO = 'RE'");
    QString sistema = "STOCK", sucursal = "0001", numero = "8", letra = "A", tc = "RE", sentencia;
    bool solo = true, forzar = true, omitir = true;
    // With forzar and omitir true, RE's book stays at 1, yet its control row is added.
    ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, solo, sentencia, forzar,
                                        omitir);
    Exec(sentencia);
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|50", "OC|1|8", "RE|1|1"}));
    EXPECT_EQ(Controles(), (QStringList{"FC|0001|00000007|A", "RE|0001|00000007|A"}));
}

TEST_F(ValidaNumeracionTest, DirectModeWritesTheBookAndItsStamp) {
    LibroA("FC", 1, "1", "100", ",SISTEMA", ",'Contable'");
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 7");
    // Direct mode writes at once and leaves the statement as passed.
    EXPECT_EQ(Registra("FC", "8", "previa", "0001", false), "previa");
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "8");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$")
                    .match(Valor("SELECT FECHAHORA_MODIFICACION FROM V_TA_CPTE"))
                    .hasMatch());
    // No control row in direct mode, even for a Contable book.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), "0");
}

TEST_F(ValidaNumeracionTest, DirectModeStampsTheProgramsClock) {
    // The stamp comes from this clock, not the system's, and drops the seconds.
    SetClock([] { return QDateTime(QDate(2031, 7, 4), QTime(9, 41, 30)); });
    LibroA("FC", 1, "1", "100");
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 7");
    Registra("FC", "8", "", "0001", false);
    SetClock({});
    EXPECT_EQ(Valor("SELECT FECHAHORA_MODIFICACION FROM V_TA_CPTE"), "04/07/31 09:41");
}

// A number that is no whole number the column holds is refused (13) and
// nothing is written, in either mode.
TEST_F(ValidaNumeracionTest, ANumberTheBookCannotHoldIsRefusedAndNothingIsWritten) {
    LibroA("FC", 1, "1", "100");
    Exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 7");
    const QString largo = QString(300, QLatin1Char('9'));
    for (const QString& numero : {QStringLiteral("inf"), QStringLiteral("nan"), largo, QStringLiteral("8.5"),
                                  QStringLiteral("2147483648")}) {
        SCOPED_TRACE(numero.left(20).toStdString());
        for (const bool solo : {false, true}) {
            ast::TalonarioEnUso = 1;  // the book last chosen, which a number outside every range keeps
            // Each attempt raises error 13 in a box, answered to leave. Neither the book nor its
            // stamp changes.
            boxes->ExpectMsgBox(vbAbort, "13");
            EXPECT_EQ(Registra("FC", numero, "previa", "0001", solo), "previa");
            EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "7");
            EXPECT_EQ(Valor("SELECT FECHAHORA_MODIFICACION FROM V_TA_CPTE"), "");
        }
    }
    // Every expected box was shown, one for each number in each mode.
    EXPECT_TRUE(boxes->AllAnswered());
}

TEST_F(ValidaNumeracionTest, TheSuitesBookTableIsTheFallback) {
    Exec(
        "INSERT INTO TA_Comprobantes (CODIGO,SISTEMA,TALONARIO,A_SUC_DEFAULT,A_ULTIMO_NRO) "
        "VALUES ('FC','STOCK',1,1,50)");
    ast::TalonarioEnUso = 1;
    // No test of growth on this table.
    const QString lote = Registra("FC", "8", "previa");
    // Stored 50 and given 8, a statement still comes back, so this table is not checked for
    // growth.
    EXPECT_NE(lote, "previa");
    EXPECT_EQ(Registra("FC", "8", "", "0001", false), "");
    // Direct mode writes 8 into TA_Comprobantes itself.
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "8");
    // The statement collected writes the number to book 1 of the type in the
    // program's own book table, whatever that book held.
    Exec("UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 50");
    LibroA("FC", 1, "60", "100");
    LibroA("FC", 2, "1", "100");
    LibroA("NC", 1, "1", "100");
    Exec(lote);
    // The statement collected earlier sets FC book 1 of V_TA_CPTE to 8, though that book runs from
    // 60. Book 2, NC and TA_Comprobantes stay as they were.
    EXPECT_EQ(Ultimos(), (QStringList{"FC|1|8", "FC|2|1", "NC|1|1"}));
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "50");
}

TEST_F(ValidaNumeracionTest, ATypeWithoutBooksIsToldAndRecordsNothing) {
    boxes->ExpectMsgBox(vbOK, "no se ha encontrado el comprobante configurado");
    // No book of ZZ in either table, so a critical box titled ATENCION is shown and the statement
    // comes back as passed.
    EXPECT_EQ(Registra("ZZ", "8", "previa"), "previa");
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].title, "ATENCION");
    EXPECT_EQ(boxes->Shown()[0].style, vbCritical);
}

TEST_F(ValidaNumeracionTest, TheTypeRecordsIntoTheBooksItShares) {
    // NUM_NC pointing to FC makes NC record into FC's books, as the single FC entry shows.
    Exec("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES ('NUM_NC','FC')");
    LibroA("FC", 1, "1", "100");
    Exec(Registra("NC", "8", ""));
    EXPECT_EQ(Ultimos(), QStringList{"FC|1|8"});
}

}  // namespace
}  // namespace qz::test

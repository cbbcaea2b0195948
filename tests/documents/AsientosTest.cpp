// Accounting entries of a document, registration types and entry numbers.
#include "NumeracionFixture.h"
#include "documents/ast.h"

namespace qz::test {
namespace {

// A type value that the last test counts as no type, together with ''.
const QString kSinTipo = QChar(0xFF) + QStringLiteral("RS");

// Exec, Lit, Enviadas and Lee come from NumeracionTest. Enviadas hands back the statements sent
// since its last call, so calling it alone clears what the setup sent. Lee runs a captured
// statement again on the data as it then stands.
class AsientosTest : public NumeracionTest {
protected:
    // Stores one line under branch 0001 and letter A; the type defaults to VTAS and the period to
    // 2024.
    static void Linea(const QString& tc, const QString& numero, const QString& cuenta, int mes, int asiento,
                      const QString& tipo = QStringLiteral("VTAS"), int periodo = 2024) {
        Exec(QStringLiteral(
                 "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,[NUMERO ASIENTO],"
                 "PERIODO,TIPO_REG) VALUES (%1,'0001',%2,'A',%3,%4,%5,%6,%7)")
                 .arg(Lit(tc), Lit(numero), Lit(cuenta))
                 .arg(mes)
                 .arg(asiento)
                 .arg(periodo)
                 .arg(Lit(tipo)));
    }
    // Fixes branch 0001, number 00000007 and letter A, so only the type and account vary; asiento
    // is written only when the call returns true.
    static bool Asiento(QString tc, QString cuenta, QString& asiento, bool sinBloqueo = true) {
        QString sucursal = "0001", numero = "00000007", letra = "A";
        return ast::ObtieneAsientoComprobante(tc, sucursal, numero, letra, asiento, cuenta, sinBloqueo);
    }
    // QVariant arguments let the tests pass month, period and type as ints or strings.
    static int Siguiente(QVariant mes, QVariant periodo, QVariant tipo) {
        return ast::ValidaTCRegistraciones(mes, periodo, tipo);
    }
};

// The read takes the document's lines only (of the account when one is
// given); the lock hint, seen only by the server back end, follows the flag.
TEST_F(AsientosTest, EntryReferenceIsMonthAndNumber) {
    Linea("FC", "00000007", "1.1.01", 3, 145);
    Linea("FC", "00000008", "4.1.01", 3, 146);
    Linea("NC", "00000007", "4.1.01", 3, 147);
    // Only this line and the first belong to FC 0001-00000007-A; the other two differ in number or
    // type.
    Linea("FC", "00000007", "4.1.01", 3, 145);
    Enviadas();
    QString asiento = "previo";
    EXPECT_TRUE(Asiento("FC", "", asiento));
    // The month is padded to two digits and the entry to six, so 3 and 145 give "03 - 000145".
    EXPECT_EQ(asiento, "03 - 000145");
    QStringList enviadas = Enviadas();
    ASSERT_EQ(enviadas.size(), 1);
    QStringList cuentas = Lee(enviadas[0], "CUENTA");
    cuentas.sort();  // read in no order
    EXPECT_EQ(cuentas, (QStringList{"1.1.01", "4.1.01"}));
    EXPECT_TRUE(enviadas[0].contains("with(nolock)"));
    asiento = "previo";
    EXPECT_TRUE(Asiento("FC", "4.1.01", asiento, false));
    EXPECT_EQ(asiento, "03 - 000145");
    enviadas = Enviadas();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(Lee(enviadas[0], "CUENTA"), QStringList{"4.1.01"});
    // With the flag false, no lock hint is sent.
    EXPECT_FALSE(enviadas[0].contains("nolock", Qt::CaseInsensitive));
    asiento = "previo";
    // An account with no line returns false and leaves the previous text.
    EXPECT_FALSE(Asiento("FC", "9.9.99", asiento));
    EXPECT_EQ(asiento, "previo");
}

TEST_F(AsientosTest, PurchaseOrdersHaveNoEntryAndReadNothing) {
    Linea("OC", "00000007", "1.1.01", 3, 145);
    Enviadas();
    QString asiento;
    // The type is matched without case, and "oc" sends no statement at all.
    EXPECT_FALSE(Asiento("oc", "", asiento));
    EXPECT_TRUE(Enviadas().isEmpty());
}

// A numeric type code is looked up at the width codes are stored under.
TEST_F(AsientosTest, NumericTypeCodeIsWidenedForTheEntry) {
    Linea("12", "00000007", "1", 5, 9);
    Linea("  12", "00000007", "1", 6, 10);
    QString asiento;
    EXPECT_TRUE(Asiento("12", "", asiento));
    // "12" is looked up as "  12", so the line stored under "12" (month 5, entry 9) is not read.
    EXPECT_EQ(asiento, "06 - 000010");
}

TEST_F(AsientosTest, RegistrationTypeOrFourBlanks) {
    Exec("INSERT INTO MA_SUBDIARIOS (CODIGO,DESCRIPCION) VALUES ('VTAS','Ventas')");
    Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('FC','VTAS')");
    Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('NC','PERD')");
    Enviadas();
    // " FC " is trimmed before the lookup. NC maps to PERD, which has no MA_SUBDIARIOS row, and ND
    // has no mapping, so both give four blanks.
    const struct { QString tc, tipo; } casos[] = {{" FC ", "VTAS"}, {"NC", "    "}, {"ND", "    "}};
    for (auto c : casos) EXPECT_EQ(ast::ObtieneTipoRegCont(c.tc), c.tipo) << c.tc.toStdString();
    const QStringList enviadas = Enviadas();
    ASSERT_GE(enviadas.size(), 2);
    // The first statement reads the type's registration mapping, and the second reads that
    // registration's description.
    EXPECT_EQ(Lee(enviadas[0], "SUBDIARIO"), QStringList{"VTAS"});
    EXPECT_EQ(Lee(enviadas[1], "DESCRIPCION"), QStringList{"Ventas"});
}

TEST_F(AsientosTest, NextEntryNumberOfMonthPeriodAndType) {
    // With no lines, the next number is 1.
    EXPECT_EQ(Siguiente(3, "2024", "VTAS"), 1);
    const QStringList enviadas = Enviadas();
    ASSERT_EQ(enviadas.size(), 1);
    Linea("FC", "00000001", "1", 3, 57);
    Linea("FC", "00000002", "1", 3, 90, "COMP");
    Linea("FC", "00000003", "1", 4, 91);
    Linea("FC", "00000004", "1", 3, 92, "VTAS", 2023);
    // Run again on the lines added after the call, it gives 57: entry 90 has type COMP, 91 has
    // month 4 and 92 has period 2023.
    EXPECT_EQ(Lee(enviadas[0], "NRO_ASIENTO"), QStringList{"57"});  // month, type and period
    // " VTAS " is trimmed, so the next number is 57 + 1.
    EXPECT_EQ(Siguiente(3, "2024", " VTAS "), 58);
}

// Entries without a type are those stored with '' or with character 255 and "RS".
TEST_F(AsientosTest, BlankTypeCountsTheEntriesWithoutType) {
    Linea("FC", "00000001", "1", 3, 11, "");
    Linea("FC", "00000002", "1", 3, 12, kSinTipo);
    Linea("FC", "00000003", "1", 3, 40, "VTAS");
    Enviadas();
    // "   " counts the '' line (11) and the kSinTipo line (12) but not VTAS's 40, so the result is
    // 12 + 1.
    EXPECT_EQ(Siguiente(3, 2024, "   "), 13);
    const QStringList enviadas = Enviadas();
    ASSERT_EQ(enviadas.size(), 1);
    Linea("FC", "00000004", "1", 3, 12, kSinTipo, 2023);
    Linea("FC", "00000005", "1", 3, 30, "");
    // Run again, it gives 30, because the new '' line counts and the 2023 line does not.
    EXPECT_EQ(Lee(enviadas[0], "NRO_ASIENTO"), QStringList{"30"});
}

}  // namespace
}  // namespace qz::test

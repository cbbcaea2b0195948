// Accounting entries of a document, registration types and entry numbers.
#include "NumeracionFixture.h"
#include "documents/ast.h"

namespace qz::test {
namespace {

const QString kSinTipo = QChar(0xFF) + QStringLiteral("RS");

class AsientosTest : public NumeracionTest {
protected:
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
    static bool Asiento(QString tc, QString cuenta, QString& asiento, bool sinBloqueo = true) {
        QString sucursal = "0001", numero = "00000007", letra = "A";
        return ast::ObtieneAsientoComprobante(tc, sucursal, numero, letra, asiento, cuenta, sinBloqueo);
    }
    static int Siguiente(QVariant mes, QVariant periodo, QVariant tipo) {
        return ast::ValidaTCRegistraciones(mes, periodo, tipo);
    }
};

TEST_F(AsientosTest, EntryReferenceIsMonthAndNumber) {
    Linea("FC", "00000007", "1.1.01", 3, 145);
    Linea("FC", "00000007", "4.1.01", 3, 145);
    Enviadas();
    QString asiento = "previo";
    EXPECT_TRUE(Asiento("FC", "", asiento));
    EXPECT_EQ(asiento, "03 - 000145");
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'FC' AND SUCURSAL = "
                          "'0001' AND NUMERO = '00000007' AND LETRA = 'A'"});
    asiento = "previo";
    EXPECT_TRUE(Asiento("FC", "4.1.01", asiento, false));
    EXPECT_EQ(asiento, "03 - 000145");
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT * FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO "
                          "= '00000007' AND LETRA = 'A' AND CUENTA = '4.1.01'"});
    asiento = "previo";
    EXPECT_FALSE(Asiento("FC", "9.9.99", asiento));
    EXPECT_EQ(asiento, "previo");
}

TEST_F(AsientosTest, PurchaseOrdersHaveNoEntryAndReadNothing) {
    Linea("OC", "00000007", "1.1.01", 3, 145);
    Enviadas();
    QString asiento;
    EXPECT_FALSE(Asiento("oc", "", asiento));
    EXPECT_TRUE(Enviadas().isEmpty());
}

// A numeric type code is looked up at the width codes are stored under.
TEST_F(AsientosTest, NumericTypeCodeIsWidenedForTheEntry) {
    QString asiento;
    EXPECT_FALSE(Asiento("12", "", asiento));
    EXPECT_TRUE(Enviadas().first().contains("WHERE TC = '  12' AND"));
}

TEST_F(AsientosTest, RegistrationTypeOrFourBlanks) {
    Exec("INSERT INTO MA_SUBDIARIOS (CODIGO,DESCRIPCION) VALUES ('VTAS','Ventas')");
    Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('FC','VTAS')");
    Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('NC','PERD')");
    Enviadas();
    const struct { QString tc, tipo; } casos[] = {{" FC ", "VTAS"}, {"NC", "    "}, {"ND", "    "}};
    for (auto c : casos) EXPECT_EQ(ast::ObtieneTipoRegCont(c.tc), c.tipo) << c.tc.toStdString();
    EXPECT_EQ(Enviadas().mid(0, 2),
              (QStringList{"SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = 'FC'",
                           "SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = 'VTAS'"}));
}

TEST_F(AsientosTest, NextEntryNumberOfMonthPeriodAndType) {
    EXPECT_EQ(Siguiente(3, "2024", "VTAS"), 1);
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WITH(NOLOCK) "
                          "WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VTAS' AND PERIODO = 2024"});
    Linea("FC", "00000001", "1", 3, 57);
    Linea("FC", "00000002", "1", 3, 90, "COMP");
    Linea("FC", "00000003", "1", 4, 91);
    Linea("FC", "00000004", "1", 3, 92, "VTAS", 2023);
    EXPECT_EQ(Siguiente(3, "2024", " VTAS "), 58);
}

// Entries without a type are those stored with '' or with character 255 and "RS".
TEST_F(AsientosTest, BlankTypeCountsTheEntriesWithoutType) {
    Linea("FC", "00000001", "1", 3, 11, "");
    Linea("FC", "00000002", "1", 3, 12, kSinTipo);
    Linea("FC", "00000003", "1", 3, 40, "VTAS");
    Enviadas();
    EXPECT_EQ(Siguiente(3, 2024, "   "), 13);
    EXPECT_EQ(Enviadas(),
              QStringList{"SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WITH(NOLOCK) "
                          "WHERE MES_OPERATIVO = 3 AND (TIPO_REG = '" +
                          kSinTipo + "' OR TIPO_REG = '') AND PERIODO = 2024"});
}

}  // namespace
}  // namespace qz::test

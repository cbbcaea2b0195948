// The search-definition file: its bytes, the default records and the lookup.
#include <gtest/gtest.h>

#include <QFile>

#include "common/TempDb.h"
#include "platform/services/ClsConsultas.h"
#include "startup/AjustesGlobales.h"
#include "startup/ConsultasVkd.h"

namespace qz {
namespace {

// Pads with spaces to the given width; every text used here fits its width.
QByteArray Relleno(const char* texto, int ancho) {
    QByteArray b(texto);
    return b + QByteArray(ancho - b.size(), ' ');
}

// The default file as it must lie on disk, built field by field.
QByteArray ArchivoEsperado() {
    // The eleven default definitions in file order, each as name, table and pipe-delimited field
    // list.
    const char* defs[][3] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
        {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
        {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
        {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
        {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
        {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
        {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
        {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
    };
    QByteArray b;
    for (const auto& d : defs)
        b += Relleno(d[0], 100) + Relleno(d[1], 100) + Relleno(d[2], 500) + Relleno("", 500) + "\r\n";
    return b;
}

QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened, missing included, reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ConsultasVkdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the lookup at this test's file, which does not exist yet, and turns the stock
        // columns off.
        gConsultas().ArchivoConsultas = archivo_;
        gMostrarStockenConsultas = false;
    }
    // Resets the shared lookup object so later tests do not see this folder's file.
    void TearDown() override { gConsultas() = ClsConsultas(); }

    struct Lista {
        QString campos, primero;
    };
    Lista Busca(const QString& tabla, const QString& camposAlEntrar = QString()) {
        // primero starts with a marker so a case can see whether the lookup wrote it. campos
        // starts with what the caller passes, which is empty by default.
        Lista l{camposAlEntrar, QStringLiteral("<sin tocar>")};
        CamposConsultaLike(tabla, l.campos, l.primero, 4);
        return l;
    }
    QByteArray Registro(const QString& tabla, const QString& campos) {
        // One encoded record with name "T", the given table and fields, and an empty filter.
        return CodificaRegistroConsulta({QStringLiteral("T"), tabla, campos, QString()});
    }

    test::TempFolder carpeta_;
    const QString archivo_ = carpeta_.File(QStringLiteral("consultas.vkd"));
};

TEST_F(ConsultasVkdTest, ArchivoNuevoTieneLosOnceRegistrosByteAByte) {
    CreaConsultasDefault(archivo_);
    const QByteArray bytes = Lee(archivo_);
    ASSERT_EQ(bytes.size(), 13222);
    EXPECT_EQ(bytes, ArchivoEsperado());
    EXPECT_EQ(bytes.left(100), QByteArray("ARTICULOS") + QByteArray(91, ' '));
    // Record r ends at byte r × 1202, so its CR LF sits at r × 1202 − 2; for r = 1 that is bytes
    // 1200 and 1201.
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(bytes.mid(r * 1202 - 2, 2), QByteArray("\r\n"));
}

TEST_F(ConsultasVkdTest, SegundaLlamadaAgregaYUnRegistroIncompletoSeSobrescribe) {
    CreaConsultasDefault(archivo_);
    // A second call appends another full set rather than replacing the file.
    CreaConsultasDefault(archivo_);
    EXPECT_EQ(Lee(archivo_), ArchivoEsperado() + ArchivoEsperado());

    // Six stray bytes after a whole set do not form a record. The call writes its set over them,
    // starting at the record boundary 13222.
    Escribe(archivo_, ArchivoEsperado() + "basura");
    CreaConsultasDefault(archivo_);
    EXPECT_EQ(Lee(archivo_), ArchivoEsperado() + ArchivoEsperado());
}

TEST_F(ConsultasVkdTest, CarpetaInexistenteEsUnFallo) {
    // A path through folders that do not exist raises VbError.
    EXPECT_THROW(CreaConsultasDefault(carpeta_.File(QStringLiteral("no/hay/consultas.vkd"))), VbError);
}

TEST_F(ConsultasVkdTest, EjemplosConLasDefinicionesPorDefecto) {
    CreaConsultasDefault(archivo_);
    // Table names match regardless of case and of surrounding blanks. STK_MA_ARTICULOS has no
    // record of its own and takes the V_MA_ARTICULOS fields, each prefixed with the table asked
    // for. It adds Deposito, and also Stock and PuntoPedido when stock is shown. A table without a
    // definition yields "*" and an empty first field.
    const struct {
        const char* tabla;
        bool stock;
        const char* campos;
        const char* primero;
    } casos[] = {
        {"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"vt_clientes", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {" Vt_Clientes ", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"V_MA_ARTICULOS", false, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO",
         "V_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", true,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"MA_CONTACTOS", false, "Nombre_y_Apellido,Domicilio,Localidad,Telefono", "Nombre_y_Apellido"},
        {"V_TA_Tareas", false, "Descripcion,IdTarea", "Descripcion"},
        {"SIN_DEFINICION", false, "*", ""},
    };
    for (const auto& c : casos) {
        // The stock flag is a global read at lookup time, so it is set for each case.
        gMostrarStockenConsultas = c.stock;
        const Lista l = Busca(QString::fromLatin1(c.tabla));
        EXPECT_EQ(l.campos, QString::fromLatin1(c.campos)) << c.tabla;
        EXPECT_EQ(l.primero, QString::fromLatin1(c.primero)) << c.tabla;
    }
    // With no definition the list keeps what it came with.
    EXPECT_EQ(Busca(QStringLiteral("SIN_DEFINICION"), QStringLiteral("A,B")).campos, QStringLiteral("A,B"));
}

TEST_F(ConsultasVkdTest, SinArchivoNoHayDefinicionYNoSeCrea) {
    const Lista l = Busca(QStringLiteral("VT_CLIENTES"));
    EXPECT_EQ(l.campos, QStringLiteral("*"));
    EXPECT_EQ(l.primero, QString());
    // With no file the lookup neither fails nor creates one.
    EXPECT_FALSE(QFile::exists(archivo_));
}

TEST_F(ConsultasVkdTest, FormasDeLaListaDeCampos) {
    // Leading and trailing pipes are optional, and an empty stored list gives "*". For
    // V_MA_ARTICULOS stored without a leading pipe, the first field gets no table prefix, both in
    // the list and as the first field, while later fields do get it.
    const struct {
        const char* tabla;
        const char* guardados;
        const char* campos;
        const char* primero;
    } casos[] = {
        {"MA_X", "|A|B|", "A,B", "A"},
        {"MA_X", "A|B", "A,B", "A"},
        {"MA_X", "|A|", "A", "A"},  // a single field is its own first field
        {"MA_X", "", "*", ""},
        {"V_MA_ARTICULOS", "DESCRIPCION|IDARTICULO|", "DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "DESCRIPCION"},
    };
    for (const auto& c : casos) {
        Escribe(archivo_, Registro(QString::fromLatin1(c.tabla), QString::fromLatin1(c.guardados)));
        const Lista l = Busca(QString::fromLatin1(c.tabla));
        EXPECT_EQ(l.campos, QString::fromLatin1(c.campos)) << c.guardados;
        EXPECT_EQ(l.primero, QString::fromLatin1(c.primero)) << c.guardados;
    }
}

TEST_F(ConsultasVkdTest, TablaRellenaConNulOByte255SeEncuentra) {
    for (const char relleno : {'\0', '\xFF'}) {
        QByteArray r = Registro(QString(), QStringLiteral("|A|B|"));
        const QByteArray tabla("MA_X");
        // The table field, bytes 100 to 199, is rewritten padded with NUL or byte 255 instead of
        // spaces. The lookup still finds it, even in lower case.
        r.replace(100, 100, tabla + QByteArray(100 - tabla.size(), relleno));
        Escribe(archivo_, r);
        EXPECT_EQ(Busca(QStringLiteral("ma_x")).campos, QStringLiteral("A,B")) << int(relleno);
    }
}

TEST_F(ConsultasVkdTest, GanaElPrimerRegistroYElIncompletoNoSeLee) {
    // Two MA_X records, then a last record cut to 700 of its 1202 bytes.
    Escribe(archivo_, Registro(QStringLiteral("MA_X"), QStringLiteral("|A|")) +
                          Registro(QStringLiteral("MA_X"), QStringLiteral("|B|")) +
                          Registro(QStringLiteral("MA_Y"), QStringLiteral("|C|")).left(700));
    // The first MA_X record wins, and the cut MA_Y record is not read, so MA_Y has no definition.
    EXPECT_EQ(Busca(QStringLiteral("MA_X")).campos, QStringLiteral("A"));
    EXPECT_EQ(Busca(QStringLiteral("MA_Y")).campos, QStringLiteral("*"));
}

TEST_F(ConsultasVkdTest, StockSoloSeAgregaPorElRegistroDeArticulos) {
    gMostrarStockenConsultas = true;
    // With stock shown, a table that has its own STK_MA_ARTICULOS record gets only that record's
    // fields, prefixed, and none of the stock columns.
    Escribe(archivo_, Registro(QStringLiteral("STK_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|")) +
                          Registro(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|IDARTICULO|")));
    const Lista l = Busca(QStringLiteral("STK_MA_ARTICULOS"));
    EXPECT_EQ(l.campos, QStringLiteral("STK_MA_ARTICULOS.DESCRIPCION"));
    EXPECT_EQ(l.primero, QStringLiteral("STK_MA_ARTICULOS.DESCRIPCION"));
}

TEST_F(ConsultasVkdTest, TextosEnLaPaginaDeCodigosAnsi) {
    const QString texto = QStringLiteral("Año € ‘x’ Œ");
    const QByteArray bytes = TextoAAnsi(texto);
    EXPECT_EQ(bytes, QByteArray("A\xF1o \x80 \x91x\x92 \x8C"));
    EXPECT_EQ(AnsiATexto(bytes), texto);
    // A character outside the code page is written as "?".
    EXPECT_EQ(TextoAAnsi(QStringLiteral("中")), QByteArray("?"));

    // A 101-character name for a 100-byte field, and a table name with a character outside ASCII.
    RegistroConsultaLike r{QString(101, QLatin1Char('x')), QStringLiteral("MA_Ñ"), QStringLiteral("|A|"),
                           QStringLiteral("ACTIVO = 1")};
    const QByteArray b = CodificaRegistroConsulta(r);
    // Whatever the lengths of the fields, the encoded record has the fixed length.
    ASSERT_EQ(b.size(), kLargoRegistroConsulta);
    EXPECT_EQ(b.left(100), QByteArray(100, 'x'));  // cut at the field's width
    const RegistroConsultaLike leido = DecodificaRegistroConsulta(b);
    // The decoded table and filter come back as written once their fields are passed through
    // CampoConsultaLimpio.
    EXPECT_EQ(CampoConsultaLimpio(leido.TablaConsulta), QStringLiteral("MA_Ñ"));
    EXPECT_EQ(CampoConsultaLimpio(leido.FiltroConsulta), QStringLiteral("ACTIVO = 1"));
}

}  // namespace
}  // namespace qz

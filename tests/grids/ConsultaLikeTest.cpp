// The LIKE search: its statements as text for every entity, and a search run
// end to end over the demo accounts.
#include <gtest/gtest.h>

#include <QFile>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "grids/ConsultaLike.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/ConsultasVkd.h"

namespace qz {
namespace {

// Stands in for the search dialog: keeps what the search asked and hands back
// a scripted choice.
struct Pedido {
    // What one call to the dialog received: the key field set just before it, the statement, and
    // whether the column collection handed in was exactly the one this fake returns.
    QString clave, sentencia;
    bool conColumnas = false;
};
// The failure count is decremented on every call. The first `fallos` calls throw a provider error
// after recording the request, so retry paths can be driven.
class BusquedaGrabada : public ComponenteBusqueda {
public:
    // The request vector is held by reference and belongs to the fixture, so it must outlive this
    // component.
    explicit BusquedaGrabada(std::vector<Pedido>& pedidos, QString eleccion, int fallos)
        : pedidos_(pedidos), eleccion_(std::move(eleccion)), fallos_(fallos) {}
    void SetCampoClave(const QString& campo) override { clave_ = campo; }
    QStringList ColumnasBusqueda() const override { return {QStringLiteral("COL")}; }
    void MostrarBusqueda(const QString& sentencia, const QStringList* columnas) override {
        // The statement is recorded before any throw, so a failed attempt still counts as a
        // request.
        pedidos_.push_back({clave_, sentencia, columnas && *columnas == QStringList{QStringLiteral("COL")}});
        if (fallos_-- > 0)
            throw VbError(-2147217900, QStringLiteral("Sintaxis incorrecta"), QStringLiteral("ADO"));
    }
    QString ValorElegido() const override { return eleccion_; }

private:
    std::vector<Pedido>& pedidos_;
    QString clave_, eleccion_;
    int fallos_;
};

class ConsultaLikeTest : public ::testing::Test {
protected:
    // TEMP is pointed at the test folder and restored in TearDown. The default definition file is
    // written there, and the client and supplier titles are set. The default choice carries
    // blanks, which the trimmed results below show are removed.
    void SetUp() override {
        tempPrevio_ = qgetenv("TEMP");
        qputenv("TEMP", carpeta_.Path().toUtf8());
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        gConsultas().ArchivoConsultas = archivo_;
        CreaConsultasDefault(archivo_);
        gTituloClientes = QStringLiteral("Clientes");
        gTituloProveedores = QStringLiteral("Proveedores");
        gMostrarStockenConsultas = false;
        gExigeClaveConsultaLikeArticulos = false;
        Eleccion(QStringLiteral("  000002  "));
    }
    void TearDown() override {
        // The fake dialog is detached first, because it refers to this fixture's request vector.
        SetComponenteBusqueda(nullptr);
        gConsultas() = ClsConsultas();
        gTituloClientes = gTituloProveedores = QString();
        gExigeClaveConsultaLikeArticulos = false;
        qputenv("TEMP", tempPrevio_);
    }
    // Installs a new fake that returns `valor` after failing `fallos` times, and clears the
    // requests recorded so far.
    void Eleccion(const QString& valor, int fallos = 0) {
        pedidos_.clear();
        SetComponenteBusqueda(std::make_unique<BusquedaGrabada>(pedidos_, valor, fallos));
    }
    // One record of the definition file in place of the defaults.
    void Definicion(const QString& tabla, const QString& campos, const QString& condicion) {
        // The file is truncated, so this single record replaces every default definition.
        QFile f(archivo_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(CodificaRegistroConsulta({QStringLiteral("X"), tabla, campos, condicion}));
    }
    QString Sentencia(const QString& entidad, QString texto, const QString& filtro = QString(),
                      bool excluye = false) {
        // The result is preset, so a test can see whether the search wrote to it. "<sin lista>"
        // marks a search that never opened the list.
        pedidos_.clear();
        QString resultado = QStringLiteral("<antes>");
        SubConsultaLike(entidad, texto, resultado, 0, excluye, filtro);
        return pedidos_.empty() ? QStringLiteral("<sin lista>") : pedidos_.back().sentencia;
    }

    // Members are built in declaration order, and archivo_ needs carpeta_ to exist before it is
    // initialized.
    test::ProgramDb db_;
    test::ScopedDialogs dialogos_;
    test::TempFolder carpeta_;
    const QString archivo_ = carpeta_.File(QStringLiteral("consultas.vkd"));
    std::vector<Pedido> pedidos_;
    QByteArray tempPrevio_;
};

// One expected search: entity, typed text, extra filter, exclude flag, the key field the dialog
// must receive, and the full statement.
struct Caso {
    const char* entidad;
    const char* texto;
    const char* filtro;
    bool excluye;
    const char* clave;
    const char* sentencia;
};

TEST_F(ConsultaLikeTest, SentenciasDeCadaEntidad) {
    // With the setting "NO", an article text is matched as a prefix ('tor 10%'), while other
    // entities match anywhere in the text ('%ana%').
    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("NO"));
    const Caso casos[] = {
        {"VT_Clientes", "", "", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_Clientes with(nolock)   WHERE Dada_De_Baja = "
         "0"},
        {"VT_Clientes", "ana", "", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_Clientes with(nolock)  WHERE (RAZON_SOCIAL "
         "LIKE "
         "'%ana%' OR NUMERO_DOCUMENTO LIKE '%ana%')  AND Dada_De_Baja = 0"},
        {"VT_CLIENTESvs", "", "ZONA = 'N'", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTESvs with(nolock)   WHERE ZONA = 'N' "
         "and "
         "Dada_De_Baja = 0"},
        {"VT_Clientes", "O'Brien", "", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_Clientes with(nolock)  WHERE (RAZON_SOCIAL "
         "LIKE "
         "'%O''Brien%' OR NUMERO_DOCUMENTO LIKE '%O''Brien%')  AND Dada_De_Baja = 0"},
        {"VT_Clientes", "CLIENTES", "", false, "CODIGO",  // the configured title counts as empty
         "SELECT top 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_Clientes with(nolock)   WHERE Dada_De_Baja = "
         "0"},
        {"VT_PROVEEDORES", "", "ZONA = 'N'", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE ZONA = 'N'"},
        {"vt_proveedores", "lub", "", false, "CODIGO",
         "SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock) WHERE RAZON_SOCIAL LIKE "
         "'%lub%' "
         "AND Dada_De_Baja = 0"},
        {"V_MA_ARTICULOS", "tor 10", "", false, "IDARTICULO",
         "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS  "
         "with(nolock)  "
         "WHERE V_MA_ARTICULOS.DESCRIPCION LIKE 'tor 10%' "},
        {"V_MA_ARTICULOS", "tor", "IDLISTA = 1", true, "IDARTICULO",
         "SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS  "
         "with(nolock)  "
         "LEFT OUTER JOIN V_MA_Precios ON V_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo  WHERE "
         "IdArticulo "
         "LIKE 'tor%'  AND SUSPENDIDO = 0"},
        {"STK_MA_ARTICULOS", "", "", false, "IDARTICULO",
         "SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito FROM "
         "STK_MA_ARTICULOS "
         " with(nolock) "},
        {"MA_CONTACTOS", "pe", "", false, "Nombre_Y_Apellido",
         "SELECT top 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS  with(nolock) "
         "WHERE "
         "Nombre_y_Apellido LIKE '%pe%'"},
        {"MA_CUENTAS", "x", "TIPOVISTA = 'CL'", false, "CODIGO",
         "SELECT top 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)   WHERE DESCRIPCION LIKE '%x%' "
         "AND "
         "TIPOVISTA = 'CL'"},
        {"MA_CUENTAS", "", "", false, "CODIGO",
         "SELECT top 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock) "},
        {"VT_MAPINFO_CALLES", "San", "", false, "STREET",
         "SELECT top 1000  STREET  FROM VT_MAPINFO_CALLES  with(nolock)   WHERE  STREET  LIKE '%San%'"},
        {"MAPINFO_LOCALIDADES", "", "", false, "LOCALIDAD",
         "SELECT top 1000  LOCALIDAD,PARTIDO,Cod_postal FROM MAPINFO_LOCALIDADES  with(nolock) "},
        {"MA_DESTINATARIOS", "casa", "Cliente = '0001'", false, "ID",
         "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios WHERE Nombre "
         "LIKE "
         "'%casa%'   AND Cliente = '0001'"},
        {"MA_DESTINATARIOS", "", "", false, "ID",
         "SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios "},
        {"V_MA_EMAIL", "alta", "", false, "EVENTO",
         "SELECT top 1000 Evento FROM V_MA_EMAIL  with(nolock) WHERE Evento LIKE '%alta%'"},
        {"V_TA_TECNICOS", "ju", "", false, "NOMBRE",
         "SELECT top 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS with(nolock)    WHERE NOMBRE LIKE '%ju%'"},
        {"V_TA_TECNICOS", "", "ACTIVO = 1", false, "NOMBRE",
         "SELECT top 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS with(nolock)   WHERE ACTIVO = 1"},
    };
    // Each entity must open the list exactly once, with its own key field. A quote in the text is
    // doubled in the pattern ('%O''Brien%').
    for (const Caso& c : casos) {
        EXPECT_EQ(Sentencia(QString::fromLatin1(c.entidad), QString::fromUtf8(c.texto),
                            QString::fromLatin1(c.filtro), c.excluye),
                  QString::fromLatin1(c.sentencia))
            << c.entidad << " / " << c.texto;
        ASSERT_EQ(pedidos_.size(), 1u) << c.entidad;
        EXPECT_EQ(pedidos_[0].clave, QString::fromLatin1(c.clave)) << c.entidad;
        // Only the article and addressee searches hand the column collection back.
        const QString e = QString::fromLatin1(c.entidad);
        EXPECT_EQ(pedidos_[0].conColumnas,
                  e.contains(QLatin1String("ARTICULOS")) || e == QLatin1String("MA_DESTINATARIOS"));
    }
}

TEST_F(ConsultaLikeTest, ArticulosQueContienenLasPalabras) {
    // With the setting "si", the blanks between article words become "%". The typed text is
    // rewritten in place to "tor%10", and the default choice comes back trimmed as "000002".
    GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QStringLiteral("si"));
    QString texto = QStringLiteral("tor 10"), resultado;
    SubConsultaLike(QStringLiteral("V_MA_ARTICULOS"), texto, resultado);
    ASSERT_EQ(pedidos_.size(), 1u);
    EXPECT_EQ(
        pedidos_[0].sentencia,
        QStringLiteral("SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM "
                       "V_MA_ARTICULOS with(nolock)   WHERE V_MA_ARTICULOS.DESCRIPCION LIKE '%tor%10%' "));
    EXPECT_EQ(texto, QStringLiteral("tor%10"));
    EXPECT_EQ(resultado, QStringLiteral("000002"));
}

TEST_F(ConsultaLikeTest, ColumnaDePrecioDeLaListaYColumnasDeStock) {
    // A PRECIO column in the definition is read from the price view, which brings a LEFT OUTER
    // JOIN onto the article view. The filter goes after it behind " where ".
    Definicion(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|PRECIO|"), QString());
    EXPECT_EQ(
        Sentencia(QStringLiteral("V_MA_ARTICULOS"), QString(), QStringLiteral("idLista = 2")),
        QStringLiteral("SELECT top 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_PRECIOS.PRECIO FROM V_MA_ARTICULOS  "
                       "with(nolock)  LEFT OUTER JOIN V_MA_Precios ON V_MA_ARTICULOS.IdArticulo = "
                       "V_MA_Precios.IdArticulo  where idLista = 2"));
    // With stock shown, the stock entity gains the Deposito, Stock and PuntoPedido columns after
    // its defined ones.
    gMostrarStockenConsultas = true;
    EXPECT_EQ(
        Sentencia(QStringLiteral("stk_ma_articulos"), QString()),
        QStringLiteral("SELECT top 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.PRECIO,Deposito,Stock,"
                       "PuntoPedido FROM stk_ma_articulos  with(nolock) "));
}

TEST_F(ConsultaLikeTest, LaCondicionDeLaDefinicionVaAntesDelFiltro) {
    // The order is the definition's condition, then the caller's filter, then the entity's own
    // Dada_De_Baja = 0 term.
    Definicion(QStringLiteral("VT_CLIENTES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|"),
               QStringLiteral("ACTIVO = 1"));
    EXPECT_TRUE(Sentencia(QStringLiteral("VT_Clientes"), QString(), QStringLiteral("ZONA = 'N'"))
                    .endsWith(QStringLiteral(" WHERE ACTIVO = 1 and ZONA = 'N' and Dada_De_Baja = 0")));
    EXPECT_TRUE(Sentencia(QStringLiteral("VT_Clientes"), QString())
                    .endsWith(QStringLiteral(" WHERE ACTIVO = 1 and Dada_De_Baja = 0")));
}

TEST_F(ConsultaLikeTest, LimiteDeFilas) {
    // The leading number of the text is read, and halves round to the even neighbour: "2.5" gives
    // 2 and "3.5" gives 4. Anything that rounds to 0 or below, blanks, or a non-numeric text falls
    // back to 1000.
    const struct {
        const char* valor;
        int limite;
    } casos[] = {{"250", 250}, {" 250 filas", 250}, {"2.5", 2},   {"3.5", 4},    {"0", 1000},
                 {" ", 1000},  {"", 1000},          {"-5", 1000}, {"0.4", 1000}, {"abc", 1000}};
    for (const auto& c : casos)
        EXPECT_EQ(LimiteConsultaLike(QString::fromLatin1(c.valor)), c.limite) << c.valor;

    // The TopConsArt setting replaces the "top 1000" of the statement.
    GrabaDfg(QStringLiteral("TopConsArt"), QStringLiteral("250"));
    EXPECT_TRUE(
        Sentencia(QStringLiteral("MA_CUENTAS"), QString()).startsWith(QStringLiteral("SELECT top 250 ")));
}

TEST_F(ConsultaLikeTest, DestinatarioElegidoSePartaEnSusClaves) {
    // The chosen key is split into widths of 4, 16 and 6, matching the NVARCHAR sizes of the demo
    // table further down. "0001" goes to the fourth output, the trimmed code to the result, and
    // "000002" to the second. The third output is cleared.
    Eleccion(QStringLiteral("0001CASA CENTRAL    000002"));
    QString texto, resultado, segunda, tercera = QStringLiteral("x"), cuarta;
    SubConsultaLike(QStringLiteral("MA_DESTINATARIOS"), texto, resultado, 0, false, QString(), segunda,
                    tercera, cuarta);
    EXPECT_EQ(resultado, QStringLiteral("CASA CENTRAL"));
    EXPECT_EQ(segunda, QStringLiteral("000002"));
    EXPECT_EQ(tercera, QString());
    EXPECT_EQ(cuarta, QStringLiteral("0001"));
}

TEST_F(ConsultaLikeTest, SinDefinicionAvisaSegunLaEntidad) {
    // With the definition file gone, clients get a critical warning titled "Aviso al Operador",
    // followed by a plain list over every column. The result keeps its earlier value.
    QFile::remove(archivo_);
    // Clients: the message, then the plain list; the choice is not read.
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("consulta de Clientes"));
    QString texto, resultado = QStringLiteral("<antes>");
    SubConsultaLike(QStringLiteral("VT_Clientes"), texto, resultado);
    ASSERT_EQ(pedidos_.size(), 1u);
    EXPECT_EQ(pedidos_[0].sentencia, QStringLiteral("SELECT top 1000 * FROM VT_CLIENTES  with(nolock) "));
    EXPECT_EQ(resultado, QStringLiteral("<antes>"));
    EXPECT_EQ(dialogos_->Shown().back().style, vbCritical);
    EXPECT_EQ(dialogos_->Shown().back().title, QStringLiteral("Aviso al Operador"));

    // These entities warn that no columns were chosen and open no list. E-mail events still search
    // their own Evento column.
    for (const char* entidad : {"VT_PROVEEDORES", "MA_CONTACTOS", "MA_CUENTAS", "V_TA_OTRA"}) {
        dialogos_->ExpectMsgBox(vbOK, QStringLiteral("No hay seleccionados campos personalizados"));
        EXPECT_EQ(Sentencia(QString::fromLatin1(entidad), QStringLiteral("a")),
                  QStringLiteral("<sin lista>"));
    }
    // E-mail events search their own column.
    EXPECT_EQ(Sentencia(QStringLiteral("V_MA_EMAIL"), QString()),
              QStringLiteral("SELECT top 1000 Evento FROM V_MA_EMAIL  with(nolock) "));
}

TEST_F(ConsultaLikeTest, ArticuloExigeParteDeLaClave) {
    // With a key required, a text of only blanks counts as empty. A question dialog is shown, no
    // list opens, and the result is left alone.
    gExigeClaveConsultaLikeArticulos = true;
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("se debe ingresar al menos parte de la clave"));
    QString texto = QStringLiteral("  "), resultado = QStringLiteral("<antes>");
    SubConsultaLike(QStringLiteral("V_MA_ARTICULOS"), texto, resultado);
    EXPECT_TRUE(pedidos_.empty());
    EXPECT_EQ(resultado, QStringLiteral("<antes>"));
    EXPECT_EQ(dialogos_->Shown().back().style, vbQuestion);
}

TEST_F(ConsultaLikeTest, UnFalloSeReintentaOSeAbandona) {
    // The dialog fails once. Answering Retry opens the list a second time and the choice comes
    // through. Answering Abort leaves a single request and the earlier result.
    Eleccion(QStringLiteral("000001"), 1);
    dialogos_->ExpectMsgBox(vbRetry, QStringLiteral("Sintaxis incorrecta"));
    QString texto, resultado;
    SubConsultaLike(QStringLiteral("MA_CUENTAS"), texto, resultado);
    EXPECT_EQ(pedidos_.size(), 2u);
    EXPECT_EQ(resultado, QStringLiteral("000001"));

    Eleccion(QStringLiteral("000001"), 1);
    dialogos_->ExpectMsgBox(vbAbort, QStringLiteral("Sintaxis incorrecta"));
    resultado = QStringLiteral("<antes>");
    SubConsultaLike(QStringLiteral("MA_CUENTAS"), texto, resultado);
    EXPECT_EQ(pedidos_.size(), 1u);
    EXPECT_EQ(resultado, QStringLiteral("<antes>"));
}

// The program's search dialog over the demo accounts.
class ConsultaLikeDemoTest : public ::testing::Test {
protected:
    // The titles are cleared, so no typed text is taken for an empty one in the searches below.
    void SetUp() override {
        gConsultas().ArchivoConsultas = archivo_;
        CreaConsultasDefault(archivo_);
        gTituloClientes = gTituloProveedores = QString();
    }
    void TearDown() override { gConsultas() = ClsConsultas(); }
    // The modal callback gathers the first cell of every visible row, compares them with the
    // expected names, and chooses the last visible row. The choice made is returned as the search
    // result.
    QString Busca(const QString& texto, const QStringList& razonesEsperadas) {
        dialogos_->ExpectModal([razonesEsperadas](QDialog& d) {
            auto& lista = dynamic_cast<FrmBusqueda&>(d);
            QStringList razones;
            for (int i = 0; i < lista.FilasVisibles(); ++i) razones << lista.TextoCelda(i, 0);
            EXPECT_EQ(razones, razonesEsperadas);
            lista.EligeFila(lista.FilasVisibles() - 1);
            return static_cast<int>(QDialog::Accepted);
        });
        QString t = texto, resultado;
        SubConsultaLike(QStringLiteral("VT_Clientes"), t, resultado);
        return resultado;
    }

    test::ProgramDb db_{true};
    test::ScopedDialogs dialogos_;
    test::TempFolder carpeta_;
    const QString archivo_ = carpeta_.File(QStringLiteral("consultas.vkd"));
};

TEST_F(ConsultaLikeDemoTest, BuscaClientesPorRazonSocialODocumento) {
    // The dropped customer "Surana Maquinarias" is left out.
    EXPECT_EQ(Busca(QStringLiteral("sur"), {QStringLiteral("Agropecuaria del Sur S.R.L.")}),
              QStringLiteral("000002"));
    // A document number finds its client just as a name does.
    EXPECT_EQ(Busca(QStringLiteral("71234567"), {QStringLiteral("Transportes del Norte S.A.")}),
              QStringLiteral("000001"));
    // An empty text lists both active clients, and the last one listed gives "000002".
    EXPECT_EQ(Busca(QString(), {QStringLiteral("Transportes del Norte S.A."),
                                QStringLiteral("Agropecuaria del Sur S.R.L.")}),
              QStringLiteral("000002"));
    // A text with a quote finds no row and leaves the result empty.
    EXPECT_EQ(Busca(QStringLiteral("d'a"), {}), QString());
}

// An addressee's key is its account, code and branch joined as one text, as
// the server joins texts with "+".
TEST_F(ConsultaLikeDemoTest, DestinatarioElegidoDaSusClaves) {
    // The addressee table and its single row exist only for this test.
    gConexion().EjecutarSQL(QStringLiteral(
        "CREATE TABLE MA_DESTINATARIOS (Cliente NVARCHAR(4), Codigo NVARCHAR(16), Sucursal NVARCHAR(6), "
        "Nombre NVARCHAR(40), Domicilio NVARCHAR(40))\r"
        "INSERT INTO MA_DESTINATARIOS VALUES ('0001', 'CASA CENTRAL    ', '000002', 'Casa central', "
        "'Ruta 5 km 3')"));
    dialogos_->ExpectModal([](QDialog& d) {
        auto& lista = dynamic_cast<FrmBusqueda&>(d);
        EXPECT_EQ(lista.FilasVisibles(), 1);
        // The third column is the joined key, and the code keeps its trailing blanks so each part
        // keeps its width.
        EXPECT_EQ(lista.TextoCelda(0, 2), QStringLiteral("0001CASA CENTRAL    000002"));
        lista.EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
    QString texto = QStringLiteral("casa"), resultado, segunda, tercera, cuarta;
    SubConsultaLike(QStringLiteral("MA_DESTINATARIOS"), texto, resultado, 0, false, QString(), segunda,
                    tercera, cuarta);
    EXPECT_EQ(resultado, QStringLiteral("CASA CENTRAL"));
    EXPECT_EQ(segunda, QStringLiteral("000002"));
    EXPECT_EQ(cuarta, QStringLiteral("0001"));
}

}  // namespace
}  // namespace qz

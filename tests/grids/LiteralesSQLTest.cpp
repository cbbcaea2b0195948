// The literal table over the grids: the LIKE search of every entity, the
// grid's search over all pages, its pages fetched by their keys and the stored
// column choice. No value, typed or read, ends the literal it goes in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "common/LiteralesPrueba.h"
#include "grids/ConsultaLike.h"
#include "grids/QzDbGrid.h"
#include "grids/QzDbGridPropiedades.h"
#include "grids/SeleccionCampos.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/ConsultasVkd.h"

namespace qz::test {
namespace {

// Stands in for the search dialog: the statement it is asked to list goes to the table.
class BusquedaAnotada : public ComponenteBusqueda {
public:
    // BusquedaAnotada gives no search columns and chooses no value; only the statement passed to
    // MostrarBusqueda goes anywhere.
    void SetCampoClave(const QString&) override {}
    QStringList ColumnasBusqueda() const override { return {}; }
    void MostrarBusqueda(const QString& sentencia, const QStringList*) override { Anota(sentencia); }
    QString ValorElegido() const override { return {}; }
};

// The LIKE search of an entity for the value as typed; `contiene` sets UsaConsultaLIKE.
std::function<void(const QString&)> Busqueda(const char* entidad, bool excluye = false,
                                             const char* contiene = "NO") {
    // Each call stores UsaConsultaLIKE before building the search, so the setting in force is the
    // one this case names. The captured char pointers point to the string literals written in
    // kConstructores.
    return [=](const QString& v) {
        GrabaDfg(QStringLiteral("UsaConsultaLIKE"), QString::fromLatin1(contiene));
        // The typed value goes in through the copy texto; resultado is never read, because the
        // case checks what reaches the table, not what the search returns.
        QString texto = v, resultado;
        SubConsultaLike(QString::fromLatin1(entidad), texto, resultado, 0, excluye, QString());
    };
}

// Properties, key, page size and SQL are all set before LoadQzDBGrid, so the load runs with every
// one of them; the default SQL lists all of T.
std::unique_ptr<QzDbGrid> GrillaLiteralesSQL(const QString& clave, long pagesize,
                                             const QString& sql = QStringLiteral("SELECT * FROM T")) {
    auto g = std::make_unique<QzDbGrid>();
    g->ReadProperties(BolsaPropiedades());
    g->SetPrimaryKey(clave);
    g->SetPagesize(pagesize);
    g->SetSQL(sql);
    g->LoadQzDBGrid();
    return g;
}

// The value typed in the grid's search box, over all pages, for one field.
std::function<void(const QString&)> BuscaEnGrilla(const char* campo) {
    return [=](const QString& v) {
        // Each value meets a fresh grid keyed on ID with pages of 2; the Return key press on the
        // search box runs the search as a user's Enter does.
        auto g = GrillaLiteralesSQL(QStringLiteral("ID"), 2);
        g->CboFiltroCampo->setCurrentIndex(g->CboFiltroCampo->findText(QString::fromLatin1(campo)));
        g->txtBuscar->setText(v);
        QTest::keyClick(g->txtBuscar, Qt::Key_Return);
    };
}

// The names become the test names through the generator below, so they must stay unique and made
// of letters, digits and underscores, as gtest requires.
const Constructor kConstructores[] = {
    {"ConsultaLike_clientes", Busqueda("VT_CLIENTES")},
    {"ConsultaLike_proveedores", Busqueda("VT_PROVEEDORES")},
    {"ConsultaLike_articulos", Busqueda("V_MA_ARTICULOS")},
    {"ConsultaLike_articulos_contiene", Busqueda("V_MA_ARTICULOS", false, "SI")},
    {"ConsultaLike_articulos_sin_suspendidos", Busqueda("V_MA_ARTICULOS", true)},
    {"ConsultaLike_contactos", Busqueda("MA_CONTACTOS")},
    {"ConsultaLike_cuentas", Busqueda("MA_CUENTAS")},
    {"ConsultaLike_calles", Busqueda("VT_MAPINFO_CALLES")},
    {"ConsultaLike_localidades", Busqueda("MAPINFO_LOCALIDADES")},
    {"ConsultaLike_destinatarios", Busqueda("MA_DESTINATARIOS")},
    {"ConsultaLike_email", Busqueda("V_MA_EMAIL")},
    {"ConsultaLike_general", Busqueda("V_TA_TECNICOS")},
    {"QzDbGrid_busca_en_un_campo", BuscaEnGrilla("Nombre"), "Campo seleccionado"},
    {"QzDbGrid_busca_en_todos", BuscaEnGrilla("Todos"), "Campo seleccionado"},
    {"QzDbGrid_busca_una_fecha", BuscaEnGrilla("Fecha"), "Fecha"},
    // The keys of the second page come from the table: a stored value is a value too.
    {"QzDbGrid_pagina_por_claves",
     [](const QString& v) {
         gConexion().EjecutarSQL(QStringLiteral("INSERT INTO T (ID, Codigo, Nombre) VALUES (3, ") +
                                 TextoSQL(v) + QStringLiteral(", 'c')"));
         // The third row makes three rows at pages of 2, so there is a second page for
         // cmdSiguiente_Click to fetch.
         auto g = GrillaLiteralesSQL(QStringLiteral("Codigo"), 2);
         g->cmdSiguiente_Click();
     }},
    {"QzDbGrid_pagina_por_claves_numericas",
     [](const QString& v) {
         gConexion().EjecutarSQL(
             QStringLiteral("CREATE TABLE K (ID FLOAT PRIMARY KEY, Nombre NVARCHAR(9));"
                            "INSERT INTO K VALUES (1, 'a');INSERT INTO K VALUES (2, 'b')"));
         // The value reaches K only as a bound double, never as SQL text; a value that is not a
         // number converts to 0.0 and goes in as key 0.
         gConexion().Conexion()->ExecuteParams(QStringLiteral("INSERT INTO K VALUES (?, 'c')"),
                                               {v.toDouble()});
         auto g = GrillaLiteralesSQL(QStringLiteral("ID"), 2, QStringLiteral("SELECT * FROM K"));
         g->cmdSiguiente_Click();
     }},
    {"SeleccionCampos_lee",
     [](const QString& v) { LeeSeleccionGuardada(gConexion(), ClaveDeSeleccion(v, v, v)); }},
    {"SeleccionCampos_graba",
     [](const QString& v) {
         // The value goes into the key's three parts and, as "v,v", into the stored text too.
         GrabaSeleccionGuardada(gConexion(), ClaveDeSeleccion(v, v, v), v + QLatin1Char(',') + v);
     }},
};

class LiteralesSQL : public ::testing::TestWithParam<Constructor> {
protected:
    LiteralesSQL() {
        gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        // carpeta is a member, so it is already built when the constructor body asks it for a file
        // path.
        gConsultas().ArchivoConsultas = carpeta.File(QStringLiteral("consultas.vkd"));
        CreaConsultasDefault(gConsultas().ArchivoConsultas);
        // The search component is swapped before any case runs, so each statement a search lists
        // goes to BusquedaAnotada.
        SetComponenteBusqueda(std::make_unique<BusquedaAnotada>());
        gConexion().EjecutarSQL(
            QStringLiteral("CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), "
                           "Fecha DATETIME);"
                           "INSERT INTO T VALUES (1, 'a', 'Uno', '2024-01-01');"
                           "INSERT INTO T VALUES (2, 'b', 'Dos', '2024-01-02')"));
    }
    ~LiteralesSQL() override {
        SetComponenteBusqueda(nullptr);
        // Replacing gConsultas with a default ClsConsultas drops the path into carpeta, a folder
        // that is deleted after this destructor body runs.
        gConsultas() = ClsConsultas();
    }

    // Declared before base, carpeta is built first and destroyed last.
    TempFolder carpeta;
    ProgramDbGrabada base;
};

TEST_P(LiteralesSQL, UnValorNoTerminaSuLiteral) {
    // Each instance runs VerificaLiterales on one entry of kConstructores.
    VerificaLiterales(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Grillas, LiteralesSQL, ::testing::ValuesIn(kConstructores),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test

// The field designer's saves killed at each of their statements: a new field
// with its rule, and a changed rule, leave the schema as before or as after,
// never a column without its rule or a rule dropped and none written.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/CorteEnSentencia.h"
#include "common/TempDb.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

const QString kTabla = QStringLiteral("MA_CHOFERES");

QString Regla(const QString& columna, const QString& valor) {
    return TextoTrigger(gConexion(), kTabla, columna, QStringLiteral("int"), QStringLiteral(">"), valor,
                        QStringLiteral("Debe ser positivo"));
}

class CorteDiseno : public ::testing::Test {
protected:
    CorteDiseno() {
        gConexion().EjecutarSQL(QStringLiteral("ALTER TABLE MA_CHOFERES ADD P_Edad int NULL"));
        gConexion().Conexion()->Execute(Regla(QStringLiteral("P_Edad"), QStringLiteral("0")));
    }
    void Recorre() {
        RecorreCortes(db.folder.File(QStringLiteral("TEST.db")), {QStringLiteral("sqlite_master"), kTabla});
    }
    ProgramDb db;
};

TEST_F(CorteDiseno, UnCampoNuevoConSuReglaEsEnteroONada) {
    if (EsHijoDeCorte())
        CorteHijo([] {
            std::optional<CampoSinTerminar> sinTerminar;
            CamposUsuarioAlmacen(gConexion())
                .GrabaCampoNuevo(kTabla, QStringLiteral("P_Hijos"), QStringLiteral("int"),
                                 QStringLiteral("0"), Regla(QStringLiteral("P_Hijos"), QStringLiteral("-1")),
                                 sinTerminar);
        });
    Recorre();
}

TEST_F(CorteDiseno, UnaReglaCambiadaEsEnteraONada) {
    if (EsHijoDeCorte())
        CorteHijo([] {
            CamposUsuarioAlmacen(gConexion())
                .GrabaReglaCampo(kTabla, QStringLiteral("P_Edad"),
                                 Regla(QStringLiteral("P_Edad"), QStringLiteral("17")));
        });
    Recorre();
}

}  // namespace
}  // namespace qz::test

// The script runner killed at each of its statements: its batch takes effect
// whole or not at all.
#include <gtest/gtest.h>

#include "common/CorteEnSentencia.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

class CorteScript : public ::testing::Test {
protected:
    // Members are built before this body runs, so db already exists when the table is created;
    // each run starts from the single row A0 named 'antes', which the batch's UPDATE later
    // rewrites.
    CorteScript() {
        gConexion().EjecutarSQL(QStringLiteral(
            "CREATE TABLE T_ITEMS (Codigo NVARCHAR(10) NOT NULL PRIMARY KEY, Nombre NVARCHAR(40) NOT NULL)"));
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A0', 'antes')"));
    }
    ProgramDb db;
};

TEST_F(CorteScript, UnLoteEsEnteroONada) {
    // One test body plays two roles: in the child, recognised by EsHijoDeCorte, CorteHijo runs the
    // three-statement batch; the parent hands RecorreCortes the database file together with the
    // tables T_ITEMS and AUX_ERR.
    if (EsHijoDeCorte())
        CorteHijo([] {
            bool fallo = false;
            long nativo = 0;
            QString script, texto;
            GActualizarDatoScript(
                {QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A1', 'uno')"),
                 QStringLiteral("UPDATE T_ITEMS SET Nombre = 'cambiado' WHERE Codigo = 'A0'"),
                 QStringLiteral("INSERT INTO T_ITEMS (Codigo, Nombre) VALUES ('A2', 'dos')")},
                fallo, nativo, false, false, script, texto, true);
        });
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                  {QStringLiteral("T_ITEMS"), QStringLiteral("AUX_ERR")});
}

}  // namespace
}  // namespace qz::test

// A file made by an earlier program, opened by this one: once upgraded, the
// equipment form, the daily entry and the incident save into it as into a
// new file, and read back what they stored beside the rows it had.
#include <gtest/gtest.h>

#include "EquiposFixture.h"
#include "common/ArchivoAnterior.h"
#include "common/EntradaDiarioPrueba.h"
#include "incidents/NovedadesAlmacen.h"
#include "incidents/NovedadesGrabacion.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"
#include "worklog/GrabacionDiarios.h"

namespace qz::test {
namespace {

// Makes a database file the way an earlier program left it and runs the current code against it.
// The constructor builds the file, opens it as SQLite, passes it through `PreparaBaseEmbebida`,
// then points the global connection at it with user "ana" and the temporary data folder. The clock
// is pinned for the test and released in the destructor. Each test saves through a normal path
// (equipment form, daily entries, incident script) and checks the stored values with `Valor`.
class ArchivoAnteriorTest : public EquiposTest {
protected:
    ArchivoAnteriorTest() : EquiposTest(false) {
        // A pinned clock keeps saved times independent of the real time.
        SetClock([] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); });
        const QString archivo = carpeta.File(QStringLiteral("ANTERIOR.db"));
        HazArchivoAnterior(archivo);
        auto conn = ado::Connection::OpenSqlite(archivo, false);
        PreparaBaseEmbebida(*conn, false);  // what the start does before anything reads
        // Disconnecting first leaves the global connection pointing only at the old file after
        // `Adjuntar`.
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("ANTERIOR"));
        gConexion().Usuario = QStringLiteral("ana");
        gConexion().CarpetaDatos = carpeta.Path();
    }
    ~ArchivoAnteriorTest() override { SetClock({}); }
    // Values come back trimmed, and "<sin fila>" keeps a missing row apart from an empty value.
    static QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QStringLiteral("<sin fila>") : rs->Fields(0).Text().trimmed();
    }
};

TEST_F(ArchivoAnteriorTest, ElEquipoSeGraba) {
    Carga();
    Llama(QStringLiteral("CMP-100"));
    // CMP-100 comes from the rows the old file already had, so it must load as an existing record.
    ASSERT_FALSE(forma->EsNuevoRegistro());
    EXPECT_EQ(Campo("Descripcion").Text(), "Compresor de tornillo");
    Campo("Modelo").SetText(QStringLiteral("GA 31"));
    forma->GrabaEquipo();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-100'")),
              "GA 31");
    // HsActuales keeps its earlier value of 1200 after only Modelo is changed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-100'")),
              "1200");
}

TEST_F(ArchivoAnteriorTest, ElDiarioSeGraba) {
    EntradaDiario d = EntradaDePrueba(QStringLiteral("2"), QStringLiteral("0"));
    d.Sucursal.Text = QStringLiteral("0001");
    d.Numero.Text = QStringLiteral("00000042");
    d.Cuenta.Text = QStringLiteral("000123");
    d.IdTarea.Text = QStringLiteral("0001");
    EstadoDiarios e;
    ado::RecordsetPtr rs;
    // Both callbacks do nothing, so only the stored rows and `e.HayError` show the result.
    GrabaDiarios(
        e, rs, d, [](const CajaDiario&) {}, [](const QString&, const QString&, int, bool, QString&) {});
    EXPECT_FALSE(e.HayError);
    // The comprobante id matches sucursal 0001 and number 00000042 followed by X; two rows are
    // expected under it.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '000100000042X'")),
        "2");
    // IDDIARIO 1 and 2 are expected to hold 90 minutes each.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MINUTOS FROM V_MV_DIARIOS WHERE IDDIARIO = 2")), "90");
    EXPECT_EQ(Valor(QStringLiteral("SELECT MINUTOS FROM V_MV_DIARIOS WHERE IDDIARIO = 1")), "90");
}

TEST_F(ArchivoAnteriorTest, LaNovedadSeGraba) {
    // `gUsuario` is set before the script because `SentenciaMemo` is built with it.
    gUsuario = QStringLiteral("ana");
    DatosNovedad d;
    d.Fecha = QStringLiteral("14/06/2024");
    d.Hora = QStringLiteral("10:20");
    d.IdTarea = QStringLiteral("0001");
    d.Cuenta = QStringLiteral("000123");
    d.Detalle = QStringLiteral("Pierde aceite");
    d.Inicio = d.Fin = d.Tiempo = QStringLiteral("00:00:00");
    d.Para = QStringLiteral("ana");
    d.Numero = QStringLiteral("1");
    d.CodigoMant = QStringLiteral("CMP-100");
    bool fallo = false;
    long nativo = 0;
    QString script, texto;
    // The incident statement and the memo statement run as one script; on failure `fallo` is set
    // and `texto` is printed with the assertion.
    GActualizarDatoScript({QString(), NovedadesAlmacen(gConexion()).SentenciaNovedad(d, false, QString()),
                           SentenciaMemo(gConexion(), gUsuario, d.Para, d.Prioridad, d.Detalle)},
                          fallo, nativo, false, false, script, texto, true);
    EXPECT_FALSE(fallo) << texto.toStdString();
    // Reading CODIGOMANT by account shows that the row was stored with the equipment code beside
    // the old file's columns.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGOMANT FROM MV_AGENDANOVEDADES WHERE CUENTA = '000123'")),
              "CMP-100");
}

}  // namespace
}  // namespace qz::test

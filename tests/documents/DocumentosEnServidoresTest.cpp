// The numbering of a document and its stock posting on each server, as its
// driver receives them: the driver is qz_odbc_eco playing SQL Server or
// Oracle, in a child process, and refuses what that engine refuses. The echo
// holds no rows (no book, no type, no article), so each save is walked at the
// level of its store calls: its statements are the ones the program builds,
// collected first on the test's own file, and then sent to the echo as the
// save sends them, with the reads it makes on the server, in the driver's
// transaction. What the engine still refuses is the statements the save writes
// in SQL Server's own dialect (the root README lists them for Oracle).
#include "ActualizaStockFixture.h"
#include "common/ControladorEco.h"
#include "common/TextoLegible.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/NumeracionAlmacen.h"
#include "documents/SolicitudPosteoStock.h"
#include "documents/ast.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    // What the engine refuses of each save, and of which statement.
    QStringList numeracion, posteo;
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

// A delivery note of the grid's articles posted at once.
SolicitudPosteoStock Solicitud(decltype(SolicitudPosteoStock::grilla) grilla) {
    SolicitudPosteoStock solicitud;
    solicitud.grilla = grilla;
    solicitud.TC = "RM";
    solicitud.SucNroLetra = "000100000042X";
    solicitud.IdComplemento = "0";
    solicitud.Fecha = "15/03/2024";
    solicitud.IdDeposito = "1";
    solicitud.IdMotivoStock = "3";
    solicitud.GeneraSentenciaSQL = true;
    return solicitud;
}

// The posting as the echo receives it: the type and the last sequence read,
// then each movement row, inside the posting's transaction, each refused
// step passed over; raises when its commit is refused.
void PosteaEnElServidor(const SolicitudPosteoStock& solicitud, const QString& sentencias) {
    MovimientosStockAlmacen almacen(gConexion());
    ado::TransactionGuard posteo(*gConexion().Conexion());
    PasaSiRechaza([&] { almacen.EsTipoDeCompras(solicitud.TC); });
    PasaSiRechaza([&] { almacen.MaximaSecuenciaStock(solicitud.TC, solicitud.SucNroLetra); });
    for (const QString& movimiento : sentencias.split(QChar(13), Qt::SkipEmptyParts))
        if (!movimiento.trimmed().isEmpty())
            PasaSiRechaza([&] { EjecutaLeyendoError(gConexion(), movimiento + QStringLiteral("\r\n ")); });
    posteo.Commit();
}

class DocumentosEnServidores : public ActualizaStockTest, public ::testing::WithParamInterface<Servidor> {};

// A purchase invoice's number 8 recorded in its book as the document's save
// does: the book read, then the book's last number and the control row run
// in the save's script, inside the save's transaction.
TEST_P(DocumentosEnServidores, TheNumberingRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (!EsHijoEco()) {
        EXPECT_EQ(RechazosDelGuardado(s.motor), s.numeracion.join(QLatin1Char('\n')).toStdString());
        return;
    }
    Guarda({.codigo = "FC", .ultimo = "7"});
    QString tc = QStringLiteral("FC"), sistema = QStringLiteral("STOCK"), sucursal = QStringLiteral("0001"),
            numero = QStringLiteral("8"), letra = QStringLiteral("A"), sentencia;
    bool solo = true, forzar = true, omitir = false;
    ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, solo, sentencia, forzar,
                                        omitir);
    ASSERT_TRUE(sentencia.contains(QLatin1String("V_MV_CTROL_CPTE"))) << sentencia.toStdString();
    ConectaEco(s.driver);
    ado::TransactionGuard guardado(*gConexion().Conexion());
    PasaSiRechaza([&] {
        ado::RecordsetPtr libro;
        NumeracionAlmacen(gConexion()).AbreLibroEditable(QStringLiteral("  FC"), ast::TalonarioEnUso, libro);
    });
    bool fallo = false;
    long nativo = 0;
    QString script, texto;
    GActualizarDatoScript({QString(), sentencia}, fallo, nativo, false, false, script, texto, false);
    guardado.Commit();
}

// A delivery note of two articles posted at once: the type and the last
// sequence read, then each movement row, inside the posting's transaction.
TEST_P(DocumentosEnServidores, TheStockPostingRunsInTheDriversTransaction) {
    const Servidor& s = GetParam();
    if (!EsHijoEco()) {
        EXPECT_EQ(RechazosDelGuardado(s.motor), s.posteo.join(QLatin1Char('\n')).toStdString());
        return;
    }
    Fila("A", "1");
    Fila("B", "2");
    const SolicitudPosteoStock solicitud = Solicitud(grilla);
    const ResultadoPosteoStock r = cptes->PosteaStock(solicitud);
    ASSERT_FALSE(r.fallido) << r.motivoFalla.toStdString();
    ASSERT_EQ(r.movimientos, 2);
    ConectaEco(s.driver);
    PosteaEnElServidor(solicitud, r.sentencias);
}

// SQL Server undoes the posting's transaction by itself at a chosen statement
// (the deadlock victim): the server stores nothing of the posting, whose
// commit is refused saying so, and the next posting stores it whole, once.
class PosteoDeshecho : public ActualizaStockTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PosteoDeshecho, TheServerStoresThePostingWholeOrNothing) {
    if (!EsHijoEco()) {
        DriversEco drivers;
        drivers.victima = QString::fromLatin1(GetParam());
        GuardadoEnteroONada(drivers);
        return;
    }
    Fila("A", "1");
    Fila("B", "2");
    const SolicitudPosteoStock solicitud = Solicitud(grilla);
    const ResultadoPosteoStock r = cptes->PosteaStock(solicitud);
    ASSERT_EQ(r.movimientos, 2);
    ConectaEco("FreeTDS");
    if (HayVictima()) {
        try {
            PosteaEnElServidor(solicitud, r.sentencias);
            ADD_FAILURE() << "the posting the server undid was committed";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description.contains(QStringLiteral("no se grabó nada")))
                << e.Description.toStdString();
        }
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    } else {
        PosteaEnElServidor(solicitud, r.sentencias);
    }
    PosteaEnElServidor(solicitud, r.sentencias);
}

INSTANTIATE_TEST_SUITE_P(Victimas, PosteoDeshecho,
                         ::testing::Values("SELECT MAX(SECUENCIA)", "INSERT INTO V_MV_STOCK"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "Lectura" : "Movimiento");
                         });

INSTANTIATE_TEST_SUITE_P(
    Servidores, DocumentosEnServidores,
    ::testing::Values(
        Servidor{"SqlServer", "FreeTDS", "sqlserver", {}, {}},
        Servidor{
            "Oracle",
            "Oracle",
            "oracle",
            {QStringLiteral("Oracle no conoce NOLOCK <- SELECT * FROM V_TA_CPTE  with("),
             QStringLiteral("Oracle no toma varias sentencias en un texto <- UPDATE V_TA_CPTE SET A_ULTIMO_"),
             QStringLiteral("Oracle no conoce TOP <- select  top 1 * from AUX_ERR")},
            {}}),
    [](const ::testing::TestParamInfo<Servidor>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace qz::test

// The incident window whose save's commit the embedded engine refuses: by a
// deferred foreign key (a rule of the test's own on the entry), where the
// engine keeps the transaction, and by a full disk (a small tmpfs of the
// test's own), where it lets it go. Whatever the user answers, what the
// window says is what the file holds, read back by a connection of its own:
// a retry once the cause is gone stores the save whole, once, and clears the
// window as stored; any other way leaves the entry on the window, nothing
// stored, and the next F2 once the cause is gone stores it whole, once.
#include "PruebaNovedades.h"
#include "common/DiscoChico.h"
#include "common/Teclado.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

class CommitRechazado : public PruebaNovedades {
protected:
    QString Archivo() const { return archivo_; }
    // The program's connection, now on `archivo`, a copy of the demo file.
    void ConectaEn(const QString& archivo) {
        archivo_ = archivo;
        auto conn = CopiaBaseDelPrograma(archivo, true);
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        gConexion().Usuario = QStringLiteral("tester");
    }
    int EnElArchivo(const QString& sql) { return EnArchivo(archivo_, sql); }
    void Cuenta() {
        novedades_ = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"));
        memos_ = EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS"));
        horas_ = EnElArchivo(kHoras);
    }
    // Whether the file holds the whole save once (or nothing of it).
    void Guardada(bool entera) {
        const int n = entera ? 1 : 0;
        EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = "
                                             "'Detalle guardado'")),
                  n);
        EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = "
                                             "'Volver a medir'")),
                  n);
        EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")), novedades_ + 2 * n);
        EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM MV_MEMOS")), memos_ + 2 * n);
        EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM CalendarEvents")), n);
        EXPECT_EQ(EnElArchivo(kHoras), entera ? 250 : horas_);
        // What the window says is what the file holds.
        EXPECT_EQ(Campo("Detalle").Text(), entera ? "" : "Detalle guardado");
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
        EXPECT_FALSE(gConexion().Conexion()->backend().InTransaction());
    }

    const QString kHoras =
        QStringLiteral("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'");
    QString archivo_;
    int novedades_ = 0, memos_ = 0, horas_ = 0;
};

// ---- a deferred key: the engine keeps the transaction ----

struct Respuestas {
    const char* nombre;
    // The answers to the refused commit's boxes, in order; whether the key's
    // row is written before the answer (the cause gone, on the program's own
    // connection, inside the save's transaction).
    std::vector<std::pair<int, bool>> cajas;
    bool guardada;
};

void PrintTo(const Respuestas& r, std::ostream* os) {
    *os << r.nombre;
}

class ClaveDiferidaNovedad : public CommitRechazado, public ::testing::WithParamInterface<Respuestas> {};

TEST_P(ClaveDiferidaNovedad, WhatTheWindowSaysIsWhatTheFileHolds) {
    const Respuestas& r = GetParam();
    ConectaEn(db.folder.File(QStringLiteral("CLAVE.db")));
    ado::Connection& c = *gConexion().Conexion();
    // Not rewritten: the deferred key is SQLite's own.
    c.ExecuteParams(QStringLiteral("CREATE TABLE Padres (Id INT NOT NULL PRIMARY KEY)"), {});
    c.ExecuteParams(QStringLiteral("CREATE TABLE Pendientes (Ref INT REFERENCES Padres (Id) DEFERRABLE "
                                   "INITIALLY DEFERRED)"),
                    {});
    c.ExecuteParams(QStringLiteral("CREATE TRIGGER Pendiente AFTER INSERT ON MV_AGENDANOVEDADES BEGIN "
                                   "INSERT INTO Pendientes (Ref) VALUES (7); END"),
                    {});
    Cuenta();
    EscribeEntradaCompleta();
    const auto escribePadre = [] {
        gConexion().Conexion()->Execute(QStringLiteral("INSERT INTO Padres (Id) VALUES (7)"));
    };
    for (const auto& [respuesta, sinCausa] : r.cajas)
        dialogos->ExpectMsgBox(respuesta, QStringLiteral("FOREIGN KEY"),
                               sinCausa ? std::function<void()>(escribePadre) : std::function<void()>());
    Pulsa(Qt::Key_F2);
    EXPECT_TRUE(dialogos->AllAnswered());
    Guardada(r.guardada);
    EXPECT_EQ(EnElArchivo(QStringLiteral("SELECT COUNT(*) FROM Pendientes")), r.guardada ? 2 : 0);
    if (r.guardada) return;

    escribePadre();
    Campo("Detalle").SetFocus();
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(dialogos->Shown().size(), r.cajas.size());
    Guardada(true);
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, ClaveDiferidaNovedad,
    ::testing::Values(Respuestas{"ReintentarSinLaCausa", {{vbRetry, true}}, true},
                      Respuestas{"ReintentarConLaCausaYAnular", {{vbRetry, false}, {vbAbort, false}}, false},
                      Respuestas{"Anular", {{vbAbort, false}}, false},
                      Respuestas{"Omitir", {{vbIgnore, false}}, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- a full disk: the engine lets the transaction go ----

// The box says nothing was stored and offers nothing to try again: the
// window keeps the entry, the file holds nothing of it, and once space is
// freed the next F2 stores it whole, once.
TEST_F(CommitRechazado, ADiskFullAtTheCommitStoresNothingAndTheNextF2StoresItWhole) {
    DiscoChico disco(16);
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    ConectaEn(disco.File(QStringLiteral("TEST.db")));
    Cuenta();
    EscribeEntradaCompleta();
    disco.Llena();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("No queda lugar"));
    Pulsa(Qt::Key_F2);
    EXPECT_TRUE(dialogos->AllAnswered());
    disco.Libera();
    Guardada(false);

    Campo("Detalle").SetFocus();
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    Guardada(true);
}

}  // namespace
}  // namespace qz::test

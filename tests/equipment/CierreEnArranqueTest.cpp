// A close asked for while the equipment master starts (Alt+F4 held): the
// program starts as main starts it, in a child process on a fresh demo
// database with an equipment to show, and from a given pass of its event loop
// on every pass closes the window in front; the process ends by itself with
// code 0, whatever pass the close arrives at (while the task list loads under
// its progress window, among others).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdlib>

#include "common/RespuestaSinPersona.h"
#include "common/TempDb.h"
#include "equipment/ArranqueEquipos.h"
#include "platform/controls/ImpresoraQPrinter.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/ArranquePrograma.h"

namespace qz::test {
namespace {

constexpr char kDesdePasada[] = "QZ_CIERRE_DESDE_PASADA";

// Counts the passes of the event loop (a zero timer armed by any event fires
// once per pass); from the `desde`-th on, each pass closes the window in
// front, as a close request of the window system arrives between events.
class CierreSostenido : public QObject {
public:
    // 0: no pass closes (the close comes to the window at rest).
    explicit CierreSostenido(long desde) : desde_(desde) {}

    static void Cierra() {
        if (QWidget* ventana = EnFrente()) ventana->close();
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (pendiente_ || desde_ == 0) return false;
        pendiente_ = true;
        QTimer::singleShot(0, this, [this] {
            pendiente_ = false;
            if (++pasadas_ >= desde_) Cierra();
        });
        return false;
    }

private:
    // The active window that takes the keyboard, else one shown that does: a
    // window shown without activation (the progress window) gets no keys, even
    // where the platform activates every window shown.
    static QWidget* EnFrente() {
        const auto tomaTeclado = [](const QWidget* w) {
            return w && w->isVisible() && !w->testAttribute(Qt::WA_ShowWithoutActivating);
        };
        if (QWidget* activa = QApplication::activeWindow(); tomaTeclado(activa)) return activa;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (tomaTeclado(w)) return w;
        return nullptr;
    }

    long desde_;
    long pasadas_ = 0;
    bool pendiente_ = false;
};

// The child: the program's start as main makes it, nobody at the screen.
[[noreturn]] void ArrancaYCierra(long desde) {
    SetDialogService(std::make_unique<RespuestaSinPersona>(vbCancel));
    SetPrinter(std::make_unique<ImpresoraQPrinter>());
    gConexion().Desconectar();
    qApp->installEventFilter(new CierreSostenido(desde));
    // A start that never sees the close is a failure of its own.
    QTimer::singleShot(60000, [] { std::_Exit(3); });
    ArranquePrograma programa(FormularioEquipos());
    const int arranque = programa.Arranca(QStringLiteral(
        "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=CMP-001; @Caja=1;"));
    if (arranque != 0) std::_Exit(4);
    // The window at rest, once the start is over, is closed too: a pass the
    // start never reaches meets it there. Armed only now, as a slow machine
    // may still be starting after any fixed delay.
    auto* enReposo = new QTimer(qApp);
    QObject::connect(enReposo, &QTimer::timeout, [] { CierreSostenido::Cierra(); });
    enReposo->start(500);
    QApplication::exec();
    std::_Exit(5);  // the close ends the process itself
}

class CierreEnArranqueTest : public ::testing::TestWithParam<long> {};

TEST_P(CierreEnArranqueTest, EndsTheProcessWithCodeZero) {
    if (qEnvironmentVariableIsSet(kDesdePasada)) ArrancaYCierra(qEnvironmentVariable(kDesdePasada).toLong());
    TempFolder datos;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kDesdePasada), QString::number(GetParam()));
    entorno.insert(QStringLiteral("QZ_DATA_DIR"), datos.Path());
    entorno.insert(QStringLiteral("TEMP"), datos.Path());
    // The child runs this one case whatever shard the parent was given.
    entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // What a process ended in the middle of its event loop still holds is the system's to free.
    entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                   entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    QProcess hijo;
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.setStandardOutputFile(QProcess::nullDevice());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + QString::fromUtf8(info->test_suite_name()) +
                QLatin1Char('.') + QString::fromUtf8(info->name())});
    ASSERT_TRUE(hijo.waitForFinished(120000));
    EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit) << "a signal ended it";
    EXPECT_EQ(hijo.exitCode(), 0);
}

// From the first pass (the load of the window) through the task list's loads
// under their progress window; 0 the window at rest.
INSTANTIATE_TEST_SUITE_P(Pasadas, CierreEnArranqueTest,
                         ::testing::Values(1L, 2L, 4L, 6L, 7L, 9L, 11L, 13L, 15L, 0L));

}  // namespace
}  // namespace qz::test

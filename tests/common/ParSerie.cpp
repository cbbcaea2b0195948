/*
 * Starts socat to link two pseudo-terminals, waits for both links to appear and opens the peer end
 * for reading without blocking. Any failure is kept in error_ and leaves lector_ at -1, so Listo
 * is false and every read returns nothing. Reads poll until their deadline or until what arrived
 * ends with the awaited bytes. The destructor closes the reader and stops socat, first with
 * SIGTERM, then with SIGKILL.
 */
#include "common/ParSerie.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace qz::test {

namespace {
constexpr int kEsperaArranqueMs = 5000;
constexpr int kEsperaFinMs = 3000;
}  // namespace

ParSerie::ParSerie(const QString& extremo) {
    const QString peer = extremo + QStringLiteral("-peer");
    socat_.setProgram(QStringLiteral("socat"));
    socat_.setArguments(
        {QStringLiteral("pty,raw,echo=0,link=") + extremo, QStringLiteral("pty,raw,echo=0,link=") + peer});
    // socat's own errors go to the test's error output.
    socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_.start();
    if (!socat_.waitForStarted(kEsperaArranqueMs)) {
        error_ = QStringLiteral("socat did not start: ") + socat_.errorString();
        return;
    }
    pid_ = socat_.processId();
    const QDeadlineTimer plazo(kEsperaArranqueMs);
    // A running socat need not have made its links yet; this checks every 10 ms until both exist,
    // socat exits, or five seconds pass.
    while (!(QFileInfo::exists(extremo) && QFileInfo::exists(peer))) {
        if (plazo.hasExpired() || socat_.state() != QProcess::Running) {
            error_ = QStringLiteral("socat made no pseudo-terminals");
            return;
        }
        QThread::msleep(10);
    }
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; O_NONBLOCK keeps
    // read from waiting.
    lector_ = ::open(peer.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (lector_ < 0) error_ = QStringLiteral("the reader's end does not open");
}

ParSerie::~ParSerie() {
    if (lector_ >= 0) ::close(lector_);
    // SIGTERM and three seconds' wait; if socat is still there, SIGKILL and three more.
    if (pid_ > 0 && socat_.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(pid_), SIGTERM);
        if (!socat_.waitForFinished(kEsperaFinMs)) {
            ::kill(static_cast<pid_t>(pid_), SIGKILL);
            socat_.waitForFinished(kEsperaFinMs);
        }
    }
}

QByteArray ParSerie::LeeHasta(const QByteArray& fin, int esperaMs) {
    return Lee(fin, esperaMs);
}

QByteArray ParSerie::LeeDurante(int esperaMs) {
    return Lee(QByteArray(), esperaMs);
}

QByteArray ParSerie::Lee(const QByteArray& fin, int esperaMs) {
    QByteArray recibido;
    if (lector_ < 0) return recibido;
    const QDeadlineTimer plazo(esperaMs);
    while (!plazo.hasExpired()) {
        // Checked before each read, so bytes after `fin` that came in the same read are returned
        // too; an empty `fin` reads for the whole wait.
        if (!fin.isEmpty() && recibido.endsWith(fin)) break;
        pollfd p{lector_, POLLIN, 0};
        // At least 1 ms, so a deadline about to expire never gives a zero-timeout poll.
        const int listo = ::poll(&p, 1, static_cast<int>(std::max<qint64>(1, plazo.remainingTime())));
        if (listo <= 0) continue;
        char buffer[4096];
        // An empty or failed read sleeps 5 ms, so a descriptor that keeps reporting ready without
        // data does not spin.
        const ssize_t n = ::read(lector_, buffer, sizeof buffer);
        if (n > 0)
            recibido.append(buffer, static_cast<qsizetype>(n));
        else
            QThread::msleep(5);
    }
    return recibido;
}

}  // namespace qz::test

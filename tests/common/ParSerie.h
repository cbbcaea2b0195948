#pragma once
// A pair of linked pseudo-terminals made by socat: what the program writes to
// one end is read raw at the other, as a serial printer would receive it.
// socat is a required tool of the tests; when it cannot start the test fails.
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace qz::test {

class ParSerie {
public:
    // Links `extremo` (the program's end) and `extremo` + "-peer" (the reader's end).
    explicit ParSerie(const QString& extremo);
    ~ParSerie();
    ParSerie(const ParSerie&) = delete;
    ParSerie& operator=(const ParSerie&) = delete;

    // Whether both ends exist and the reader's end is open.
    bool Listo() const { return lector_ >= 0; }
    QString Error() const { return error_; }
    // Everything received until `fin` arrives or `esperaMs` passes.
    QByteArray LeeHasta(const QByteArray& fin, int esperaMs = 5000);
    // Everything that arrives within `esperaMs`.
    QByteArray LeeDurante(int esperaMs);

private:
    QByteArray Lee(const QByteArray& fin, int esperaMs);

    QProcess socat_;
    qint64 pid_ = 0;
    int lector_ = -1;
    QString error_;
};

}  // namespace qz::test

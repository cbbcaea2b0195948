#pragma once
// Another station saving on the embedded database file: a child process (the
// test program started again, which runs no test) opens the file, begins a
// write transaction, runs one statement in it and keeps the file's write lock
// until the test lets it go; then it commits. By itself it lets go only after
// 30 seconds, so the test can tell that what it saw came while the lock was
// still held. Also, the wait cursor as the user sees it during a lock wait.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qz::test {

class ScriptedDialogs;

// In the test programs' main: true in such a child, which then runs only
// SostieneBloqueo and ends with its result.
bool EsBloqueoAjeno();
int SostieneBloqueo();

class BloqueoAjeno {
public:
    // Returns once the child holds the lock, `sentencia` run and not committed.
    BloqueoAjeno(const QString& archivo, const QString& sentencia);
    ~BloqueoAjeno();
    BloqueoAjeno(const BloqueoAjeno&) = delete;
    BloqueoAjeno& operator=(const BloqueoAjeno&) = delete;

    // The child still holds the lock: not asked to let go, and its own 30
    // seconds not run out.
    bool Sostiene() const;
    // Asks the child to commit and returns once it has (and ended).
    void Suelta();
    // How the child let go: "pedido" (when asked), "plazo" (its 30 seconds ran
    // out), "falló: ..." ; empty while it holds.
    QString ComoSolto() const;

private:
    QTemporaryDir carpeta_;
    QProcess hijo_;
};

// For its lifetime, the program's wait cursor is the data layer's lock-wait
// notice, and each notice is noted with the cursor it left: "reloj" (the
// wait cursor shows) or "normal".
class PunterosDeEspera {
public:
    PunterosDeEspera();
    ~PunterosDeEspera();
    PunterosDeEspera(const PunterosDeEspera&) = delete;
    PunterosDeEspera& operator=(const PunterosDeEspera&) = delete;
    // The notices since the last call, as "espera: reloj", "fin: normal".
    QStringList Nuevos();
};

// The lock's box, answered `boton`: it must come while `otra` still holds
// the lock, once the wait cursor has come and gone; answered "Reintentar",
// the other station commits before the save runs again.
void EsperaCajaDeBloqueo(ScriptedDialogs& dialogos, int boton, BloqueoAjeno& otra,
                         PunterosDeEspera& punteros);

}  // namespace qz::test

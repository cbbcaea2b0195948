#pragma once
// Stations and other programs on one embedded file, each in a child process
// of its own that does one step at a time when told (common/ProcesoAMando.h),
// and the file's history they start from: what the tests of a copy put over
// the open file and of the watch's cost to ordinary work share.
#include <sys/types.h>
#include <QByteArray>
#include <QString>

#include "common/ProcesoAMando.h"
#include "platform/data/Ado.h"

struct sqlite3;

namespace qz::test {

// What a step answers (nothing: the child was killed).
constexpr char kHecho = 'o', kRechazada = 'r', kFallo = 'f', kMuerto = 0;

// Rows a step adds: one save, many (far below the automatic checkpoint), and
// enough for the automatic checkpoint to run and the log to begin anew.
constexpr int kMuchas = 40;
constexpr int kHastaElCheckpoint = 700;
// Rows of 3000 bytes one statement adds: more than the engine's page cache
// holds at its default size, so the engine writes pages into the log before
// the save commits.
constexpr int kDeUnaVez = 700;

// What the parent expects of a step.
char Esperado(char paso);
// The rows a step adds.
int FilasDe(char paso);

// A station: the program's own connection. Rows it adds are numbered from `primera`.
//   a open   g one save   m many saves   M saves past the automatic checkpoint
//   L one save of many rows in one statement, past the page cache
//   K the page cache made large enough to hold that save
//   u one row changed in place   b a save begun (a row added, not committed)   C that save committed
//   k F R T  checkpoint PASSIVE, FULL, RESTART, TRUNCATE   v VACUUM
//   s schema changed   c close   X killed (SIGKILL) with its connection open
// A step refused for a file no longer the one opened answers kRechazada.
class Estacion {
public:
    Estacion(const QString& archivo, int primera);
    char Pide(char orden) { return proceso_.Pide(orden); }
    bool Termina() { return proceso_.Termina(); }

private:
    char Atiende(char orden);
    char Graba(int filas, const QString& valor);

    QString archivo_;
    int siguiente_;
    ado::ConnectionPtr conn_;
    ProcesoAMando proceso_;
};

// Another program on the file: the engine's C API alone, its own automatic
// checkpoint on, as the sqlite3 shell uses it, waiting 5 seconds for a lock.
// Its orders as a station's ('F', 'R' and 'T' answer kHecho only for a
// checkpoint that ran whole), and b: a backup of the file read into another
// file; e: from now on it waits 8 seconds for a lock, as a backup script may;
// x: from now on it holds the file in exclusive mode (PRAGMA locking_mode),
// every other program shut out from its first read or write to its close.
// Manda and Respuesta let the parent go on while a step waits.
class OtroPrograma {
public:
    OtroPrograma(const QString& archivo, int primera);
    char Pide(char orden) { return proceso_.Pide(orden); }
    bool Manda(char orden) { return proceso_.Manda(orden); }
    char Respuesta() { return proceso_.Respuesta(); }
    pid_t Pid() const { return proceso_.Pid(); }
    bool Termina() { return proceso_.Termina(); }

private:
    bool Ejecuta(const QByteArray& sql);
    char Atiende(char orden);
    char Checkpoint(const char* modo);
    char Graba(int filas, const char* valor);
    bool Respalda();

    QByteArray archivo_;
    int siguiente_;
    sqlite3* db_ = nullptr;
    ProcesoAMando proceso_;
};

int Cuenta(ado::Connection& conn, const QString& donde);

// Two stations saving at once, `vueltas` rows each, one a commit. The other
// station, in a child process of its own (its pid): rows of 5000 bytes
// numbered from 0, each followed by a passive checkpoint when
// `conCheckpoints`; it ends with 0 when every save went through.
pid_t OtraEstacionGraba(const QString& archivo, int vueltas, bool conCheckpoints);
// This one, on `conn`: small rows numbered -1, -2, ...; the saves refused,
// each a failure of the test.
int GrabacionesRechazadas(ado::Connection& conn, int vueltas);

// The file's history: a copy taken with every program closed (rows 1 to 3),
// then saves that grew the file, folded into it at the last close: the copy
// is an earlier state of the file, as yesterday's copy is.
QByteArray PreparaConCopia(const QString& archivo);

// The copy with the file's change counter as it is now: a copy the counter
// alone does not tell from the file (as one made after the last change to
// the file's first page that a station saw).
QByteArray ConElContadorDe(QByteArray copia, const QByteArray& archivo);

// Written over the file in place, as cp does.
void PoneEncima(const QString& archivo, const QByteArray& copia);

// The road back, every program closed: the copy whole, its log and index
// (the old file's) deleted; then the copy opens as it was copied.
void EsperaLaCopiaEntera(const QString& archivo, const QByteArray& copia);

}  // namespace qz::test

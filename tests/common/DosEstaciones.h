#pragma once
// Two stations on one embedded database file: the test program starts itself
// twice for one test (its gtest filter); each child is a station with its own
// connection to the file the parent made, and both begin their work together.
// The parent waits for both and reads what each reported: the boxes it was
// shown, how it answered them, and the lines it wrote.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace qz::test {

// True in a station: the test body then only calls Estacion.
bool EsEstacion();

// In a station: points gConexion at the shared file, with a dialog service
// that records every box and answers the lock time-out (the file held by the
// other station past the wait) with "Reintentar", a row changed by another
// user with "Anular" (or OK), any other box with its first button; waits for
// the other station, runs `trabajo` with its number (1 or 2) and ends the
// process.
[[noreturn]] void Estacion(const std::function<void(int numero)>& trabajo);

// In a station: a line for the parent.
void Informa(const QString& linea);

// In a station: tells the other station that its step `paso` is done.
void Avisa(const QString& paso);
// In a station: waits for the other station's Avisa of `paso` (two minutes at
// most); false when it never came.
bool EsperaAviso(const QString& paso);

// In a station: the texts of the boxes shown since the last call.
QStringList CajasNuevas();

bool EsEsperaAgotada(const QString& caja);  // the lock time-out's message
bool EsFilaCambiada(const QString& caja);   // a row changed by another user meanwhile

struct InformeEstacion {
    bool termino = false;  // ended by itself, in time
    QStringList cajas;     // every box shown, in order
    QStringList lineas;    // what the station reported
};

// In the parent: `archivo` is a closed database file; runs both stations on
// it at once and waits for both.
std::array<InformeEstacion, 2> CorreDosEstaciones(const QString& archivo);

// In the parent: both stations ended by themselves and reported no failed
// step (a line with "falló"); each one that did not is a test failure.
bool TerminaronSinFalla(const std::array<InformeEstacion, 2>& informes);

// In the parent: the lines of a station that showed a record another station
// then changed: `mostrado`, two saves over it each met by one row-changed
// box, `deNuevo` once the record is called up again, and `llamado`, its save
// with no box.
void EsperaDosFilasCambiadas(const QStringList& lineas, const QString& mostrado, const QString& deNuevo,
                             const QString& llamado);

}  // namespace qz::test

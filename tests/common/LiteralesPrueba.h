#pragma once
// The literal table: every builder of SQL text is fed values that would end a
// literal pasted in carelessly ("O'Neil", "x' OR '1'='1") or that are no
// finite number ("inf", "nan", "1e999", ""). Each value must stay inside one
// literal of every statement built from it, or be refused (error 13; error 6
// where a code must fit a whole number) before the statement is sent.
//
// A value stays inside its literal when the statements it gives have the same
// shape (their tokens with every literal's content left out) as those of its
// twin, the same value with each apostrophe turned into a letter, and when no
// statement holds a bare non-finite number.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/TempDb.h"
#include "platform/data/Ado.h"

namespace qz::test {

const QStringList& ValoresHostiles();

// One place of the program that builds SQL text from a value.
struct Constructor {
    const char* nombre;
    std::function<void(const QString& valor)> construye;
    // Part of the text of a box the builder shows by design; any other box
    // but a refusal fails the table.
    const char* aviso = nullptr;
};

// Builders that hand their statement back instead of sending it pass it here.
void Anota(const QString& sentencia);

// A connection over the SQLite file at `ruta` whose every statement, as it
// reaches the engine, is recorded for the literal table. `motor` is the engine
// it reports ("SQLite" rewrites T-SQL first; a server name sends it as built).
ado::ConnectionPtr ConexionGrabada(const QString& ruta, const QString& motor = QStringLiteral("SQLite"));

// The SQLite file at `ruta` behind gConexion, recorded. Every run of the table
// starts from the file as it was when the table began, so that what one run
// wrote cannot change the path of the next.
class BaseGrabada {
public:
    explicit BaseGrabada(QString ruta);
    ~BaseGrabada();
    BaseGrabada(const BaseGrabada&) = delete;
    BaseGrabada& operator=(const BaseGrabada&) = delete;

    void Guarda();    // the file as it is now becomes the start of every run
    void Restaura();  // back to the saved file, on a fresh recorded connection

private:
    void Conecta();
    QString ruta_;
};

// The program's database (demo rows on request) behind gConexion, recorded.
struct ProgramDbGrabada {
    explicit ProgramDbGrabada(bool demo = false);
    ProgramDb db;
    BaseGrabada grabada;
};

// Runs the builder with every hostile value and its twin and fails the test
// where a value leaves its literal.
void VerificaLiterales(const Constructor& constructor);

}  // namespace qz::test

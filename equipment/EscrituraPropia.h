#pragma once
// The program's own writes into the row of the equipment the form shows (an
// incident's counters, the scheduler's recording when an order is closed or a
// daily entry is saved, the oil type's programme, the customer and last-visit
// completions): which columns each writes, and which of them the form then
// takes as read, so that its save does not take the program's own change for
// another user's. No widgets and no SQL: the form reads the row through
// EquiposAlmacen just before the action and just after it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "maintenance/V_MA_MANT.h"

namespace qz {

// The columns each road writes that the form's save writes too.
QStringList ColumnasContadoresNovedad();  // the incident window's eight counters
QStringList ColumnasProgramador();        // the scheduler's hours, last and next maintenance
QStringList ColumnasProgramaAceite();     // the programme the oil type offers
QStringList ColumnasCompletaCliente();
QStringList ColumnasCompletaUltimaVisita();

// The columns an action may write, with their types: as the form read them,
// as stored just before the action, and as their boxes showed them then.
struct AntesDeEscribir {
    QStringList columnas;
    std::vector<int> tipos;
    std::vector<QVariant> leidos, guardados;
    QStringList cajas;
};

// Whether the box of column `i` showed what the form read there (the user
// had not typed over it); false for a column not read or with no box.
bool CajaComoLeida(const AntesDeEscribir& antes, qsizetype i);

// A column the form takes as read after the action, with its stored value;
// `enCaja` when its box is to show it (the user had not typed over the box).
struct ColumnaTomada {
    QString columna;
    QVariant valor;
    bool enCaja = false;
};

// For an action that tells what it left in the row: whether `valor`, stored
// now in `columna`, is it.
using DejadoPorLaAccion = std::function<bool(const QString& columna, const QVariant& valor)>;

// The columns to take, given the row as stored after the action (`despues`,
// one value per column). A column is taken when it changed and still held what
// the form read as the action began: another station's change before the
// action stays unread, for the save to refuse. With `dejado`, only a value the
// action says it left is taken: a change after the action's own is another's.
std::vector<ColumnaTomada> ColumnasTomadas(const AntesDeEscribir& antes, const std::vector<QVariant>& despues,
                                           const DejadoPorLaAccion& dejado = {});

// While it lives, what the scheduler's recordings leave in one equipment: the
// columns each stored, read by `lee` inside the recording's transaction, where
// no other station's change can come between. A recording of another
// equipment, or none, leaves nothing here.
class DejadoPorElProgramador {
public:
    using Lee = std::function<std::optional<std::vector<QVariant>>(const QStringList& columnas)>;
    DejadoPorElProgramador(QString codigo, Lee lee);
    // Whether `valor`, stored now in `columna`, is what a recording left there.
    bool Dejado(const QString& columna, const QVariant& valor) const;

private:
    void Registrado(const QString& codigo, const QStringList& columnas);

    QString codigo_;
    Lee lee_;
    QHash<QString, QVariant> valores_;  // by column, in upper case
    EscuchaRegistros escucha_;
};

}  // namespace qz

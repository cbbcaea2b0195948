#pragma once
// Storage of the daily entries (V_MV_DIARIOS, and VT_MV_DIARIOS_DESCRIP for
// the histories): the entries of an order as the entry form lists, reopens
// and saves them, the minutes each technician worked on an order, and the
// statements of the look-up and history lists the form hands to the grids.
// Every value goes in through the literal makers; the statements run on the
// connection the store is given and failures reach the caller.
#include <QString>
#include <optional>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// Every entry of the order number (all its complements), in ascending ID.
// The key is taken as typed: branch, number and letter joined as they are.
QString SentenciaEntradasOrden(const ClsConexion& cn, const QString& clave);

// The entries' look-up list: each entry number with its technician.
QString SentenciaListaDiarios();

// Whether a complement can go into the histories' statement: a whole number.
bool ComplementoHistorial(const QString& complemento);
// The histories: the order number goes in as a text literal; a complement
// that is not a whole number is refused as the database refuses a statement
// (error raised). Without `tecnico` the whole order's history; with one
// (empty included), only that technician's entries.
QString SentenciaHistorial(const ClsConexion& cn, const QString& numero, const QString& complemento,
                           const std::optional<QString>& tecnico = std::nullopt);

// The minutes one technician worked on an order, as stored (Null as 0).
struct MinutosTecnico {
    QString idTecnico;
    double minutos = 0;
};

class DiariosAlmacen {
public:
    explicit DiariosAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The order's entries (SentenciaEntradasOrden), read only.
    ado::RecordsetPtr AbreEntradasOrden(const QString& clave);
    // The stored entry with that ID, read again: an empty record set when it is gone.
    ado::RecordsetPtr AbreEntrada(long id);
    // The first entry of the table, open for editing: the form's record set.
    void AbreTabla(const QString& tabla, ado::RecordsetPtr& rs);
    // Open for the save, editable: the entry with that ID, or every entry of
    // the order number whatever its type or complement.
    void AbreParaGrabar(long id, ado::RecordsetPtr& rs);
    void AbreOrdenParaGrabar(const QString& idComprobante, ado::RecordsetPtr& rs);
    // One row per technician with entries on the order ("OT"), in the
    // database's order; the number goes in as a literal, whatever was typed.
    std::vector<MinutosTecnico> MinutosPorTecnico(const QString& sucNroLetra);

private:
    ClsConexion& conexion_;
};

}  // namespace qz

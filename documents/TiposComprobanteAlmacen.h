#pragma once
// Storage of what a document type says of itself: its side and its signs
// (V_TA_CPTE) and the line limit of its printed form (TA_CONFIG_IMP_CPTE), read
// on the connection it is given.
#include <QString>
#include <cstdint>
#include <optional>

namespace qz {

class ClsConexion;

// The sign columns of a document type as stored: Signo (nothing for Null) and ES.
struct SignosTipo {
    std::optional<int> signo;
    QString es;
};

class TiposComprobanteAlmacen {
public:
    explicit TiposComprobanteAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The type's SISTEMA as stored (not trimmed); "" for a type without a row.
    // The code goes in trimmed at width 4.
    QString SistemaDelTipo(const QString& tc);
    // The sign columns of the type (its code at width 4); nothing when it is not stored.
    std::optional<SignosTipo> SignosDelTipo(const QString& TC);
    // CANTLINEAS of the form with the lowest ID for the type and letter (both
    // as passed, no trim, no width); 0 when there is none.
    std::int16_t LineasDelFormulario(const QString& tc, const QString& letra);

private:
    ClsConexion& conexion_;
};

}  // namespace qz

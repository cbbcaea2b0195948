#pragma once
// Storage of a document's action log (V_MV_CPTEACCIONES): the statement of one
// action row, handed back for a save script or run on the connection given.
#include <QString>
#include <array>

namespace qz {

class ClsConexion;

// The columns of an action row, in the order of its INSERT.
inline constexpr std::array<const char*, 9> kColumnasAccion = {
    "TC", "IdComprobante", "IdComplemento", "Tipo_accion", "FECHAHORA", "Usuario",
    "PC", "SYSTEMUSER",    "NUMEROASIENTO"};

// The INSERT of one action row; the values are literals already, in the order
// of kColumnasAccion (one that could not be made stays "").
QString SentenciaAccion(const std::array<QString, 9>& valores);

class AccionesComprobanteAlmacen {
public:
    explicit AccionesComprobanteAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Runs an action row's INSERT on its own.
    void Registra(const QString& sentencia);

private:
    ClsConexion& conexion_;
};

}  // namespace qz

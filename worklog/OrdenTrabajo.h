#pragma once
// The work order a daily entry is loaded against: its key, the condition that
// selects it and the header values the form shows from it.
#include <QString>
#include <optional>

namespace qz {

struct ClaveOrden {
    QString TcOT;             // always "OT"
    QString IdComprobanteOT;  // branch (4 digits), number (8 digits), letter
    QString IdComplementoOT;  // a number, as text
    QString CondicionOT;      // selects the order in V_MV_CPTE
    QString Letra;            // the letter as typed, trimmed
};

// A number written with leading zeros up to the width ("12", 4 gives "0012");
// a text that is not a whole number comes back trimmed and otherwise unchanged.
QString RellenaCeros(const QString& texto, int ancho);

// The key from the texts of the key boxes; a complement that does not begin
// with a number counts as 0.
ClaveOrden ArmaClaveOrden(const QString& sucursal, const QString& numero, const QString& letra,
                          const QString& complemento);

struct OrdenTrabajo {
    QString Matricula, Cuenta, IdTecnico, Nombre, CodigoMant;
    bool Anulada = false;
    bool Finalizada = false;
};

// The order the key names; none when there is no such order.
std::optional<OrdenTrabajo> LeeOrdenTrabajo(const ClaveOrden& clave);

}  // namespace qz

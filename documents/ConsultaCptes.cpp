/*
 * Turns a picker keyword into a type and a pending flag, and renders one listed row. The row parts
 * are its icon label, the pending-order checks, and each column's text. TextoColumna picks a
 * per-type table of six sources through DisposicionFila and calls the source for the column asked
 * for. Most sources read one field. Two sources run a query through ComprobantesAlmacen for each
 * row, and a null source marks a column that has no text.
 */
#include "documents/ConsultaCptes.h"

#include <array>

#include "documents/ComprobantesAlmacen.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"

namespace qz {
// The table's keyword strings are compared with e.TC by EsIgual.
void ResuelvePalabraFiltro(EstadoConsulta& e) {
    struct Palabra {
        const char* palabra;
        const char* tipo;
        bool pendiente;
    };
    static constexpr std::array<Palabra, 7> kPalabras{{
        {"RM/PENDIENTES", "RM", true},
        {"NP/PENDIENTES", "NP", true},
        {"OT/PENDIENTES", "OT", true},
        {"RM/PENDIENTES_COMPRAS", "RMC", true},
        {"PR/PENDIENTES", "PR", true},
        {"FC/ANTICIPOS", "FC", false},
        {"FP/PENDIENTES", "FP", false},
    }};
    // Pendiente is reset first, so a type that matches no keyword, or an "FC/ANTICIPOS"-style
    // keyword, leaves it false.
    e.Pendiente = false;
    for (const Palabra& p : kPalabras) {
        // A match rewrites e.TC to a short type, so no later keyword can match after it. For
        // example, "RM/PENDIENTES_COMPRAS" becomes "RMC" with the pending flag on.
        if (!EsIgual(e.TC, p.palabra)) continue;
        e.TC = QString::fromLatin1(p.tipo);
        e.Pendiente = p.pendiente;
    }
}

// ---- One row of the list ------------------------------------------------------------------

namespace {

// An empty or Null field counts as false.
bool Verdadero(ado::Recordset& rs, const char* campo) {
    const QVariant v = rs.Fields(QLatin1String(campo)).Value();
    return v.isValid() && !v.isNull() && v.toBool();
}

QString NombreProveedor(ado::Recordset& rs, ComprobantesAlmacen& almacen) {
    return almacen.NombreProveedor(TextoDeCampo(rs, "Cuenta"));
}

QString RecepcionDeOrden(ado::Recordset& rs, ComprobantesAlmacen& almacen) {
    return almacen.RecepcionDeOrden(TextoDeCampo(rs, "IdComprobante"));
}

using Fuente = QString (*)(ado::Recordset&, ComprobantesAlmacen&);
// The lambda captures nothing, so it converts to the plain function pointer Fuente.
#define QZ_CAMPO(nombre) [](ado::Recordset& rs, ComprobantesAlmacen&) { return TextoDeCampo(rs, nombre); }

struct Disposicion {
    std::array<Fuente, 6> columnas;
};

// The tables are built once, on the first call. A type is tested against the groups in the order
// below, and any type not named gets `otros`.
const Disposicion& DisposicionFila(const QString& tc) {
    static const Fuente fecha = QZ_CAMPO("Fecha");
    static const Fuente numero = QZ_CAMPO("IdComprobante");
    static const Fuente nombre = QZ_CAMPO("Nombre");
    static const Fuente importe = QZ_CAMPO("Importe");
    static const Fuente cuenta = QZ_CAMPO("Cuenta");
    static const Disposicion terceros{{QZ_CAMPO("Id"), fecha, numero, QZ_CAMPO("IdComplemento"),
                                       QZ_CAMPO("FECHAENVIADO"), QZ_CAMPO("FECHARECIBIDO")}};
    static const Disposicion compras{{fecha, numero, cuenta, nombre, nullptr, importe}};
    // Column 2 joins branch, number and letter with no separator. Column 4 looks up the supplier
    // name with one query per row.
    static const Disposicion asientos{{fecha,
                                       [](ado::Recordset& rs, ComprobantesAlmacen&) {
                                           return TextoDeCampo(rs, "Sucursal") + TextoDeCampo(rs, "Numero") +
                                                  TextoDeCampo(rs, "Letra");
                                       },
                                       cuenta, NombreProveedor, QZ_CAMPO("Detalle"), importe}};
    static const Disposicion presupuestos{{fecha, numero, nombre, nullptr, QZ_CAMPO("comentarios"), importe}};
    // Column 6 runs a receipt look-up for every row listed.
    static const Disposicion ordenes{{fecha,
                                      [](ado::Recordset& rs, ComprobantesAlmacen&) {
                                          return TextoDeCampo(rs, "Cuenta") + " " +
                                                 TextoDeCampo(rs, "Nombre");
                                      },
                                      numero, importe, QZ_CAMPO("comentarios"), RecepcionDeOrden}};
    static const Disposicion trabajos{{fecha, numero, QZ_CAMPO("IdComplemento"), nombre, nullptr, importe}};
    static const Disposicion pedidos{
        {fecha, numero, QZ_CAMPO("IdPalm"), nombre, QZ_CAMPO("Observaciones"), importe}};
    static const Disposicion remitos{{fecha, numero, nullptr, nombre, QZ_CAMPO("Observaciones"), importe}};
    static const Disposicion otros{{fecha, numero, nullptr, nombre, nullptr, importe}};
    if (EsIgual(tc, "T3")) return terceros;
    if (EsUno(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC"})) return compras;
    if (EsUno(tc, {"NCPE", "NDPR"})) return asientos;
    if (EsIgual(tc, "PR")) return presupuestos;
    if (EsIgual(tc, "OC")) return ordenes;
    if (EsUno(tc, {"OT", "FC"})) return trabajos;
    if (EsIgual(tc, "NP")) return pedidos;
    if (EsIgual(tc, "RM")) return remitos;
    return otros;
}
#undef QZ_CAMPO

}  // namespace

// Third-party and entry types always show their own type. Purchase types and "PR" change only when
// cancelled. "OC" becomes "Anulado" when cancelled and "OCG" when it has a guarantee. Every other
// type shows "Anulado" first, then "Aprobado".
QString EtiquetaIcono(const QString& tc, ado::Recordset& rs) {
    if (EsUno(tc, {"T3", "NCPE", "NDPR"})) return tc;
    if (EsUno(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC", "PR"}))
        return Verdadero(rs, "Anulada") ? QStringLiteral("Anulado") : tc;
    if (EsIgual(tc, "OC")) {
        if (Verdadero(rs, "Anulada")) return QStringLiteral("Anulado");
        return Verdadero(rs, "Garantia") ? QStringLiteral("OCG") : tc;
    }
    if (Verdadero(rs, "Anulada")) return QStringLiteral("Anulado");
    return Verdadero(rs, "APROBADO") ? QStringLiteral("Aprobado") : tc;
}

bool EsPedidoPendiente(const EstadoConsulta& e, ado::Recordset& rs) {
    // The row's type is compared as stored: trailing blanks count.
    return e.Pendiente && EsIgual(e.TC, "NP") && EsIgual(rs.Fields(QStringLiteral("TC")).Text(), "NP");
}

bool SinPreparacion(ado::Recordset& rs) {
    // True when the order has no preparation date, that is, when the field is Null.
    return rs.Fields(QStringLiteral("FechaPreparacion")).IsNull();
}

std::optional<QString> TextoColumna(const QString& tc, int columna, ado::Recordset& rs,
                                    ComprobantesAlmacen& almacen) {
    // Columns run 1 to 6, and any other number makes at() throw. std::nullopt tells the caller the
    // layout has no source for the column, which is different from an empty text.
    const Fuente fuente = DisposicionFila(tc).columnas.at(static_cast<size_t>(columna - 1));
    if (!fuente) return std::nullopt;
    return fuente(rs, almacen);
}

}  // namespace qz

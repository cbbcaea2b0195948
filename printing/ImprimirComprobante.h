#pragma once
// The print of one business document by its type: its accounting entries, an
// order ticket, nothing, or the copies of the type's report files with the
// company's header formulas, on the destination and printer of the type's
// print settings.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace qz {

// Arguments taken by reference are read back by callers: the selection
// formula and sort fields as the type step left them, the destination code
// used (-1 asks for the settings' default) and `EsContable` set when the type
// is an accounting one. Failures are reported as "ImprimirComprobante"; a
// leaving answer skips the closing call of the report component.
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Modelo, QStringList& CamposOrden, QString& FormulaSeleccion,
                         QStringList& FormulasAdicionales, std::int16_t& CodigoDestino, bool& SinFiltroNumero,
                         QString& Fecha, QString& Formulario, bool& EsContable, bool& UnaCopia);

// One on-screen print of each accounting entry of the document dated `Fecha`.
// Traps nothing: its caller's retry repeats the whole call.
void ImprimirAsientosComprobante(QString& TC, QString& IdComprobante, QString& Fecha, bool& ConCentroCosto);

// The prints a document print hands on to other modules; tests replace them
// to see the calls.
struct EnlacesComprobante {
    std::function<void(QString&, QString&, QString&, QString&, QString&, QString&, QVariant&, bool&, bool&)>
        ImprimeAsiento;
    std::function<void(QString&, QString&, QString&, bool&, bool&)> ImprimeEnComandera;
};
EnlacesComprobante& EnlacesImpresionComprobante();

// The configuration key naming the deferred-printing program (blank: none),
// the one program that prints the types sent to a fiscal printer.
inline constexpr const char* kClaveImpresionDiferida = "ProgramaImpresionDiferida";

}  // namespace qz

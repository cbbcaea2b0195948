#pragma once
// The suite's report component. Start-up gives it the program folder, where
// the report files are looked for. One object for the process: the
// destination and the printer stay set between prints.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/services/SeleccionRegistros.h"

namespace qz {

class ClsReporte {
public:
    static constexpr int DestinoPantalla = 0;
    static constexpr int DestinoImpresora = 1;
    static constexpr int DestinoCorreo = 2;

    QString CarpetaPrograma;
    // Any code that is not the printer's or the mail's shows the report on screen.
    int Destino = DestinoPantalla;
    QString NombreImpresora;
    QString DispositivoImpresora;  // taken when NombreImpresora is blank
    QString PuertoImpresora;       // kept; a port means nothing to the printers here
    // Settings the callers give around a print; the reports here need none of them.
    bool OpcionReporte = false;
    bool OpcionReporteA = false;
    bool OpcionReporteB = false;
    bool OpcionReporteC = false;
    double AjusteFinalReporte = 0;

    // The formulas of the prints that follow, until the closing call; each a
    // name, "=" and a value in apostrophes. The flag is kept for the callers.
    void AsignaFormulas(const QStringList& formulas, bool flag = false);
    // Prints one report file (a path, or a name in the program folder with or
    // without ".rpt") to the current destination. Sort fields and the selection
    // formula are in {TABLA.CAMPO} form; empty elements are ignored. The
    // connection text is not used: reports read the main connection's database.
    // Formulas 1 to 5 add to the assigned ones; sub-reports 1 to 3 name the
    // files of the definition's sub-reports, blank for none. Raises VbError
    // when the file is missing or the selection is not understood.
    void ImprimirReporte(const QString& reporte, const QStringList& camposOrden,
                         const QString& formulaSeleccion, const QString& conexion,
                         const QString& formula1 = {}, const QString& formula2 = {},
                         const QString& formula3 = {}, const QString& formula4 = {},
                         const QString& formula5 = {}, const QString& subreporte1 = {},
                         const QString& subreporte2 = {}, const QString& subreporte3 = {});
    // The closing call after a print job: the assigned formulas are dropped.
    void TerminaReporte(int numero = 0);
    void FinalizarReporte(int numero = 0) { TerminaReporte(numero); }

    // The full path of a report file; "" when there is none.
    QString ArchivoDefinicion(const QString& reporte) const;

    // Turns the selection formula and sort fields into WHERE and ORDER BY;
    // tests replace it to select rows before the formula parser reads them.
    using Traductor = std::function<SeleccionSQL(const QString&, const QStringList&, const QStringList&)>;
    Traductor TraductorSeleccion;

    ClsReporte();

private:
    QStringList formulas_;
};

ClsReporte& gReporte();

}  // namespace qz

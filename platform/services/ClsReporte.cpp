/*
 * Resolves a report file and reads its definition, formulas, rows and up to three sub-reports into
 * one shared DatosReporte. It then hands a TrabajoReporte, whose painting closure draws that data,
 * to the screen, the printer or the mail output. Formulas given by AsignaFormulas stay in
 * formulas_ across prints until TerminaReporte clears them, so the expected order is assign,
 * print, close. Row selection passes through TraductorSeleccion, which turns the formula and the
 * sort fields into SQL before any rows are read.
 */
#include "platform/services/ClsReporte.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "platform/data/VbError.h"
#include "platform/services/ArchivoEnCarpeta.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ReporteRender.h"
#include "platform/services/ReporteSalida.h"

namespace qz {
namespace {

const QString kComponente = QStringLiteral("ClsReporte");

// Trims each element and drops the blank ones, so {" A", "", " "} gives {"A"}.
QStringList NoVacios(const QStringList& lista) {
    QStringList r;
    for (const QString& t : lista)
        if (!t.trimmed().isEmpty()) r << t.trimmed();
    return r;
}

// The distinct link lists of the bands that print sub-report `numero`.
std::vector<reporte::Vinculos> ListasVinculo(const reporte::Definicion& d, int numero) {
    std::vector<reporte::Vinculos> r;
    std::vector<const reporte::Banda*> bandas{&d.encabezadoReporte, &d.pieReporte, &d.encabezadoGrupo,
                                              &d.pieGrupo};
    for (const auto& b : d.detalle) bandas.push_back(&b);
    // Every band is searched: report and group headers and footers, and each detail band. Equal
    // link lists are kept only once.
    for (const reporte::Banda* b : bandas)
        for (const auto& s : b->subreportes)
            if (s.numero == numero && std::find(r.begin(), r.end(), s.vinculos) == r.end())
                r.push_back(s.vinculos);
    return r;
}

}  // namespace

// TraduceSeleccion is the default translator; replacing this member changes every later print.
ClsReporte::ClsReporte() : TraductorSeleccion(&qz::TraduceSeleccion) {}

// Replaces the kept formulas rather than adding to them; the flag is ignored.
void ClsReporte::AsignaFormulas(const QStringList& formulas, bool) {
    formulas_ = formulas;
}

void ClsReporte::TerminaReporte(int) {
    formulas_.clear();
}

QString ClsReporte::ArchivoDefinicion(const QString& reporte) const {
    QString ruta = reporte.trimmed();
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A blank name gives ""; "ventas\mes" becomes "ventas/mes.rpt" inside CarpetaPrograma before
    // ArchivoEnCarpeta is applied.
    if (ruta.isEmpty()) return {};
    if (!ruta.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) ruta += QStringLiteral(".rpt");
    if (QFileInfo(ruta).isRelative()) ruta = QDir(CarpetaPrograma).filePath(ruta);
    return ArchivoEnCarpeta(ruta);
}

namespace {

QString Archivo(const ClsReporte& r, const QString& reporte) {
    const QString archivo = r.ArchivoDefinicion(reporte);
    // Only an empty path from ArchivoDefinicion raises, as kErrFileNotFound naming the report.
    if (archivo.isEmpty())
        throw VbError(kErrFileNotFound, QStringLiteral("No se encuentra el reporte ") + reporte, kComponente);
    return archivo;
}

// Only the rows linked to the main rows are read when the bands link the
// sub-report one way; linked several ways it is read whole.
reporte::Subreporte LeeSub(const ClsReporte& r, const reporte::Definicion& principal,
                           const reporte::Filas& filas, int numero, const QString& nombre) {
    reporte::Subreporte sub{reporte::LeeDefinicion(Archivo(r, nombre)), {}, {}};
    const std::vector<reporte::Vinculos> listas = ListasVinculo(principal, numero);
    QStringList campos;
    for (const auto& lista : listas)
        for (const auto& v : lista) {
            // Each link's sub-report field must be declared in the sub-report's definition, or the
            // print stops with kErrInvalidArgument.
            if (!reporte::CampoDeclarado(sub.definicion, v.second))
                throw VbError(kErrInvalidArgument,
                              QStringLiteral("Vínculo de subreporte no válido: ") + v.second, kComponente);
            campos << v.second;
        }
    // Only a single link list reads just the rows matching the main rows; with no lists or
    // several, the sub-report is read whole.
    sub.filas = listas.size() == 1 ? reporte::LeeFilasVinculadas(sub.definicion, filas, listas.front())
                                   : reporte::LeeFilas(sub.definicion, {}, campos);
    // One index per link list, in the order ListasVinculo found them, all over the same rows.
    for (const auto& lista : listas) sub.indices.emplace_back(sub.filas, lista);
    return sub;
}

// Sends the job to the current destination; any code but the printer's and
// the mail's is the screen.
void Envia(const ClsReporte& r, TrabajoReporte& t) {
    if (r.Destino == r.DestinoImpresora) {
        SalidaReportes().Impresora(t, t.Llamada.Impresora);
    } else if (r.Destino == r.DestinoCorreo) {
        // The mail path first writes a PDF named after the title into the station's temporary
        // folder and records its page count in the call before mailing it.
        const QString pdf = ArchivoPdf(gEstacion().CarpetaTemporal(), t.Titulo);
        t.Llamada.Paginas = EscribePdf(t, pdf);
        SalidaReportes().Correo(t, pdf);
    } else {
        SalidaReportes().Pantalla(t);
    }
}

}  // namespace

void ClsReporte::ImprimirReporte(const QString& reporte, const QStringList& camposOrden,
                                 const QString& formulaSeleccion, const QString& conexion,
                                 const QString& formula1, const QString& formula2, const QString& formula3,
                                 const QString& formula4, const QString& formula5, const QString& subreporte1,
                                 const QString& subreporte2, const QString& subreporte3) {
    Q_UNUSED(conexion);  // it carries the password: never kept, logged or shown
    // Resolving the file first makes a missing report raise before any data is read.
    const QString archivo = Archivo(*this, reporte);
    // Shared so that the painting closure keeps the data alive after this method returns.
    auto datos = std::make_shared<reporte::DatosReporte>();
    datos->definicion = reporte::LeeDefinicion(archivo);
    const reporte::Definicion& def = datos->definicion;
    // Assigned formulas come first, then the five per-call ones, blanks included; only the call
    // record drops the blanks.
    const QStringList formulas = formulas_ + QStringList{formula1, formula2, formula3, formula4, formula5};
    datos->formulas = reporte::LeeFormulas(formulas);
    const QStringList orden = NoVacios(camposOrden);
    datos->filas = reporte::LeeFilas(def, TraductorSeleccion(formulaSeleccion, orden, def.Tablas()));
    const QStringList subs{subreporte1, subreporte2, subreporte3};
    // Sub-report i+1 is read only when its name is not blank; otherwise its slot stays empty.
    for (int i = 0; i < 3; ++i)
        if (!subs[i].trimmed().isEmpty())
            datos->subreportes[static_cast<size_t>(i)] = LeeSub(*this, def, datos->filas, i + 1, subs[i]);

    TrabajoReporte t;
    // With no title in the definition, the file name without its last extension becomes the title.
    t.Titulo = def.titulo.isEmpty() ? QFileInfo(archivo).completeBaseName() : def.titulo;
    t.Pagina = def.pagina;
    t.Pinta = [datos](QPagedPaintDevice& d) { return reporte::PintaReporte(*datos, d); };
    const QString impresora =
        NombreImpresora.trimmed().isEmpty() ? DispositivoImpresora.trimmed() : NombreImpresora.trimmed();
    t.Llamada = {reporte,   archivo, orden, formulaSeleccion, NoVacios(formulas), subs, Destino,
                 impresora, {},      0};
    Envia(*this, t);
}

ClsReporte& gReporte() {
    static ClsReporte instance;
    return instance;
}

}  // namespace qz

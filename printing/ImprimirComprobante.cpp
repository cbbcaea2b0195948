/*
 * Prints one document according to its type. ImprimirComprobante builds an Impresion and runs its
 * stages in order. Clasifica sends accounting types to the entries print alone. Formulas collects
 * the company header and tax formulas, and Configuracion reads the type's print settings.
 * PasoDeTipo lets ReportePorTipo choose the report files and hands the formulas to the report
 * component. Destino sets the destination and printer, and Imprime prints the copies, one named
 * form, an order ticket or nothing. All stages share one ErrorAnswer, and the caller's sort fields
 * and selection formula are held by reference and rewritten by the type step.
 */
#include "printing/ImprimirComprobante.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/ImpresoraComprobante.h"
#include "printing/ReportePorTipo.h"
#include "startup/Configuracion.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"

namespace qz {
namespace {

// Error 9 is raised when a list the code needs is empty: the additional formulas or the sort
// fields.
VbError SubindiceFueraDeIntervalo() {
    return VbError(9, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("ImprimirComprobante"));
}

// The kinds of print of a report file, by document type and model.
enum class Fila { Encabezado, Observaciones, Variante, Pagos, OP, Otra };

// Types printed with the series and observations subreports.
const std::initializer_list<const char*> kTiposObservaciones = {"RMC", "OC", "FCC", "NCC", "NDC", "FPC"};

// The reports folder, with its final separator, where the type step and the
// existence checks look for report files.
QString CarpetaReportes() {
    QString c = gReporte().CarpetaPrograma.trimmed();
    if (c.isEmpty()) return CarpetaPrograma();
    // A configured folder gains a final "/" when it ends in neither separator. A blank one falls
    // back to the program folder.
    if (!c.endsWith(QLatin1Char('/')) && !c.endsWith(QLatin1Char('\\'))) c += QLatin1Char('/');
    return c;
}

bool ExisteReporte(const QString& archivo) {
    // A blank name, or one for which the report component finds no definition file, counts as
    // missing.
    return !archivo.trimmed().isEmpty() && !gReporte().ArchivoDefinicion(archivo).isEmpty();
}

class Impresion {
public:
    Impresion(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
              const QString& Modelo, QStringList& CamposOrden, QString& FormulaSeleccion)
        : TC_(TC),
          Id_(IdComprobante),
          Complemento_(IdComplemento),
          Modelo_(Modelo),
          Orden_(CamposOrden),
          Seleccion_(FormulaSeleccion),
          reporte_(Modelo) {}

    ErrorAnswer paso{
        [](const VbError& e) { return MensajeError(e, 18, QStringLiteral("ImprimirComprobante")); }};

    void Clasifica(bool& EsContable) {
        paso.Step([&] {
            // A type is accounting when V_TA_CPTE lists its code under SISTEMA CONTABLE. NCPE and
            // RN are accounting whatever their system.
            if (EsTipo("CONTABLE") || EsUno(TC_, {"NCPE", "RN"})) EsContable = true;
        });
        paso.Step([&] { esStock_ = EsTipo("STOCK"); });
    }

    void Formulas(const QStringList& adicionales) {
        paso.Step([&] { Encabezado(); });
        paso.Step([&] { Impuestos(); });
        paso.Step([&] {
            if (esStock_) return;
            // Non-stock types need at least one additional formula. An empty list raises error 9
            // and adds nothing.
            if (adicionales.isEmpty()) throw SubindiceFueraDeIntervalo();
            for (const QString& f : adicionales) Agrega(f);
        });
    }

    void Configuracion(bool UnaCopia) {
        paso.Step([&] {
            QString estacion;
            std::int16_t lineas = 0;
            // PEC uses the settings of PE. The letter is character 13 of the document ID. The
            // station is left blank, so the current one is used, and the lines value is discarded.
            ObtieneImpresoraComprobante(gConexion(), EsIgual(TC_, "PEC") ? QStringLiteral("PE") : TC_,
                                        Id_.mid(12, 1), impresora_, copias_, lineas, destino_, estacion);
        });
        paso.Step([&] {
            // UnaCopia overrides whatever copy count the settings gave.
            if (UnaCopia) copias_ = 1;
        });
    }

    void PasoDeTipo(bool SinFiltroNumero) {
        paso.Step([&] {
            if (Orden_.isEmpty()) throw SubindiceFueraDeIntervalo();
            ReporteComprobante r{Seleccion_, Orden_, reporte_, archivos_};
            ReportePorTipo(TC_, Id_, Complemento_, SinFiltroNumero, esStock_, r, CarpetaReportes());
            // The type step's results are copied back one by one, so the caller's sort fields and
            // selection formula see them.
            Seleccion_ = r.FormulaSeleccion;
            Orden_ = r.CamposOrden;
            reporte_ = r.Reporte;
            archivos_ = r.Archivos;
        });
        // Passed after the type step. The last element is always the empty slot left by Agrega.
        paso.Step([&] { gReporte().AsignaFormulas(formulas_, false); });
    }

    void Destino(std::int16_t& CodigoDestino) {
        paso.Step([&] {
            // Only -1 asks for the settings' destination; any other code is kept as given.
            if (CodigoDestino != -1) return;
            if (EsIgual(destino_, "Pantalla") || EsIgual(destino_, "Ninguno"))
                CodigoDestino = ClsReporte::DestinoPantalla;
            else if (EsIgual(destino_, "Impresora"))
                CodigoDestino = ClsReporte::DestinoImpresora;
            else if (EsIgual(destino_, "E-M@ail"))
                CodigoDestino = ClsReporte::DestinoCorreo;
        });
        paso.Step([&] {
            // A destination word that matched nothing leaves -1, which becomes 0 here.
            if (CodigoDestino == -1) CodigoDestino = 0;
        });
        paso.Step([&] { gReporte().Destino = CodigoDestino; });
        // Has an effect only when the destination just stored is the printer.
        Impresora();
        paso.Step([&] {
            // No settings row leaves 0 copies, which becomes one.
            if (copias_ == 0) copias_ = 1;
        });
    }

    // The destination words first: some print nothing, an order printer gets a ticket.
    void Imprime(const QString& Formulario) {
        // "Selectivo" prints nothing. "Controlador Fiscal:" prints only when this program is the
        // configured deferred-printing one.
        if (EsIgual(destino_, "Selectivo")) return;
        if (EsIgual(destino_, "Controlador Fiscal:") && !EsProgramaDiferido()) return;
        // Any destination containing "Comandera", in any case, sends a ticket instead of a report.
        if (destino_.contains(QStringLiteral("Comandera"), Qt::CaseInsensitive)) {
            paso.Step([&] { Comandera(); });
            return;
        }
        const QString formulario = Formulario.trimmed();
        if (formulario.isEmpty() || EsIgual(formulario, "Todos"))
            Copias();
        else
            UnFormulario(Formulario);
    }

private:
    bool EsTipo(const char* sistema) {
        return gConexion().BuscarRegistro(
            QStringLiteral("V_TA_CPTE"), TC_, QStringLiteral("CODIGO"), nullptr, ado::adVarWChar,
            QStringLiteral("CODIGO=") + TextoSQL(TC_) + QStringLiteral(" AND SISTEMA=") +
                TextoSQL(QString::fromLatin1(sistema)),
            true);
    }

    // Adding a formula fills the last element and opens a new empty one.
    void Agrega(const QString& formula) {
        // formulas_ starts as one empty element. Example: after adding a and b it holds {a, b,
        // ""}.
        formulas_.last() = formula;
        formulas_ << QString();
    }

    void Encabezado() {
        if (esStock_) return;
        // Kept for T3 and LQ header rows as well. IR builds these formulas but does not add them.
        cabecera_ = {QStringLiteral("Direccion = '") + Cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') +
                         Cfg(QStringLiteral("NUMERO")) + QStringLiteral("  ") + Cfg(QStringLiteral("PISO")) +
                         QLatin1Char(' ') + Cfg(QStringLiteral("Departamento")) + QLatin1Char('\''),
                     QStringLiteral("Localidad= '") + Cfg(QStringLiteral("LOCALIDAD")) + QLatin1Char('\''),
                     QStringLiteral("CodigoPostal= '") + Cfg(QStringLiteral("CPOSTAL")) + QLatin1Char('\''),
                     QStringLiteral("Telefono= 'Telefono:") + Cfg(QStringLiteral("TELEFONO")).trimmed() +
                         QLatin1Char('\'')};
        if (EsIgual(TC_, "IR")) return;
        Agrega(QStringLiteral("NombreEmpresa = '") + Cfg(QStringLiteral("NOMBRE")) + QLatin1Char('\''));
        for (const QString& f : cabecera_) Agrega(f);
    }

    void Impuestos() {
        // Stock types, these models, T3 and IR get no tax formulas.
        if (esStock_ || EsUno(Modelo_.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) ||
            EsUno(TC_, {"T3", "IR"}))
            return;
        const QString condicion = gConexion().ObtieneDescripcion(
            QStringLiteral("TA_CONDIVA"), Cfg(QStringLiteral("CONDIVA")), QStringLiteral("DESCRIPCION"),
            QStringLiteral("Codigo"), ado::adVarWChar, QString(), true, false);
        Agrega(QStringLiteral("Condicion IVA= 'IVA:") + condicion + QLatin1Char('\''));
        Agrega(QStringLiteral("CUIT= 'CUIT:") + Cfg(QStringLiteral("CUIT")).trimmed() + QLatin1Char('\''));
    }

    // The printer of the settings: "name|port", or a name alone with no port.
    void Impresora() {
        paso.Step([&] {
            if (gReporte().Destino != ClsReporte::DestinoImpresora) return;
            // Example: "HP|LPT1" gives name "HP" and port "LPT1". "HP" alone gives an empty port.
            const qsizetype barra = impresora_.indexOf(QLatin1Char('|'));
            const QString nombre = (barra < 0 ? impresora_ : impresora_.left(barra)).trimmed();
            const QString puerto = barra < 0 ? QString() : impresora_.mid(barra + 1).trimmed();
            gReporte().NombreImpresora = nombre;
            gReporte().DispositivoImpresora = nombre;
            gReporte().PuertoImpresora = puerto;
        });
    }

    bool EsProgramaDiferido() const {
        const QString programa = Cfg(QString::fromLatin1(kClaveImpresionDiferida)).trimmed();
        return !programa.isEmpty() && EsIgual(programa, NombreEjecutable());
    }

    void Comandera() {
        QString tc = TC_;
        bool cocina = EsIgual(TC_, "PECO");
        bool barra = EsIgual(TC_, "PEBA");
        // Every type starting with PE is printed as PE, while the kitchen and bar flags come from
        // the full type.
        if (TC_.left(2).compare(QLatin1String("PE"), Qt::CaseInsensitive) == 0) tc = QStringLiteral("PE");
        QString id = Id_;
        QString texto = destino_;
        EnlacesImpresionComprobante().ImprimeEnComandera(tc, id, texto, cocina, barra);
    }

    Fila FilaDeCopia() const {
        // Checked in order, so a type in two lists takes the first match.
        if (EsUno(TC_, {"T3", "LQ"})) return Fila::Encabezado;
        if (EsUno(TC_, kTiposObservaciones)) return Fila::Observaciones;
        if (EsUno(Modelo_, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"})) return Fila::Variante;
        if (EsUno(TC_.trimmed(), {"OPG", "PG"})) return Fila::Pagos;
        if (EsIgual(TC_, "OP")) return Fila::OP;
        return Fila::Otra;
    }

    void Copias() {
        int archivo = 0;
        // The printer is applied again for each copy, and the loop stops once the answer has left.
        for (int copia = 1; copia <= copias_ && !paso.Left(); ++copia) {
            Impresora();
            // Copy n uses file n up to the fourth. Example: 6 copies use files 1, 2, 3, 4, 4, 4.
            paso.Step([&] { archivo = std::min(archivo + 1, 4); });
            const Fila fila = FilaDeCopia();
            const QString reporte = fila == Fila::Variante ? reporte_ : archivos_.value(archivo - 1);
            // A missing file shows a message and the loop moves on to the next copy.
            if (!ExisteReporte(reporte)) {
                paso.Step([&] { FormularioFaltante(reporte); });
                continue;
            }
            paso.Step([&] { ImprimeFila(fila, reporte); });
            // A variant prints the working report once, whatever the copy count.
            if (fila == Fila::Variante) break;
        }
    }

    void UnFormulario(const QString& Formulario) {
        if (!ExisteReporte(Formulario)) {
            paso.Step([&] { FormularioFaltante(Formulario); });
            return;
        }
        paso.Step([&] {
            if (EsUno(TC_, {"T3", "LQ"}))
                ImprimeFila(Fila::Encabezado, Formulario);
            else if (EsUno(TC_, kTiposObservaciones))
                ImprimeFila(Fila::Observaciones, Formulario);
            else if (EsUno(reporte_, {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"}))
                ImprimeFila(Fila::Variante, reporte_);
            else
                ImprimeFila(Fila::Otra, Formulario);
        });
    }

    void FormularioFaltante(const QString& archivo) {
        MsgBox(QStringLiteral("No se encuentra el Formulario ") + archivo, vbInformation + vbOKOnly,
               QStringLiteral("Atención"));
    }

    void ImprimeFila(Fila fila, const QString& reporte) {
        // Five formula slots and three subreport slots. They stay empty unless the row kind fills
        // them.
        QStringList f(5);
        QStringList s(3);
        if (fila == Fila::Encabezado) {
            // The company name followed by the four cabecera_ formulas fills all five slots. For
            // stock types cabecera_ is empty and the list is padded.
            f = QStringList{QStringLiteral("Empresa='") + Cfg(QStringLiteral("Nombre")) + QLatin1Char('\'')} +
                cabecera_;
            f.resize(5);
        } else if (fila == Fila::Observaciones) {
            s = {QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")};
        } else if (fila == Fila::Pagos) {
            // Payments use the OPGSR subreport only when the setting reads SI.
            if (EsIgual(Cfg(QStringLiteral("ImpresionPagosConSubReporte")), "SI"))
                s[0] = QStringLiteral("OPGSR");
        } else if (fila == Fila::OP) {
            s[0] = QStringLiteral("opSub");
        }
        gReporte().ImprimirReporte(reporte, Orden_, Seleccion_, gCadenaODBC, f[0], f[1], f[2], f[3], f[4],
                                   s[0], s[1], s[2]);
    }

    const QString& TC_;
    const QString& Id_;
    const QString& Complemento_;
    const QString& Modelo_;
    QStringList& Orden_;
    QString& Seleccion_;
    QString reporte_;  // the working report name: the model, then the type's report
    QStringList archivos_ = QStringList(4);
    QStringList formulas_{QString()};
    QStringList cabecera_;  // address, locality, postal code and telephone formulas
    bool esStock_ = false;
    QString impresora_;
    std::int16_t copias_ = 0;
    QString destino_;
};

}  // namespace

void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Modelo, QStringList& CamposOrden, QString& FormulaSeleccion,
                         QStringList& FormulasAdicionales, std::int16_t& CodigoDestino, bool& SinFiltroNumero,
                         QString& Fecha, QString& Formulario, bool& EsContable, bool& UnaCopia) {
    // Holds references to the caller's arguments, so it must not outlive this call.
    Impresion i(TC, IdComprobante, IdComplemento, Modelo, CamposOrden, FormulaSeleccion);
    i.Clasifica(EsContable);
    if (i.paso.Left()) return;
    if (EsContable) {
        // A retry repeats the whole entries print; the entries close their own prints.
        i.paso.Step([&] {
            QString tc = TC;
            QString id = IdComprobante;
            bool centroCosto = EsIgual(Formulario, "Asientos con Centro de Costo");
            // Copies are made because the entries print takes non-const references.
            ImprimirAsientosComprobante(tc, id, Fecha, centroCosto);
        });
        return;
    }
    i.Formulas(FormulasAdicionales);
    i.Configuracion(UnaCopia);
    i.PasoDeTipo(SinFiltroNumero);
    i.Destino(CodigoDestino);
    // A left answer skips the print and the closing call.
    if (i.paso.Left()) return;
    i.Imprime(Formulario);
    if (i.paso.Left()) return;
    // Closes the report component only after a print with no leaving step.
    i.paso.Step([] { gReporte().TerminaReporte(30); });
}

}  // namespace qz

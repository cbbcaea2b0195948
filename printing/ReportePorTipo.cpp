/*
 * Fills a ReporteComprobante for printing one document: its selection formula, its first sort
 * field, its report name and its files, all chosen by the document's type code. ReportePorTipo
 * quotes the words once into a Palabras. With esStock it first adds the stock conditions, then
 * PorTipo runs the one branch whose list holds the trimmed type. Each branch works through a Paso,
 * which appends or replaces conditions, sets the sort field and looks up the report with
 * NombreReporte. Conditions naming the document number go through AgregaConNumero, so
 * SinFiltroNumero drops them. A type in no list adds nothing.
 */
#include "printing/ReportePorTipo.h"

#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "printing/ImpresoraComprobante.h"
#include "printing/ReportesArchivo.h"
#include "startup/Globales.h"

namespace qz {

// Doubles each single quote so the value can sit inside a quoted formula literal. For example,
// O'Hara becomes O''Hara.
QString TextoFormula(const QString& valor) {
    QString t = valor;
    return t.replace(QLatin1Char('\''), QLatin1String("''"));
}

namespace {

// The words the conditions are made of.
struct Palabras {
    QString tipo4;        // the type at width 4
    QString numero;       // the document key, trimmed
    QString complemento;  // as passed, unquoted
    QString letra;        // character 13 of the key
    QString estacion;
    QString llave;
};

// Wraps the report being built together with the number-filter switch and the folder the reports
// are looked up in.
class Paso {
public:
    Paso(ReporteComprobante& r, bool sinFiltro, const QString& carpeta)
        : r_(r), sinFiltro_(sinFiltro), carpeta_(carpeta) {}

    void Agrega(const QString& condicion) {
        // The joiner is added only when the formula already holds non-blank text, so the first
        // condition stands alone.
        if (!r_.FormulaSeleccion.trimmed().isEmpty()) r_.FormulaSeleccion += QStringLiteral(" AND ");
        r_.FormulaSeleccion += condicion;
    }
    void AgregaConNumero(const QString& condicion) {
        if (!sinFiltro_) Agrega(condicion);
    }
    void Reemplaza(const QString& formula) { r_.FormulaSeleccion = formula; }
    void Orden(const QString& campo) {
        // An empty list gets one slot. Only the first field is replaced, and any later fields stay
        // as they were.
        if (r_.CamposOrden.isEmpty()) r_.CamposOrden << QString();
        r_.CamposOrden[0] = campo;
    }
    void Busca(const QString& nombre, const QString& llave = {}) {
        QStringList archivos = r_.Archivos;
        // NombreReporte fills a copy of the file list through the pointer, and the copy is then
        // stored back.
        r_.Reporte = NombreReporte(nombre, llave, &archivos, carpeta_);
        r_.Archivos = archivos;
    }
    bool ReporteEs(std::initializer_list<const char*> nombres) const {
        return EsUno(r_.Reporte.trimmed(), nombres);
    }
    bool SinFiltro() const { return sinFiltro_; }
    ReporteComprobante& r_;

private:
    bool sinFiltro_;
    QString carpeta_;
};

QString FormulaDocumento(const Palabras& w) {
    return QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
           QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + w.complemento +
           QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + w.estacion + QStringLiteral("'");
}

QString TipoVentas(const QString& tipo4) {
    return QStringLiteral(" {V_MV_CPTE.TC} = '") + tipo4 + QStringLiteral("'");
}

// The layout "OT2": each file of the report name plus "2".
void DisenoAlternativo(ReporteComprobante& r) {
    // Replaces the last four characters, the extension, with "2.rpt". For example, "OT-A.rpt"
    // becomes "OT-A2.rpt".
    const auto cambia = [](const QString& f) { return f.left(f.size() - 4) + QStringLiteral("2.rpt"); };
    r.Reporte = cambia(r.Reporte);
    for (QString& f : r.Archivos) f = cambia(f);
}

void PagosOpg(Paso& p, const QString& tc, const Palabras& w) {
    p.Reemplaza(QStringLiteral("{V_MV_CPTE.TC} = '") + w.tipo4 + QStringLiteral("'"));
    // Retention reports keep their current name. Any other report is looked up by type and letter
    // and is also limited to this station's rows.
    if (!p.ReporteEs({"RETIGAN", "RETIBR", "RETIVA"})) {
        p.Busca(tc + QLatin1Char('-') + w.letra);
        p.AgregaConNumero(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                          QStringLiteral("' and {AUX_MV_CPTE.USUARIO} = '") + w.llave + QStringLiteral("'"));
    } else {
        p.AgregaConNumero(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero + QStringLiteral("'"));
    }
}

void Pagos(Paso& p, const Palabras& w) {
    // Outside the retention reports the payment prints through the LiqOPG report on the auxiliary
    // rows of this station.
    if (!p.ReporteEs({"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"})) {
        p.Reemplaza(QStringLiteral("{AUX_MV_CPTE.TC} = '") + w.tipo4 + QStringLiteral("'"));
        p.Agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + w.llave + QStringLiteral("'"));
        p.AgregaConNumero(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                          QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + w.complemento);
        p.Busca(QStringLiteral("LiqOPG"));
    } else {
        p.Reemplaza(QStringLiteral("{V_MV_CPTE.TC} = '") + w.tipo4 + QStringLiteral("'"));
        p.AgregaConNumero(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero + QStringLiteral("'"));
        // Looks up the current report name again so that its files are filled in.
        p.Busca(p.r_.Reporte.trimmed());
    }
}

// `TC` as passed names the reports; trimmed, it picks the row.
void PorTipo(Paso& p, const QString& TC, const Palabras& w) {
    const QString tc = TC.trimmed();
    const QString conLetra = TC + QLatin1Char('-') + w.letra;
    // Ends with the closing quote and a space, which completes the number literal.
    const QString numeroYBlanco = w.numero + QStringLiteral("' ");
    if (EsUno(tc, {"OT", "PR", "RM", "FC", "NC", "NCFP", "ND", "FP", "NP", "GF", "TK", "TKFC"})) {
        p.Agrega(TipoVentas(w.tipo4));
        p.AgregaConNumero(FormulaDocumento(w));
        p.Orden(QStringLiteral("+{Aux_Mv_Cpte.ID}"));
        // Read before Busca, which overwrites r.Reporte.
        const bool alternativo = p.ReporteEs({"OT2"});
        p.Busca(conLetra);
        if (alternativo) DisenoAlternativo(p.r_);
    } else if (EsUno(tc, {"OP"})) {
        p.Agrega(TipoVentas(w.tipo4));
        p.AgregaConNumero(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + numeroYBlanco);
        p.Orden(QStringLiteral("+{V_Mv_CpteInsumos.Id}"));
        p.Busca(conLetra);
    } else if (EsUno(tc, {"PE"})) {
        // Clears the sort field and adds no condition.
        p.Orden(QString());
        p.Busca(QStringLiteral("ParteConsumoPE"));
    } else if (EsUno(tc, {"IR"})) {
        p.Agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
        p.AgregaConNumero(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + numeroYBlanco);
        p.Orden(QString());
        p.Busca(QStringLiteral("IR-OC"));
    } else if (EsUno(tc, {"PEC", "PECO", "PEBA"})) {
        p.Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                 QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
        p.Busca(EsIgual(tc, "PEC")    ? QStringLiteral("COMANDA")
                : EsIgual(tc, "PECO") ? QStringLiteral("COMANDA_COCINA")
                                      : QStringLiteral("COMANDA_BAR"));
    } else if (EsUno(tc, {"T3"})) {
        // The whole formula is replaced only when the number filter is on. Without it, the formula
        // stays as it was.
        if (!p.SinFiltro())
            p.Reemplaza(QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") +
                        numeroYBlanco + QStringLiteral(")"));
        p.Busca(QStringLiteral("RP_MV_3ros"), w.llave);
    } else if (EsUno(tc, {"LQ"})) {
        p.Reemplaza(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                    QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'"));
        p.Busca(QStringLiteral("RP_Liq_Com"), w.llave);
    } else if (EsUno(tc, {"STK5", "STK7"})) {
        // The report STK5CLIENTE is kept as it is. Any other report is looked up by type and
        // letter.
        if (!p.ReporteEs({"STK5CLIENTE"})) p.Busca(conLetra);
    } else if (EsUno(tc, {"OPG"})) {
        PagosOpg(p, TC, w);
    } else if (EsUno(tc, {"PG", "PGFP"})) {
        Pagos(p, w);
    } else if (EsUno(tc, {"CB", "CBCT", "CBFP"})) {
        p.Agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + w.tipo4 + QStringLiteral("'"));
        p.Agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                 QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + w.complemento);
        p.Agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + w.llave + QStringLiteral("'"));
        // Leaves a single empty sort field and drops any others, unlike Orden, which keeps the
        // later fields.
        p.r_.CamposOrden = QStringList{QString()};
        p.Busca(conLetra);
    } else if (EsUno(tc, {"AutOt"})) {
        // The type in the formula is always OT at width 4, whatever TC was passed.
        p.Agrega(TipoVentas(TextoFormula(gUtil().FormatoCodigo(QStringLiteral("OT"), 4))));
        p.AgregaConNumero(FormulaDocumento(w));
        p.Orden(QStringLiteral("+{Aux_Mv_Cpte.ID}"));
        p.Busca(QStringLiteral("AutOT"));
        // All four file slots name the same report.
        p.r_.Archivos = QStringList(4, p.r_.Reporte);
    } else if (EsUno(tc, {"RMC", "OC", "FCC", "NCC", "NCCP", "NDC", "FPC"})) {
        // Purchase documents quote the trimmed type, not the width-4 one.
        p.Agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + w.numero +
                 QStringLiteral("' AND {C_MV_CPTE.TC} = '") + TextoFormula(tc) + QStringLiteral("'"));
        p.Busca(conLetra);
    }
}

}  // namespace

void ReportePorTipo(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                    bool SinFiltroNumero, bool esStock, ReporteComprobante& r, const QString& carpeta) {
    // At least four file slots are kept, because AutOt and the lookups fill them by position.
    if (r.Archivos.size() < 4) r.Archivos.resize(4);
    // The letter comes from the untrimmed key. A key shorter than 13 characters gives an empty
    // letter.
    const Palabras w{TextoFormula(gUtil().FormatoCodigo(TC, 4)),
                     TextoFormula(IdComprobante.trimmed()),
                     IdComplemento,
                     IdComprobante.mid(12, 1),
                     TextoFormula(TextoEstacion()),
                     TextoFormula(gClaveEstacion)};
    Paso p(r, SinFiltroNumero, carpeta);
    // The stock conditions are added before the type branch, which may then add to them or replace
    // them.
    if (esStock) {
        p.Agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + TextoFormula(TC) + QStringLiteral("'"));
        p.AgregaConNumero(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + w.numero + QStringLiteral("' "));
        p.Orden(QString());
        p.Busca(QStringLiteral("STK5"));
    }
    PorTipo(p, TC, w);
}

}  // namespace qz

// Loading a stored document into a document window's grids
// (AsignarDatosComprobante): the call's phases, the grid-filling pattern, the
// task lines and the other concepts. The article lines load in
// CargaArticulosComprobante.
#include "documents/CargaComprobante.h"
#include "documents/CargaCptesAlmacen.h"
#include "documents/ClaveComprobante.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/NumeroCelda.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

const QString kRutina = QStringLiteral("AsignarDatosComprobante");

bool LeeSi(const char* clave) {
    return EsIgual(Cfg(QString::fromLatin1(clave)), "SI");
}

// An amount as the grids show it: the field's text, or its product with the
// header's exchange rate when converting.
QString ImporteCelda(CargaComprobante& c, ado::Recordset& rs, const char* campo) {
    if (!c.ConvertirMoneda) return FmtMoneda(TextoCampo(rs, campo).trimmed(), -1, true);
    return FmtMoneda(NumeroCelda(NumeroCampo(rs, campo) * NumeroCampo(*c.Cabecera, "Cotizacion")), -1, true);
}

// The three loads fill their grid alike: an empty query leaves it untouched;
// the first record goes into the last row as it stands, each later one into a
// row added first; one empty row follows the last.
void LlenaGrilla(CargaComprobante& c, FlexGrid& g, ado::Recordset& rs,
                 const std::function<void()>& escribeRegistro) {
    if (c.Si([&] { return rs.BOF(); }) || c.Termino()) return;
    bool primero = true;
    for (;;) {
        bool fin = false;
        // A failed end test or move, ignored, ends the loop: going on would
        // write the same record for ever.
        if (!c.Paso([&] { fin = rs.EOF_(); }) || c.Pasos.Last() == StepResult::Ignored || fin) break;
        if (primero) {
            primero = false;
        } else if (!c.Paso([&] { g.SetRows(g.Rows() + 1); })) {
            return;
        }
        escribeRegistro();
        if (c.Termino()) return;
        if (!c.Paso([&] { rs.MoveNext(); }) || c.Pasos.Last() == StepResult::Ignored) break;
    }
    if (!c.Termino()) c.Paso([&] { g.SetRows(g.Rows() + 1); });
}

void EscribeTarea(CargaComprobante& c, FlexGrid& g, ado::Recordset& rs) {
    using namespace coltar;
    c.Celda(g, IdTarea, [&] { return TextoCampo(rs, "IdTarea").trimmed(); });
    c.Celda(g, CodigoOriginal, [&] { return TextoCampo(rs, "IdTarea").trimmed(); });
    c.Celda(g, Descripcion, [&] { return TextoCampo(rs, "Descripcion").trimmed(); });
    c.Celda(g, Cantidad, [&] { return MinutosAHora(NumeroCampo(rs, "Horas")); });
    c.Celda(g, Importe, [&] { return ImporteCelda(c, rs, "ValorHora"); });
    c.Celda(g, ImporteSinIVA, [&] { return ImporteCelda(c, rs, "valorHora_S_Iva"); });
    c.Celda(g, Total, [&] { return ImporteCelda(c, rs, "Total"); });
    if (c.Compras) return;
    const std::pair<int, const char*> recortados[] = {{ObservAdic, "descripcionadicional"},
                                                      {FechaInicio, "FechaEstInicio"},
                                                      {FechaFin, "FechaEstFin"},
                                                      {IdTecnico, "IdTecnico"},
                                                      {FechaRealInicio, "FechaREALInicio"},
                                                      {FechaRealFin, "FechaREALFin"}};
    // Each field goes into its lambda by an init-capture: clang before 16
    // refuses to capture a structured binding.
    for (const auto& [col, campo] : recortados)
        c.Celda(g, col, [&rs, nombre = campo] { return TextoCampo(rs, nombre).trimmed(); });
    c.Celda(g, Prioridad, [&] { return NumeroCelda(ValorNumerico(TextoCampo(rs, "Prioridad"))); });
    c.Celda(g, Usuario, [&] { return NumeroCelda(ValorNumerico(TextoCampo(rs, "Usuario"))); });
    const std::pair<int, const char*> tal_cual[] = {{FhPresentacion, "FHPRESENTACION"},
                                                    {FhEmision, "FHEMISION"},
                                                    {NroExp, "NROEXP"},
                                                    {FhEntrega, "FhEntrega"}};
    for (const auto& [col, campo] : tal_cual)
        c.Celda(g, col, [&rs, nombre = campo] { return TextoCampo(rs, nombre); });
}

void EscribeOtroConcepto(CargaComprobante& c, FlexGrid& g, ado::Recordset& rs) {
    c.Celda(g, coloc::Detalle, [&] { return TextoCampo(rs, "Observacion").trimmed(); });
    c.Celda(g, coloc::Importe, [&] { return ImporteCelda(c, rs, "Importe"); });
    c.Celda(g, coloc::ImporteSinIva, [&] { return ImporteCelda(c, rs, "Importe_S_IVA"); });
}

// Phases 1 to 4: settings, the document's condition and the queries.
void AbreConsultas(CargaComprobante& c) {
    c.Paso([&] { c.DescargaStockRemitos = LeeSi("DescargaStockRemitos"); });
    c.Paso(
        [&] { c.CantLineas = CargaCptesAlmacen(gConexion()).LineasPorHoja(c.CpteDestino, *c.LetraDestino); });
    c.Paso([&] { c.EntregaParcialRemito = ValorLogico(Cfg(QStringLiteral("EntregaParcialRemito")), true); });
    c.Paso([&] { c.Prefijo = PrefijoCarga(c.Compras); });
    c.Paso([&] {
        c.Condicion =
            CondicionComprobante(gConexion(), {c.TC, c.SucNroLetra, c.IdComplemento, c.Compras, c.Proveedor});
    });
    c.Paso([&] { c.EsCompras = CargaCptesAlmacen(gConexion()).TipoEsCompras(c.TC); });
    c.Paso([&] { gConexion().AbrirRecordsetSQL(SentenciaCabecera(c.Prefijo, c.Condicion), c.Cabecera); });
    c.Paso([&] {
        gConexion().AbrirRecordsetSQL(SentenciaTareas(c.Prefijo, c.Condicion, c.WhrTareas), c.Tareas);
    });
    c.Paso([&] { c.Conversion = EsLlamadaConversion(c.TC, c.CpteDestino); });
    c.Paso([&] { c.FacturaNPPreparadas = LeeSi("FacturaNPPreparadas"); });
    if (!c.FacturaNPPreparadas) c.Paso([&] { c.OrdenaPorCodigo = LeeSi("OrdenaPorCodigo"); });
    c.Paso([&] {
        const QString cola =
            ColaArticulos(c.Conversion, c.FacturaNPPreparadas, c.OrdenaPorCodigo, EsIgual(c.TC, tipo::NP));
        gConexion().AbrirRecordsetSQL(SentenciaArticulos(c.Prefijo, c.Condicion, cola), c.Articulos);
    });
    if (c.Si([&] { return c.Conversion; }))
        c.Paso([&] {
            if (c.LetraDestino->isEmpty()) *c.LetraDestino = QStringLiteral("A");
        });
    c.Paso([&] {
        gConexion().AbrirRecordsetSQL(SentenciaOtrosConceptos(c.Prefijo, c.Condicion), c.OtrosConceptos);
    });
}

// One load: the grid and its query checked as one step, then the filling (a
// step that held the others would hide how they ended).
void LlenaGrillaLeida(CargaComprobante& c, FlexGrid* grilla, const ado::RecordsetPtr& consulta,
                      const std::function<void()>& escribeRegistro) {
    FlexGrid* g = nullptr;
    ado::Recordset* rs = nullptr;
    c.Paso([&] {
        g = &GrillaCarga(grilla);
        rs = &ConsultaCarga(consulta);
    });
    if (g && rs && !c.Termino()) LlenaGrilla(c, *g, *rs, escribeRegistro);
}

}  // namespace

void ClsCmnCptes::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra,
                                          const QString& IdComplemento, FlexGrid* MSFlexGrid1,
                                          FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool /*Inicializar*/,
                                          ado::RecordsetPtr* LrcsCpte, bool Compras, const QString& Proveedor,
                                          std::int16_t* IdRepartoRM, bool ConvertirMoneda,
                                          const QString& WhrTareas, const QString& CpteDestino,
                                          QString* LetraDestino) {
    std::int16_t repartoLocal = 0;
    QString letraLocal;
    CargaComprobante c([](const VbError& e) { return gUtil().ManejaError(e, 18, kRutina); });
    c.TC = TC;
    c.SucNroLetra = SucNroLetra;
    c.IdComplemento = IdComplemento;
    c.MSFlexGrid1 = MSFlexGrid1;
    c.MSFlexGrid2 = MSFlexGrid2;
    c.MSFlexGrid3 = MSFlexGrid3;
    c.Compras = Compras;
    c.Proveedor = Proveedor;
    c.IdRepartoRM = IdRepartoRM ? IdRepartoRM : &repartoLocal;
    c.ConvertirMoneda = ConvertirMoneda;
    c.WhrTareas = WhrTareas;
    c.CpteDestino = CpteDestino;
    c.LetraDestino = LetraDestino ? LetraDestino : &letraLocal;
    // The caller's -98 asks for negative quantities; the header's delivery
    // run replaces it below.
    c.InvierteSigno = *c.IdRepartoRM == -98;

    // The complement goes into every query bare: anything but a whole number
    // ends the load before any query runs (a retry checks it again).
    if (!Compras &&
        (!c.Paso([&] { RequiereComplementoEntero(IdComplemento); }) || c.Pasos.Last() == StepResult::Ignored))
        return;
    AbreConsultas(c);
    if (!c.Si([&] { return c.EsCompras; }))
        c.Paso([&] {
            *c.IdRepartoRM =
                EnteroPar<std::int16_t>(ValorNumerico(TextoCampo(ConsultaCarga(c.Cabecera), "IdReparto")));
        });
    if (c.Termino()) return;
    LlenaGrillaLeida(c, c.MSFlexGrid1, c.Tareas, [&] { EscribeTarea(c, *c.MSFlexGrid1, *c.Tareas); });
    if (c.Termino()) return;
    CargaArticulosComprobante(c);
    if (c.Termino()) return;
    LlenaGrillaLeida(c, c.MSFlexGrid3, c.OtrosConceptos,
                     [&] { EscribeOtroConcepto(c, *c.MSFlexGrid3, *c.OtrosConceptos); });
    if (c.Termino()) return;
    if (LrcsCpte) c.Paso([&] { *LrcsCpte = c.Cabecera; });
    for (ado::RecordsetPtr* rs : {&c.Tareas, &c.Articulos, &c.OtrosConceptos})
        if (*rs) c.Paso([&] { gConexion().CerrarRecordset(*rs); });
}

}  // namespace qz

// The engine's facts about document types and stored documents: the sign of
// a type, follow-up documents, automatic lots, charges and pending deliveries.
#include <QObject>
#include <QStringList>
#include <optional>

#include "documents/ClsCmnCptes.h"
#include "documents/ComprobantesAlmacen.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/TiposComprobanteAlmacen.h"
#include "documents/astInterno.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {

const QString kTipoInexistente =
    QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes");
const QString kAvisoOperador = QStringLiteral("Aviso al operador!!!");

// The VAT-book sign: the type as passed decides, then the stored Signo.
std::int16_t SignoLibroIVA(const QString& TC, bool debitoProveedor, const std::optional<int>& signo) {
    // "ND" is settled by the DebitoProveedor member before any stored Signo is read: -1 when it is
    // set, 1 otherwise.
    if (EsIgual(TC, "ND")) return debitoProveedor ? -1 : 1;
    // Types in this list always give 1, whatever Signo is stored for them.
    if (gUtil().EstaEnLista(TC, {"FCC", "NDC", "FC", "TK", "TKFC", "FP", "FPC"})) return 1;
    // With no stored Signo, the credit list gives -1 and any other type 1: "NCC" gives -1, "XX"
    // gives 1.
    if (!signo) return gUtil().EstaEnLista(TC, {"NC", "NCC", "NCP", "NCCP"}) ? -1 : 1;
    return static_cast<std::int16_t>(*signo);
}

// The stock sign: ES first, then the type as passed; 0 when neither decides.
std::int16_t SignoStock(const QString& TC, const QString& es) {
    // A stored ES decides before the type lists are consulted.
    if (EsIgual(es, "E")) return 1;
    if (EsIgual(es, "S")) return -1;
    // With ES neither "E" nor "S", the type lists decide: "NC" gives 1 and "TR" gives -1.
    if (gUtil().EstaEnLista(TC, {"IR", "AJP", "FCC", "NDC", "FPC", "NC", "RMC"})) return 1;
    if (gUtil().EstaEnLista(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "RM", "TR"})) return -1;
    // 0 is not a final sign: SignoComprobante turns it into 1.
    return 0;
}

}  // namespace

// Same as SignoComprobante, but the operator's warning goes through MuestraAviso.
std::int16_t ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
    return SignoComprobante(TC, LibroIVA, MuestraAviso);
}

std::int16_t ClsCmnCptes::SignoComprobante(const QString& TC, bool LibroIVA, const Avisador& avisa) {
    // The read's failure stays answered here: a retry has to run the read again.
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ObtieneSignoComprobante%")));
    // A read passed over leaves the type as existing, without its columns.
    bool leido = false;
    std::optional<SignosTipo> signos;
    pasos.Step([&] {
        signos = TiposComprobanteAlmacen(gConexion()).SignosDelTipo(TC);
        leido = true;
    });
    // The read ran and found no row: the type does not exist, so the operator is warned and 0 is
    // returned.
    if (leido && !signos) {
        avisa(AvisoOperador{kTipoInexistente, kAvisoOperador, true});
        return 0;
    }
    // A failed read whose answer is to leave also gives 0, so 0 reaches callers only for a missing
    // type or an abandoned read.
    if (pasos.Left()) return 0;
    std::int16_t signo = 0;
    // signos is empty here only when a failed read was passed over; the sign then stays 0 and
    // becomes 1.
    if (signos)
        signo = LibroIVA ? SignoLibroIVA(TC, DebitoProveedor, signos->signo) : SignoStock(TC, signos->es);
    // An undecided 0 becomes 1. For example, type "XX" with an empty ES in stock mode gets 0 from
    // SignoStock and returns 1.
    return signo == 0 ? 1 : signo;
}

bool ClsCmnCptes::TieneSPNL(const QString& Tcp, const QString& IdCptep) {
    return MovimientosStockAlmacen(gConexion()).TieneMovimientoSPNL(Tcp, IdCptep);
}

QString ClsCmnCptes::ObtieneLoteAutomatico() {
    // With no automatic lot stored yet, numbering starts at "1".
    const std::optional<QString> maximo = MovimientosStockAlmacen(gConexion()).MayorLoteAutomatico();
    if (!maximo) return QStringLiteral("1");
    bool ok = false;
    const double n = maximo->toDouble(&ok);
    // A stored maximum that does not parse as a number is thrown rather than replaced.
    if (!ok) throw TypeMismatchError(QStringLiteral("ObtieneLoteAutomatico"));
    // Zero decimals with 'f' keep large lots out of exponent form: "41" gives "42".
    return QString::number(n + 1, 'f', 0);
}

bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
    return ComprobantesAlmacen(gConexion())
        .TieneRelacionado(TC, SucNroLetra, Complemento, TenerEnCuentaAnulados);
}

double ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
    // The related documents' sum is rounded with RedondeaMoneda before it is returned.
    return RedondeaMoneda(ComprobantesAlmacen(gConexion()).ImporteRelacionados(TC, SucNroLetra));
}

double ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ImporteCargosReales@")));
    double importe = 0;
    pasos.Step([&] { importe = ComprobantesAlmacen(gConexion()).ImporteCargosAplicados(Cuenta); });
    // A read failure passed over reports 0 instead of a partial amount.
    return pasos.Left() ? 0 : importe;
}

void ClsCmnCptes::ControlDeCargosReales(QObject& FrmCtrlCargosReales, const QString& Cliente,
                                        const QString& Matricula) {
    // Both properties are set before ShowModal, so they are in place when the form is shown.
    FrmCtrlCargosReales.setProperty("Cliente", Cliente);
    FrmCtrlCargosReales.setProperty("Matricula", Matricula);
    Dialogs().ShowModal(FrmCtrlCargosReales);
}

double ClsCmnCptes::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                    double* Aplicado) {
    double pedido = ComprobantesAlmacen(gConexion()).CantidadPedida(TC, SucNroLetra, IdArticulo);
    const double entregado =
        MovimientosStockAlmacen(gConexion()).CantidadEntregada(TC, SucNroLetra, IdArticulo);
    // Raising the ordered quantity to the delivered one keeps the result at 0 or more. Ordered 10
    // and delivered 12 returns 0 with Aplicado 12, while ordered 10 and delivered 4 returns 6.
    if (pedido < entregado) pedido = entregado;
    // Aplicado is optional; a null pointer skips it.
    if (Aplicado) *Aplicado = entregado;
    return pedido - entregado;
}

}  // namespace qz

// The engine's facts about document types and stored documents: the sign of
// a type, follow-up documents, automatic lots, charges and pending deliveries.
#include <QObject>
#include <QStringList>

#include "documents/ClsCmnCptes.h"
#include "documents/astInterno.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {

const QString kTipoInexistente =
    QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes");
const QString kAvisoOperador = QStringLiteral("Aviso al operador!!!");

bool EnLista(const QString& tc, const QStringList& lista) {
    return lista.contains(tc, Qt::CaseInsensitive);
}

// The VAT-book sign: the type as passed decides, then the stored Signo.
std::int16_t SignoLibroIVA(const QString& TC, bool debitoProveedor, const ado::Field& signo) {
    if (EsIgual(TC, "ND")) return debitoProveedor ? -1 : 1;
    if (EnLista(TC, {"FCC", "NDC", "FC", "TK", "TKFC", "FP", "FPC"})) return 1;
    if (signo.IsNull()) return EnLista(TC, {"NC", "NCC", "NCP", "NCCP"}) ? -1 : 1;
    return static_cast<std::int16_t>(signo.Value().toInt());
}

// The stock sign: ES first, then the type as passed; 0 when neither decides.
std::int16_t SignoStock(const QString& TC, const QString& es) {
    if (EsIgual(es, "E")) return 1;
    if (EsIgual(es, "S")) return -1;
    if (EnLista(TC, {"IR", "AJP", "FCC", "NDC", "FPC", "NC", "RMC"})) return 1;
    if (EnLista(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "RM", "TR"})) return -1;
    return 0;
}

// Whether the query gives a row; traps nothing.
bool HayFilas(const QString& sql) {
    ado::RecordsetPtr rs;
    ast::Abre(sql, rs);
    const bool hay = rs && !rs->BOF();
    gConexion().CerrarRecordset(rs);
    return hay;
}

// A numeric field of the first row, or 0 when there is no row or it is Null.
double PrimerValor(const QString& sql, const QString& campo) {
    ado::RecordsetPtr rs;
    ast::Abre(sql, rs);
    double valor = 0;
    if (rs && !rs->BOF() && !rs->Fields(campo).IsNull())
        valor = gUtil().TextoADoble(gUtil().ValorATexto(rs->Fields(campo).Value()));
    gConexion().CerrarRecordset(rs);
    return valor;
}

QString DelOrigen(const QString& TC, const QString& SucNroLetra) {
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = ") +
           CodigoSQL(TC.trimmed(), 4) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
           TextoSQL(SucNroLetra.trimmed());
}

}  // namespace

std::int16_t ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ObtieneSignoComprobante%")));
    ado::RecordsetPtr rs;
    std::int16_t signo = 0;
    bool existe = true;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=") +
                      CodigoSQL(TC.trimmed(), 4),
                  rs);
    });
    pasos.Step([&] { existe = !rs || !rs->BOF(); });
    if (!existe) {
        gConexion().CerrarRecordset(rs);
        MsgBox(kTipoInexistente, vbCritical | vbOKOnly, kAvisoOperador);
        return 0;
    }
    pasos.Step([&] {
        if (!rs) return;
        signo = LibroIVA ? SignoLibroIVA(TC, DebitoProveedor, rs->Fields(QStringLiteral("Signo")))
                         : SignoStock(TC, gUtil().ValorATexto(rs->Fields(QStringLiteral("ES")).Value()));
    });
    gConexion().CerrarRecordset(rs);
    if (pasos.Left()) return signo;
    return signo == 0 ? 1 : signo;
}

bool ClsCmnCptes::TieneSPNL(const QString& Tcp, const QString& IdCptep) {
    return HayFilas(QStringLiteral("Select * from v_mv_stock where tc = 'spnl' and tc_origen = ") +
                    TextoSQL(Tcp) + QStringLiteral(" and idcomprobante_origen = ") + TextoSQL(IdCptep));
}

QString ClsCmnCptes::ObtieneLoteAutomatico() {
    ado::RecordsetPtr rs;
    ast::Abre(QStringLiteral(
                  "SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') "),
              rs);
    QString lote = QStringLiteral("1");
    if (rs && !rs->BOF() && !rs->Fields(QStringLiteral("Maximo")).IsNull()) {
        const QString maximo = rs->Fields(QStringLiteral("Maximo")).Value().toString().trimmed();
        bool ok = false;
        const double n = maximo.toDouble(&ok);
        if (!ok) {
            gConexion().CerrarRecordset(rs);
            throw TypeMismatchError(QStringLiteral("ObtieneLoteAutomatico"));
        }
        lote = QString::number(n + 1, 'f', 0);
    }
    gConexion().CerrarRecordset(rs);
    return lote;
}

bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
    QString sql = DelOrigen(TC, SucNroLetra) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") +
                  TextoSQL(Complemento) + QStringLiteral(" ");
    if (!TenerEnCuentaAnulados) sql += QStringLiteral(" AND ANULADA = 0");
    return HayFilas(sql);
}

double ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
    ado::RecordsetPtr rs;
    ast::Abre(DelOrigen(TC, SucNroLetra) + QStringLiteral(" AND ANULADA = 0"), rs);
    double total = 0;
    for (; rs && !rs->EOF_(); rs->MoveNext())
        total += gUtil().TextoAMoneda(gUtil().ValorATexto(rs->Fields(QStringLiteral("Importe")).Value()));
    gConexion().CerrarRecordset(rs);
    return RedondeaMoneda(total);
}

double ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ImporteCargosReales@")));
    ado::RecordsetPtr rs;
    double importe = 0;
    pasos.Step([&] {
        ast::Abre(QStringLiteral("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ") +
                      TextoSQL(Cuenta.trimmed()),
                  rs);
    });
    pasos.Step([&] {
        if (rs && !rs->EOF_())
            importe =
                gUtil().TextoAMoneda(gUtil().ValorATexto(rs->Fields(QStringLiteral("Importe")).Value()));
    });
    gConexion().CerrarRecordset(rs);
    return pasos.Left() ? 0 : importe;
}

void ClsCmnCptes::ControlDeCargosReales(QObject& FrmCtrlCargosReales, const QString& Cliente,
                                        const QString& Matricula) {
    FrmCtrlCargosReales.setProperty("Cliente", Cliente);
    FrmCtrlCargosReales.setProperty("Matricula", Matricula);
    Dialogs().ShowModal(FrmCtrlCargosReales);
}

double ClsCmnCptes::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                    double* Aplicado) {
    const QString filtro = QStringLiteral("(TC = ") + TextoSQL(TC) +
                           QStringLiteral(") AND IDCOMPROBANTE = ") + TextoSQL(SucNroLetra.trimmed()) +
                           QStringLiteral(" AND IDARTICULO = ") + CodigoSQL(IdArticulo.trimmed(), 25);
    double pedido =
        PrimerValor(QStringLiteral("SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock)  WHERE ") + filtro,
                    QStringLiteral("Cantidad"));
    const double entregado = PrimerValor(
        QStringLiteral("SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons WHERE ") + filtro,
        QStringLiteral("Cantidad"));
    if (pedido < entregado) pedido = entregado;
    if (Aplicado) *Aplicado = entregado;
    return pedido - entregado;
}

}  // namespace qz

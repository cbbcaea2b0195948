// The stock posting of a document as a request and its result: the checks
// and preparation of the call, the passes over the articles grid, then the
// movements written once the whole document is built
// (ClsCmnCptesEscrituraStock.cpp). It shows no box: failing steps go to the
// request's answer, what the user must be told comes back in the result, and
// what a read found (an unknown type) is told through the request as it comes.
#include <QCoreApplication>
#include <optional>
#include <set>
#include <vector>

#include "documents/ClsCmnCptes.h"
#include "documents/MovimientosStock.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/PosteoStock.h"
#include "documents/SolicitudPosteoStock.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

const QString kActualizaStock = QStringLiteral("ActualizaStock");
constexpr int kDejar = 3;  // the answer that leaves, when the request gives no answer

// A code as a literal at width 4; "" when it is blank.
QString CodigoLiteralOVacio(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QString() : TextoSQL(gUtil().FormatoCodigo(codigo.trimmed(), 4));
}

QString DeLaClave(const char* clave) {
    return TextoSQL(gUtil().FormatoCodigo(Cfg(QString::fromLatin1(clave)), 4));
}

// The document key's complement: a whole number, or nothing runs.
bool Complemento(const QString& texto, std::int64_t& valor) {
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t) ok = ok && c.isDigit();
    if (ok) valor = t.toLongLong(&ok);
    return ok;
}

// Origin type and document: "NULL" when blank, else a literal; the marker stays.
void PreparaOrigenes(QString& tcOrigen, QString& comprobanteOrigen) {
    tcOrigen = gUtil().FormatoCodigo(tcOrigen.trimmed(), 4);
    if (!EsDelGrid(tcOrigen))
        tcOrigen = tcOrigen.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(tcOrigen);
    if (!EsDelGrid(comprobanteOrigen))
        comprobanteOrigen =
            comprobanteOrigen.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(comprobanteOrigen);
}

void PreparaMotivo(QString& motivo) {
    if (EsDelGrid(motivo)) return;
    motivo = gUtil().ExtraeToken(motivo, QStringLiteral("'"));
    if (!motivo.trimmed().isEmpty())
        motivo = TextoSQL(gUtil().FormatoCodigo(motivo, 4));
    else if (motivo.isEmpty())
        motivo = DeLaClave("MotivoStockDefault");
    else
        motivo = QStringLiteral("NULL");
}

// The deposits of the call; under "ELDELGRID" the default deposit is kept for
// the rows that name none.
void PreparaDepositos(QString& deposito, QString& destino, PreparacionStock& prep) {
    const bool delGrid = EsDelGrid(deposito);
    if (delGrid || deposito.trimmed().isEmpty()) prep.DepositoDefault = DeLaClave("DepositoDefault");
    if (!delGrid)
        deposito = deposito.trimmed().isEmpty() ? prep.DepositoDefault : CodigoLiteralOVacio(deposito);
    destino = destino.trimmed().isEmpty() ? QStringLiteral("NULL") : CodigoLiteralOVacio(destino);
    prep.IdDeposito = deposito;
    prep.IdDepositoDestino = destino;
}

std::int16_t SignoDePasada(const PreparacionStock& prep, std::int16_t pasada, std::int16_t signo) {
    if (prep.EsTransferencia) signo = pasada == 1 ? -1 : 1;
    if (prep.EsOP) signo = pasada == 1 ? 1 : -1;
    return signo;
}

// One posting being run: the request and the result (whose parameters the
// steps prepare in place), the steps under the request's answer, the
// transaction, the progress window, and what the preparation works out.
class EnCurso {
public:
    EnCurso(const SolicitudPosteoStock& solicitud, ResultadoPosteoStock& resultado)
        : s(solicitud), r(resultado), pasos(Reportero()) {}
    EnCurso(const EnCurso&) = delete;
    EnCurso& operator=(const EnCurso&) = delete;
    // Also when a failure leaves the posting without passing through its answer.
    ~EnCurso() { CierraCartel(); }

    // The request's answer; the failure asked last is the message of a posting it ends.
    int Responde(const VbError& e) {
        ultimaFalla_ = e.Description;
        return s.Responde ? s.Responde(e) : kDejar;
    }
    ErrorReporter Reportero() {
        return [this](const VbError& e) { return Responde(e); };
    }
    // What a read found for the user: kept, and told through the request as it comes.
    Avisador Avisa() {
        return [this](const AvisoOperador& aviso) {
            r.avisados.push_back(aviso);
            if (s.Avisa) s.Avisa(aviso);
        };
    }
    void MuestraCartel() {
        gProgreso().MostrarProgreso(QStringLiteral("Grabando Stock...."), bandera);
        cartel_ = true;
    }
    // The progress window holds the flag until it closes: it closes on every way out.
    void CierraCartel() {
        if (cartel_) gProgreso().CerrarProgreso();
        cartel_ = false;
    }
    // A posting that fails leaves nothing: its transaction goes back, the
    // window closes and nothing is handed over.
    void Sale() {
        transaccion.reset();
        CierraCartel();
        r.sentencias.clear();
        r.movimientos = 0;
        r.hayError = true;
        if (r.falla.isEmpty()) r.falla = ultimaFalla_;
    }

    const SolicitudPosteoStock& s;
    ResultadoPosteoStock& r;
    ErrorAnswer pasos;
    std::optional<ado::TransactionGuard> transaccion;
    int bandera = 0;
    PreparacionStock prep;
    bool automatico = false;
    std::int16_t signo = 0;
    std::int16_t pasadas = 1;
    double contador = 0;

private:
    bool cartel_ = false;
    QString ultimaFalla_;
};

// Run at once, the statements of one posting take effect whole or not at all
// (a savepoint inside the caller's transaction). A transaction that cannot
// begin is a failure like any other; but a posting without it could be left
// half written, so even passed over it ends the posting.
bool AbreTransaccion(EnCurso& p) {
    const bool conTransaccion = !p.s.GeneraSentenciaSQL && gConexion().Conexion();
    if (conTransaccion) p.pasos.Step([&] { p.transaccion.emplace(*gConexion().Conexion()); });
    return !p.pasos.Left() && (!conTransaccion || p.transaccion);
}

void CopiaSolicitud(const SolicitudPosteoStock& s, PreparacionStock& prep) {
    prep.TC = s.TC;
    prep.SucNroLetra = s.SucNroLetra;
    prep.Fecha = s.Fecha;
    prep.EsTransferencia = s.EsTransferencia;
    prep.SignoRemota = s.SignoRemota;
    prep.Aduana = s.Aduana;
    prep.LoteOrigen = s.LoteOrigen;
    prep.Cuenta = s.Cuenta;
    prep.IdTecnico = s.IdTecnico;
    prep.IdVendedor = s.IdVendedor;
    prep.ArtMoneda = s.ArtMoneda;
    prep.ArtCotizacion = s.ArtCotizacion;
}

// The side of the type first: the complement is part of the key only on the
// sales side. A complement that is no whole number is reported and ends it.
bool PreparaClave(EnCurso& p) {
    CopiaSolicitud(p.s, p.prep);
    p.pasos.Step([&] { p.prep.EsCompras = MovimientosStockAlmacen(gConexion()).EsTipoDeCompras(p.s.TC); });
    if (p.pasos.Left()) return false;
    if (p.prep.EsCompras || Complemento(p.s.IdComplemento, p.prep.IdComplemento)) return true;
    p.Responde(TypeMismatchError(kActualizaStock));
    return false;
}

// The keys, the progress window, an order's earlier production, the origins,
// and the reception stamp of a purchase order (collected, it waits in the
// handed-over statements with the rest of the posting).
bool LeeAjustes(EnCurso& p, ClsCmnCptes& cptes) {
    bool irOblig = false;
    p.pasos.Step([&] {
        p.automatico = CfgSI(QStringLiteral("AsignacionAutomaticaDeLoteING"));
        p.prep.ConfirmaUDEquiv = CfgSI(QStringLiteral("ConfirmaUDEquiv"));
    });
    if (p.s.MuestraCartel) p.MuestraCartel();
    p.prep.EsOP = EsIgual(p.s.TC, "OP");
    if (p.prep.EsOP) p.pasos.Step([&] { p.prep.OPConSPNL = cptes.TieneSPNL(p.s.TC, p.s.SucNroLetra); });
    p.pasos.Step([&] { PreparaOrigenes(p.r.TcOrigen, p.r.ComprobanteOrigen); });
    p.pasos.Step([&] {
        const QString clave = Cfg(QStringLiteral("IR_Oblig")).trimmed();
        irOblig = !(clave.isEmpty() || EsIgual(clave, "NO"));
    });
    if (gUtil().EstaEnLista(p.s.TC, {QStringLiteral("FCC"), QStringLiteral("RMC")}) &&
        EsIgual(p.r.TcOrigen, TextoSQL(QStringLiteral("OC"))) && !irOblig)
        p.pasos.Step([&] {
            if (p.s.GeneraSentenciaSQL)
                p.r.sentencias +=
                    QChar(13) + SentenciaRecepcionOC(p.r.TcOrigen, p.r.ComprobanteOrigen, p.s.Fecha);
            else
                MovimientosStockAlmacen(gConexion())
                    .MarcaRecepcionOC(p.r.TcOrigen, p.r.ComprobanteOrigen, p.s.Fecha);
        });
    return !p.pasos.Left();
}

// The sign, the automatic lot, deposits and motive, the passes and the sequence counter.
bool PreparaValores(EnCurso& p, ClsCmnCptes& cptes) {
    p.signo = p.s.SignoRemota != 0 ? p.s.SignoRemota : cptes.SignoComprobante(p.s.TC, false, p.Avisa());
    if (p.signo == 0) p.signo = -1;
    if (p.automatico && p.signo == 1) p.pasos.Step([&] { p.r.LoteFijo = cptes.ObtieneLoteAutomatico(); });
    QCoreApplication::processEvents();
    p.pasos.Step([&] { PreparaDepositos(p.r.IdDeposito, p.r.IdDepositoDestino, p.prep); });
    p.pasos.Step([&] { PreparaMotivo(p.r.IdMotivoStock); });
    p.pasadas = p.s.EsTransferencia || p.prep.EsOP ? 2 : 1;
    if (p.prep.EsOP && p.prep.OPConSPNL) p.pasadas = 1;
    p.contador = p.s.SecuenciaFija > 0 ? p.s.SecuenciaFija : 0;
    if (p.prep.EsOP) {
        p.prep.IdDepositoDestino = p.r.IdDepositoDestino = p.r.IdDeposito;
        p.pasos.Step([&] {
            p.contador = MovimientosStockAlmacen(gConexion()).MaximaSecuenciaStock(p.s.TC, p.s.SucNroLetra);
            if (p.contador != 0) p.contador += 1;
        });
    }
    if (p.pasos.Left()) return false;
    p.prep.LoteFijo = p.r.LoteFijo;
    p.prep.IdMotivoStock = p.r.IdMotivoStock;
    p.prep.TcOrigen = p.r.TcOrigen;
    p.prep.ComprobanteOrigen = p.r.ComprobanteOrigen;
    p.pasos.Step([&] {
        if (!p.s.grilla) throw ObjectNotSetError(kActualizaStock);
    });
    return !p.pasos.Left() && p.s.grilla;
}

// The movements of every pass, built whole before any is written. With
// "ELDELGRID" the result keeps the last movement's motive and origins.
bool ArmaMovimientos(EnCurso& p, ArmadorMovimientos& armador, std::vector<MovimientoStock>& movimientos) {
    for (std::int16_t pasada = 1; pasada <= p.pasadas; ++pasada) {
        armador.Pasada(pasada, SignoDePasada(p.prep, pasada, p.signo), movimientos,
                       [&p](const std::function<void()>& paso) { return p.pasos.Step(paso); });
        p.r.IdMotivoStock = armador.Motivo();
        p.r.TcOrigen = armador.TcOrigen();
        p.r.ComprobanteOrigen = armador.ComprobanteOrigen();
        if (p.pasos.Left()) return false;
        if (!armador.ArticuloSinCantidades().isEmpty()) {
            FallaConAviso(p.r, QStringLiteral("No se informaron las cantidades de los lotes del articulo ") +
                                   armador.ArticuloSinCantidades() +
                                   QStringLiteral(". No se grabó el stock del comprobante."));
            return false;
        }
    }
    return true;
}

// A commit the database refuses is a database error of the posting: nothing of it stays.
bool Confirma(EnCurso& p) {
    if (!p.transaccion) return true;
    try {
        p.transaccion->Commit();
    } catch (const VbError& e) {
        FallaConAviso(p.r, e.Description);
        return false;
    }
    return true;
}

ResultadoPosteoStock ParametrosDe(const SolicitudPosteoStock& s) {
    ResultadoPosteoStock r;
    r.IdDeposito = s.IdDeposito;
    r.IdDepositoDestino = s.IdDepositoDestino;
    r.IdMotivoStock = s.IdMotivoStock;
    r.TcOrigen = s.TcOrigen;
    r.ComprobanteOrigen = s.ComprobanteOrigen;
    r.LoteFijo = s.LoteFijo;
    return r;
}

}  // namespace

ResultadoPosteoStock ClsCmnCptes::PosteaStock(const SolicitudPosteoStock& solicitud) {
    ResultadoPosteoStock r = ParametrosDe(solicitud);
    if (gUNegocio.trimmed().isEmpty()) {
        FallaConAviso(
            r,
            QStringLiteral("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene "
                           "asignado una unidad de negocio"),
            QStringLiteral("Atencion!"));
        return r;
    }
    EnCurso p(solicitud, r);
    if (!AbreTransaccion(p) || !PreparaClave(p) || !LeeAjustes(p, *this) || !PreparaValores(p, *this)) {
        p.Sale();
        return r;
    }
    GrillaStockDe<FlexGrid> grilla(*solicitud.grilla);
    ArmadorMovimientos armador(*this, grilla, p.prep, p.contador);
    std::vector<MovimientoStock> movimientos;
    if (!ArmaMovimientos(p, armador, movimientos)) {
        p.Sale();
        return r;
    }
    PosteoStock posteo(*solicitud.grilla, grilla, p.prep, solicitud.GeneraSentenciaSQL, r);
    posteo.IdMotivoStock = &r.IdMotivoStock;
    posteo.TcOrigen = &r.TcOrigen;
    posteo.CuentaMovimiento = armador.CuentaMovimiento();
    posteo.HayComodato = armador.HayComodato();
    posteo.Contador = armador.Contador();
    posteo.MuestraCartel = solicitud.MuestraCartel;
    posteo.Bandera = &p.bandera;
    posteo.Manejador = p.Reportero();
    posteo.RespondeAsiento = solicitud.RespondeAsiento;
    posteo.AvisaAlMomento = p.Avisa();
    if (!EscribeMovimientos(posteo, movimientos, p.pasos) ||
        !CierraPosteoStock(posteo, static_cast<std::int16_t>(p.pasadas + 1),
                           SignoDePasada(p.prep, p.pasadas, p.signo)) ||
        !Confirma(p)) {
        p.Sale();
        return r;
    }
    r.comprobanteInsumos = posteo.ComprobanteInsumos;
    p.CierraCartel();
    return r;
}

bool ClsCmnCptes::EscribeMovimientos(PosteoStock& posteo, const std::vector<MovimientoStock>& movimientos,
                                     ErrorAnswer& pasos) {
    if (!posteo.Collected) numeracionAsiento_ = NumeracionAsiento::PosteoNuevo;
    const struct Restaura {
        NumeracionAsiento& n;
        ~Restaura() { n = NumeracionAsiento::Publica; }
    } restaura{numeracionAsiento_};
    std::set<std::int32_t> conAsiento;  // grid rows with a movement written, and so their entry
    for (const MovimientoStock& m : movimientos) {
        bool escrito = true, hecho = false;
        const bool primero = !conAsiento.contains(m.fila);
        pasos.Step([&] {
            escrito = EscribeMovimiento(posteo, m, primero);
            hecho = true;
        });
        if (!escrito || pasos.Left()) return false;
        // A movement passed over (answer 5) leaves the entry to the row's next one.
        if (!hecho) continue;
        conAsiento.insert(m.fila);
        posteo.MovimientoEscrito();
    }
    return true;
}

}  // namespace qz

#include "documents/BuscaArticulo.h"

#include <array>
#include <cmath>
#include <functional>

#include "documents/ArticulosAlmacen.h"
#include "documents/ProgramasSuite.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"

namespace qz {
namespace {

constexpr int kAnchoArticulo = 25;

const QString kMensajeOtraUnidad =
    QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada");

// A text that reads wholly as a number, blanks around it aside.
bool EsNumeroDeMoneda(const QString& texto) {
    if (texto.trimmed().isEmpty()) return false;
    bool ok = false;
    const double valor = gUtil().TextoAMoneda(texto, &ok);
    return ok && std::isfinite(valor);
}

// "3*ABC": quantity 3, code "ABC". A quantity that reads as 0 is still handed
// back, but the code keeps its "*".
void QuitaCantidad(QString& codigo, double& cantidad, bool esMaestro) {
    const int asterisco = static_cast<int>(codigo.indexOf(QLatin1Char('*')));
    if (codigo.size() < 3 || asterisco < 0 || esMaestro) return;
    cantidad = gUtil().TextoAMoneda(codigo.left(asterisco));
    if (cantidad != 0) codigo = codigo.mid(asterisco + 1).trimmed();
}

// "123A456": batch 123, code 456; "A456": no batch, code 456. Only digits
// after the separator make it one, so "12A" and "AB12" stay whole.
void QuitaLote(QString& codigo, QString& lote, bool esMaestro) {
    const int p = static_cast<int>(codigo.indexOf(QLatin1Char('A'), 0, Qt::CaseInsensitive));
    if (codigo.size() < 3 || p < 0 || esMaestro) return;
    const QString antes = codigo.left(p), despues = codigo.mid(p + 1);
    if (!EsNumeroDeMoneda(despues)) return;
    if (EsNumeroDeMoneda(antes)) {
        lote = antes.trimmed();
        codigo = despues.trimmed();
    } else if (p == 0) {
        lote.clear();
        codigo = despues.trimmed();
    }
}

// One lookup's queries, all into the same working recordset, under one error answer.
class Consultas {
public:
    // How the store opens one query into the working recordset.
    using Apertura = std::function<void(ArticulosAlmacen&, ado::RecordsetPtr&, bool soloLectura)>;

    Consultas(ArticulosAlmacen& articulos, ado::RecordsetPtr rs, bool soloLectura, QString& unidadBase)
        : articulos_(articulos),
          rs_(std::move(rs)),
          soloLectura_(soloLectura),
          unidadBase_(unidadBase),
          pasos_([](const VbError& e) { return MensajeError(e); }) {}

    // True when the query returned a row; a failure skipped at the dialog counts as none.
    bool Abre(const Apertura& abre) {
        bool fila = false;
        pasos_.Step([&] {
            abre(articulos_, rs_, soloLectura_);
            if (rs_->BOF()) return;
            unidadBase_ = gUtil().ValorATexto(rs_->Fields(QStringLiteral("UdBase")).Value());
            fila = true;
        });
        return fila;
    }
    // A text column of the row found; a Null there is a failure like any other.
    void Lee(const QString& columna, QString& destino) {
        pasos_.Step([&] {
            const QVariant v = rs_->Fields(columna).Value();
            if (!v.isValid() || v.isNull()) throw InvalidUseOfNullError(AppTitle());
            destino = gUtil().ValorATexto(v);
        });
    }
    bool HayFila() const { return rs_ && rs_->State() == ado::adStateOpen && !rs_->BOF() && !rs_->EOF_(); }
    bool Salio() const { return pasos_.Left(); }
    ErrorAnswer& Pasos() { return pasos_; }
    ado::RecordsetPtr& Recordset() { return rs_; }

private:
    ArticulosAlmacen& articulos_;
    ado::RecordsetPtr rs_;
    bool soloLectura_;
    QString& unidadBase_;
    ErrorAnswer pasos_;
};

// The article code first (or the main bar code first), then every bar code,
// then the first key again in its own place. Stops at the first row.
bool BuscaPorCodigos(Consultas& q, QString& codigo, bool codigoBarraPrimero) {
    const std::array<ClaveArticulo, 8> claves = {
        codigoBarraPrimero ? ClaveArticulo::BarraPrimero : ClaveArticulo::Codigo,
        ClaveArticulo::Barra,
        ClaveArticulo::BarraDUN,
        ClaveArticulo::Barra1,
        ClaveArticulo::Barra2,
        ClaveArticulo::Barra3,
        ClaveArticulo::Barra4,
        ClaveArticulo::Codigo,
    };
    for (const ClaveArticulo clave : claves) {
        const QString valor = codigo;
        if (q.Abre([&](ArticulosAlmacen& a, ado::RecordsetPtr& rs, bool soloLectura) {
                a.AbrePorClave(clave, valor, rs, soloLectura);
            })) {
            q.Lee(QStringLiteral("IdArticulo"), codigo);
            return true;
        }
        if (q.Salio()) return false;
    }
    return false;
}

// The supplier's own code: through its purchase list when one is named,
// else as the article's supplier code for that account.
bool BuscaPorProveedor(Consultas& q, QString& codigo, const QString& cuenta, const QString& lista) {
    if (cuenta.trimmed().isEmpty()) return false;
    bool porLista = false;
    if (!lista.trimmed().isEmpty()) {
        if (q.Abre([&](ArticulosAlmacen& a, ado::RecordsetPtr& rs, bool soloLectura) {
                a.AbrePorListaDeCompra(codigo, lista, rs, soloLectura);
            })) {
            q.Lee(QStringLiteral("IdArticulo"), codigo);
            porLista = true;
        }
        if (q.Salio()) return false;
    }
    const bool hallado = q.Abre([&](ArticulosAlmacen& a, ado::RecordsetPtr& rs, bool soloLectura) {
        if (porLista)
            a.AbrePorCodigoDeLista(codigo, rs, soloLectura);
        else
            a.AbrePorCodigoDeProveedor(codigo, cuenta, rs, soloLectura);
    });
    if (!hallado) return false;
    q.Lee(QStringLiteral("IdArticulo"), codigo);
    return true;
}

bool TipoSinControlDeUnidad(const QString& tc) {
    return QStringList{QStringLiteral("FP"), QStringLiteral("NCFP"), QStringLiteral("NP")}.contains(
        tc, Qt::CaseInsensitive);
}

// A sales program may not take an article of another business unit than the
// user's: mode 0 refuses it with a message, mode 1 lets it through marked 2.
void ControlaUnidadDeNegocio(const ado::RecordsetPtr& fila, ErrorAnswer& pasos, bool& encontrado,
                             const QString& tc, std::int16_t& modo) {
    if (!EsProgramaEnCurso(gProgramasSuite().Ventas) || !gRazonSocialPorUneg || !encontrado) return;
    if (TipoSinControlDeUnidad(tc)) return;
    bool otraUnidad = false;
    pasos.Step([&] {
        const QString tipo = gUtil().ValorATexto(fila->Fields(QStringLiteral("IdTipo")).Value());
        otraUnidad = tipo.compare(gUNegocio, Qt::CaseInsensitive) != 0;
    });
    if (!otraUnidad || pasos.Left()) return;
    if (modo == 0) {
        MsgBox(kMensajeOtraUnidad, vbOKOnly, AppTitle());
        encontrado = false;
    } else if (modo == 1) {
        modo = 2;
    }
}

}  // namespace

bool BuscaArticulo(QString& codigo, ado::RecordsetPtr& rs, const bool& soloLectura, bool& codigoBarraPrimero,
                   QString& descripcion, const QString& cuentaProveedor, QString& unidadBase,
                   const QString& listaPrecios, double& cantidad, double& /*precio*/, QString& lote,
                   const QString& tipoComprobante, std::int16_t& modoUNegocio) {
    unidadBase.clear();
    ArticulosAlmacen articulos(gConexion());
    Consultas q(articulos, rs, soloLectura, unidadBase);
    if (codigo.size() <= 3) codigoBarraPrimero = false;

    const bool esMaestro = EsProgramaEnCurso(gProgramasSuite().MaestroArticulos);
    QuitaCantidad(codigo, cantidad, esMaestro);
    if (gAsignacionAutomaticaDeLoteING) QuitaLote(codigo, lote, esMaestro);

    bool encontrado = BuscaPorCodigos(q, codigo, codigoBarraPrimero);
    if (!encontrado && !q.Salio()) encontrado = BuscaPorProveedor(q, codigo, cuentaProveedor, listaPrecios);
    if (q.Salio()) return false;

    rs = q.Recordset();
    if (q.HayFila()) q.Lee(QStringLiteral("Descripcion"), descripcion);
    if (q.Salio()) return false;
    ControlaUnidadDeNegocio(q.Recordset(), q.Pasos(), encontrado, tipoComprobante, modoUNegocio);
    return encontrado && !q.Salio();
}

std::optional<bool> BuscaArticuloLeido(
    QString& codigo, ado::RecordsetPtr& rs, const QString& tipoComprobante, std::int16_t& modoUNegocio,
    const std::function<ado::RecordsetPtr(const QString&)>& filaPorCodigo) {
    // A quantity or batch written into the code changes what is looked up.
    const bool esMaestro = EsProgramaEnCurso(gProgramasSuite().MaestroArticulos);
    QString tomado = codigo, lote;
    double cantidad = 0;
    QuitaCantidad(tomado, cantidad, esMaestro);
    if (gAsignacionAutomaticaDeLoteING) QuitaLote(tomado, lote, esMaestro);
    if (tomado != codigo) return std::nullopt;
    ado::RecordsetPtr fila = filaPorCodigo(gUtil().FormatoCodigo(codigo, kAnchoArticulo));
    // A Null code or description fails in the lookup, which reports it.
    if (!fila || fila->Fields(QStringLiteral("IdArticulo")).IsNull() ||
        fila->Fields(QStringLiteral("Descripcion")).IsNull())
        return std::nullopt;
    codigo = gUtil().ValorATexto(fila->Fields(QStringLiteral("IdArticulo")).Value());
    rs = fila;
    bool encontrado = true;
    ErrorAnswer pasos([](const VbError& e) { return MensajeError(e); });
    ControlaUnidadDeNegocio(rs, pasos, encontrado, tipoComprobante, modoUNegocio);
    return encontrado && !pasos.Left();
}

}  // namespace qz

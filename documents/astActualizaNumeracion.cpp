// The recording of a used number in its book: written directly, or returned
// as statements for the caller's save script.
#include <cmath>
#include <limits>
#include <optional>

#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz::ast {

namespace {

struct Registro {
    QString& TC;
    const QString& Sistema;
    const QString& Sucursal;
    const QString& Numero;
    QString& Letra;
    bool SoloSentencia;
    QString& Sentencia;
    bool ForzarControl;
    bool OmitirActualizacion;
    ado::RecordsetPtr rs;

    QString Codigo() const { return gUtil().FormatoCodigo(TC.trimmed(), 4); }
    QString Columna() const { return (Letra + QStringLiteral("_ULTIMO_NRO")).trimmed(); }
    QString Talonario() const { return QString::number(TalonarioEnUso); }

    void AbreEditable(const QString& sql) {
        ClsConexion& cn = gConexion();
        cn.AbrirRecordsetSQL(sql, rs, cn.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
    }
    // A branch other than the book's records nothing.
    bool MismaSucursal() const {
        const ClsUtil& u = gUtil();
        return u.TextoADoble(Sucursal) ==
               u.TextoADoble(u.ValorATexto(rs->Fields(Letra + QStringLiteral("_SUC_DEFAULT")).Value()));
    }
    // The book's next number must be a whole number its column holds: "inf",
    // "nan", 8.5 or 300 digits would leave the book unusable. Refused as a
    // type mismatch (13) before anything is written or returned.
    void CompruebaNumero() const {
        const std::optional<double> n = LeeNumero(Numero);
        double minimo = -9007199254740992.0, maximo = 9007199254740992.0;  // whole in a double
        switch (rs->Fields(Columna()).Type()) {
            case ado::adTinyInt:
            case ado::adUnsignedTinyInt:
                minimo = 0, maximo = 255;
                break;
            case ado::adSmallInt:
                minimo = std::numeric_limits<qint16>::min(), maximo = std::numeric_limits<qint16>::max();
                break;
            case ado::adInteger:
                minimo = std::numeric_limits<qint32>::min(), maximo = std::numeric_limits<qint32>::max();
                break;
            default:
                break;
        }
        if (!n || !std::isfinite(*n) || std::trunc(*n) != *n || *n < minimo || *n > maximo)
            throw TypeMismatchError(QStringLiteral("ast"));
    }
    // The number goes into the statement bare: it must be one.
    QString Actualizacion(const QString& condicionTalonario) const {
        CompruebaNumero();
        return QStringLiteral(" UPDATE V_TA_CPTE SET ") + Letra + QStringLiteral("_ULTIMO_NRO = ") + Numero +
               QStringLiteral(" WHERE CODIGO = ") + TextoSQL(gUtil().FormatoCodigo(TC, 4)) +
               condicionTalonario + Talonario();
    }
    // Accounting books, purchase orders and forced calls also record the saved
    // document's number (the next one minus one) as a control row.
    void AgregaControl() {
        const ClsUtil& u = gUtil();
        const bool contable = u.ValorATexto(rs->Fields(QStringLiteral("Sistema")).Value())
                                  .compare(QLatin1String("Contable"), Qt::CaseInsensitive) == 0;
        const bool oc = TC.trimmed().compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0;
        if (!contable && !ForzarControl && !oc) return;
        Sentencia += QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (") +
                     TextoSQL(Codigo()) + QStringLiteral(",") +
                     TextoSQL(EnDigitos(u.TextoAMoneda(Sucursal), 4)) + QStringLiteral(",") +
                     TextoSQL(EnDigitos(u.TextoAMoneda(Numero) - 1, 8)) + QStringLiteral(",") +
                     TextoSQL(Letra) + QStringLiteral(")\r\n");
    }
    void Escribe() {
        CompruebaNumero();
        rs->Fields(Columna()).SetValue(Numero);
        rs->Fields(QStringLiteral("fechahora_modificacion"))
            .SetValue(FormateaFecha(Now(), FormatoFechaHora()));
    }
};

// A book of V_TA_CPTE: its next number only grows.
void EnLibro(Registro& r) {
    if (!r.MismaSucursal()) return;
    const ClsUtil& u = gUtil();
    const QVariant ultimo = r.rs->Fields(r.Letra + QStringLiteral("_ULTIMO_NRO")).Value();
    const bool actualizar = ultimo.isNull() || !ultimo.isValid() ||
                            !(u.TextoAMoneda(u.ValorATexto(ultimo)) + 1 > u.TextoAMoneda(r.Numero));
    if (r.SoloSentencia) {
        if (actualizar && !r.OmitirActualizacion)
            r.Sentencia = r.Actualizacion(QStringLiteral(" AND TALONARIO="));
        r.AgregaControl();
        return;
    }
    if (actualizar) r.Escribe();
    r.rs->Update();
}

// A book of the suite's table: recorded without the growth test.
void EnTablaSuite(Registro& r) {
    if (!r.MismaSucursal()) return;
    if (r.SoloSentencia) {
        r.Sentencia = r.Actualizacion(QStringLiteral(" AND TALONARIO ="));
        r.AgregaControl();
        return;
    }
    r.Escribe();
    r.rs->Update();
}

}  // namespace

void ActualizaNumeracionComprobante(QString& TC, QString& Sistema, QString& Sucursal, QString& Numero,
                                    QString& Letra, bool& SoloSentencia, QString& Sentencia,
                                    bool& ForzarControl, bool& OmitirActualizacion) {
    ClsConexion& cn = gConexion();
    ErrorAnswer pasos(Reportero(QStringLiteral("ConsultaComprobante")));
    const QString propio = TC;
    TC = ObtieneTcNumeracion(TC);
    Registro r{
        TC, Sistema, Sucursal, Numero, Letra, SoloSentencia, Sentencia, ForzarControl, OmitirActualizacion,
        {}};
    bool hallado = false;
    pasos.Step([&] {
        QString mensaje, sinFecha;
        ValidaNumeracionComprobante(TC, Sucursal, Numero, Letra, mensaje, sinFecha);
    });
    pasos.Step([&] {
        r.AbreEditable(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
                       TextoSQL(r.Codigo()) + QStringLiteral(" AND TALONARIO =") + r.Talonario());
    });
    pasos.Step([&] {
        hallado = !Lista(r.rs).EOF_();
        if (!hallado) return;
        if (Letra.isEmpty()) Letra = QStringLiteral("X");
        EnLibro(r);
    });
    if (!hallado) {
        pasos.Step([&] {
            r.AbreEditable(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") +
                           TextoSQL(r.Codigo()) + QStringLiteral(" AND SISTEMA = ") +
                           TextoSQL(Sistema.trimmed()) + QStringLiteral(" AND TALONARIO = ") + r.Talonario());
        });
        pasos.Step([&] {
            hallado = !Lista(r.rs).EOF_();
            if (!hallado) return;
            if (Letra.isEmpty()) Letra = QStringLiteral("X");
            EnTablaSuite(r);
        });
    }
    if (!hallado) {
        pasos.Step([&] {
            Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
                     TextoSQL(r.Codigo()),
                 r.rs);
        });
        pasos.Step([&] {
            if (Lista(r.rs).EOF_()) {
                MsgBox(
                    QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante "
                                   "configurado"),
                    vbCritical | vbOKOnly, QStringLiteral("ATENCION"));
            } else if (ValorLogico(gUtil().ValorATexto(r.rs->Fields(QStringLiteral("Externo")).Value()),
                                   false)) {
                Sentencia.clear();
            }
        });
    }
    if (pasos.Left()) return;
    cn.CerrarRecordset(r.rs);
    TC = propio;
}

}  // namespace qz::ast

// The recording of a used number in its book: written directly, or returned
// as statements for the caller's save script.
#include <cmath>
#include <limits>
#include <optional>

#include "documents/NumeracionAlmacen.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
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
    NumeracionAlmacen& libros;
    ado::RecordsetPtr rs;

    QString Codigo() const { return gUtil().FormatoCodigo(TC.trimmed(), 4); }
    QString Columna() const { return (Letra + QStringLiteral("_ULTIMO_NRO")).trimmed(); }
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
    QString Actualizacion(bool libroDeLaSuite) const {
        CompruebaNumero();
        return SentenciaUltimoNumero(gConexion(), Letra, Numero, TC, TalonarioEnUso, libroDeLaSuite);
    }
    // Accounting books, purchase orders and forced calls also record the saved
    // document's number (the next one minus one) as a control row.
    void AgregaControl() {
        const ClsUtil& u = gUtil();
        const bool contable = u.ValorATexto(rs->Fields(QStringLiteral("Sistema")).Value())
                                  .compare(QLatin1String("Contable"), Qt::CaseInsensitive) == 0;
        const bool oc = TC.trimmed().compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0;
        if (!contable && !ForzarControl && !oc) return;
        Sentencia += SentenciaControlNumero(gConexion(), Codigo(), EnDigitos(u.TextoAMoneda(Sucursal), 4),
                                            EnDigitos(u.TextoAMoneda(Numero) - 1, 8), Letra);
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
        if (actualizar && !r.OmitirActualizacion) r.Sentencia = r.Actualizacion(false);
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
        r.Sentencia = r.Actualizacion(true);
        r.AgregaControl();
        return;
    }
    r.Escribe();
    r.rs->Update();
}

// Opens a book with `abre` and records the number in it by `registra`; false
// when there is no such book.
template <class Abre, class Registra>
bool EnElLibro(Registro& r, ErrorAnswer& pasos, Abre&& abre, Registra&& registra) {
    bool hallado = false;
    pasos.Step([&] { abre(); });
    pasos.Step([&] {
        hallado = !Lista(r.rs).EOF_();
        if (!hallado) return;
        if (r.Letra.isEmpty()) r.Letra = QStringLiteral("X");
        registra(r);
    });
    return hallado;
}

// No book took the number: an external type (numbered outside) leaves no
// statement. True when the type has no configuration at all.
bool SinLibro(Registro& r, ErrorAnswer& pasos) {
    bool sinConfigurar = false;
    pasos.Step([&] { r.libros.AbreTipo(r.Codigo(), r.rs); });
    pasos.Step([&] {
        sinConfigurar = Lista(r.rs).EOF_();
        if (!sinConfigurar &&
            ValorLogico(gUtil().ValorATexto(r.rs->Fields(QStringLiteral("Externo")).Value()), false))
            r.Sentencia.clear();
    });
    return sinConfigurar;
}

}  // namespace

void ActualizaNumeracionComprobante(QString& TC, QString& Sistema, QString& Sucursal, QString& Numero,
                                    QString& Letra, bool& SoloSentencia, QString& Sentencia,
                                    bool& ForzarControl, bool& OmitirActualizacion) {
    ClsConexion& cn = gConexion();
    NumeracionAlmacen libros(cn);
    ErrorAnswer pasos(Reportero(QStringLiteral("ConsultaComprobante")));
    const QString propio = TC;
    TC = ObtieneTcNumeracion(TC);
    Registro r{TC,
               Sistema,
               Sucursal,
               Numero,
               Letra,
               SoloSentencia,
               Sentencia,
               ForzarControl,
               OmitirActualizacion,
               libros,
               {}};
    pasos.Step([&] {
        QString mensaje, sinFecha;
        ValidaNumeracionComprobante(TC, Sucursal, Numero, Letra, mensaje, sinFecha);
    });
    const bool hallado =
        EnElLibro(
            r, pasos, [&] { libros.AbreLibroEditable(r.Codigo(), TalonarioEnUso, r.rs); }, EnLibro) ||
        EnElLibro(
            r, pasos, [&] { libros.AbreLibroSuiteEditable(r.Codigo(), Sistema, TalonarioEnUso, r.rs); },
            EnTablaSuite);
    if (!hallado && SinLibro(r, pasos))
        MsgBox(QStringLiteral(
                   "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado"),
               vbCritical | vbOKOnly, QStringLiteral("ATENCION"));
    if (pasos.Left()) return;
    cn.CerrarRecordset(r.rs);
    TC = propio;
}

}  // namespace qz::ast

// The check of a number against the books of its type, branch and letter.
#include "documents/NumeracionAlmacen.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"

namespace qz::ast {

namespace {

const QString kLetras = QStringLiteral("A,B,C,E,R,X,M");

// Only a single letter of the list (or none): the letter becomes part of the
// column names of the book query.
bool LetraValida(const QString& letra) {
    const QString l = letra.trimmed();
    return l.isEmpty() || (l.size() == 1 && kLetras.split(QLatin1Char(',')).contains(l, Qt::CaseInsensitive));
}

double Numerico(const QVariant& v) {
    return ValorNumerico(gUtil().ValorATexto(v));
}

// A book row's range for one letter.
struct Rango {
    QVariant desde, hasta;
    bool modifica = false;
    bool externo = false;

    Rango(ado::Recordset& rs, const QString& L) {
        desde = rs.Fields(L + QStringLiteral("_NRO_DESDE")).Value();
        hasta = rs.Fields(L + QStringLiteral("_NRO_HASTA")).Value();
        // As the book choice reads it: an empty or Null value is True.
        modifica =
            ValorLogico(gUtil().ValorATexto(rs.Fields(QStringLiteral("Modificanumeracion")).Value()), true);
        const QVariant e = rs.Fields(QStringLiteral("Externo")).Value();
        externo = !EsNulo(e) && ValorLogico(gUtil().ValorATexto(e), true);
    }
    // Both limits 0 on a book whose numbers may be changed: any number goes.
    bool Libre() const {
        return !EsNulo(desde) && !EsNulo(hasta) && Numerico(desde) == 0 && Numerico(hasta) == 0 && modifica;
    }
    // A Null limit is never met.
    bool DesdeCumple(double n) const { return !EsNulo(desde) && n >= Numerico(desde); }
    bool HastaCumple(double n) const { return !EsNulo(hasta) && n <= Numerico(hasta); }
};

// Walks the branch's books; the last one whose range holds the number becomes
// the book in use. Returns the external flag last read.
bool BuscaTalonario(NumeracionAlmacen& libros, const QString& codigo, const QString& Sucursal,
                    const QString& L, double numero) {
    ado::RecordsetPtr rs;
    libros.AbreLibrosDeSucursal(codigo, L, Sucursal, rs);
    bool externo = false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const Rango r(*rs, L);
        externo = r.externo;
        if (r.externo || r.Libre()) break;
        if (r.DesdeCumple(numero) && r.HastaCumple(numero))
            TalonarioEnUso =
                EnteroPar<std::int16_t>(Numerico(rs->Fields(QStringLiteral("TALONARIO")).Value()));
    }
    return externo;
}

bool Vencido(ado::Recordset& libro, const QString& L, const QString& Fecha) {
    if (Fecha.isEmpty()) return false;
    const QString vence = gUtil().ValorATexto(libro.Fields(QStringLiteral("Vence") + L).Value());
    if (vence.isEmpty()) return false;
    const QDateTime hasta = LeeFecha(vence), fecha = LeeFecha(Fecha);
    if (!hasta.isValid() || !fecha.isValid()) throw TypeMismatchError(QStringLiteral("ast"));
    return hasta < fecha;
}

QString FueraDeRango(double numero, const char* limite, const QVariant& valor) {
    return QStringLiteral("\rEl Número de comprobante (") + QString::number(numero, 'g', 15) +
           QStringLiteral(") no respeta el parametro ") + QLatin1String(limite) +
           QStringLiteral(" del comprobante (") + gUtil().ValorATexto(valor) +
           QStringLiteral(") , Nro de Control: ") + QString::number(TalonarioEnUso);
}

}  // namespace

bool ValidaNumeracionComprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                 QString& Mensaje, QString& Fecha) {
    const double numero = ValorNumerico(Numero);
    bool valido = numero > 0;
    if (!LetraValida(Letra)) {
        Mensaje = QStringLiteral(" La letra Informada no es Valida, la misma debe ser ") + kLetras;
        return false;
    }
    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
    const QString L = Letra.trimmed().toUpper();
    NumeracionAlmacen libros(gConexion());
    if (libros.EsExterno(TC)) {
        Mensaje.clear();
        return true;
    }
    const QString codigo = gUtil().FormatoCodigo(TC.trimmed(), 4);
    const bool externo = BuscaTalonario(libros, codigo, Sucursal, L, numero);
    ado::RecordsetPtr libro;
    libros.AbreLibro(codigo, TalonarioEnUso, libro);
    if (libro->EOF_()) {
        Mensaje = QStringLiteral("Debe configurar la numeracióN de Comprobantes");
        return false;
    }
    const Rango r(*libro, L);
    if (externo || r.Libre()) {
        Mensaje.clear();
        return true;
    }
    if (Vencido(*libro, L, Fecha)) {
        valido = false;
        Mensaje = QStringLiteral("El rango de numeracion del comprobante ") + TC +
                  QStringLiteral(" Control nro: ") + QString::number(TalonarioEnUso) +
                  QStringLiteral(
                      " se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante ") +
                  TC;
    }
    if (valido && !r.DesdeCumple(numero)) {
        valido = false;
        Mensaje += FueraDeRango(numero, "NRO DESDE", r.desde);
    }
    if (valido && !r.HastaCumple(numero)) {
        valido = false;
        Mensaje += FueraDeRango(numero, "NRO HASTA", r.hasta);
    }
    Mensaje += QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
    if (valido) Mensaje.clear();
    return valido;
}

}  // namespace qz::ast

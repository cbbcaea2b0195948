// The proposed number of a new document: the book's number, checked against
// the store of its type and moved past the largest stored number.
#include "documents/NumeracionAlmacen.h"
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz::ast {

namespace {

bool Es(const QString& TC, const char* tipo) {
    return TC.compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

// The number in positions 5 to 12 of a stored document key.
double NumeroDeClave(const QVariant& clave) {
    return gUtil().TextoAMoneda(gUtil().ValorATexto(clave).mid(4, 8));
}

bool HayValor(ado::RecordsetPtr& rs) {
    return !Lista(rs).EOF_() && !rs->Fields(QStringLiteral("Ultimo")).IsNull();
}

struct Propuesta {
    const QString& TC;
    const QString& Sucursal;
    QString& Numero;
    const QString& Letra;
    NumeracionAlmacen& libros;
    ado::RecordsetPtr rs;

    QString Clave() const { return Sucursal + Numero + Letra; }
    void AbreUltimaClave(const QString& tabla) { libros.AbreUltimaClave(tabla, TC, Sucursal, Letra, rs); }
    bool Guardada(const QString& tabla) {
        libros.AbreComprobanteGuardado(tabla, TC, Clave(), rs);
        return !rs->EOF_();
    }
};

// A stored proposal moves past the largest stored key of its branch and letter.
void ReglaM(Propuesta& p, const QString& tabla, ErrorAnswer& pasos) {
    bool guardada = false;
    pasos.Step([&] { guardada = p.Guardada(tabla); });
    if (!guardada || pasos.Left()) return;
    pasos.Step([&] { p.AbreUltimaClave(tabla); });
    pasos.Step([&] {
        if (!HayValor(p.rs)) return;
        const double ultimo = NumeroDeClave(p.rs->Fields(QStringLiteral("Ultimo")).Value());
        if (gUtil().TextoAMoneda(p.Numero) <= ultimo) p.Numero = EnDigitos(ultimo + 1, 8);
    });
}

// A number that already has an accounting entry follows the last entry's number.
void ReglaE(Propuesta& p, ErrorAnswer& pasos) {
    bool hayUltimo = false;
    pasos.Step([&] { AbreUltimoNumeroAsentado(gConexion(), p.TC, p.Sucursal, p.Letra, p.rs); });
    pasos.Step([&] {
        hayUltimo = HayValor(p.rs);
        p.Numero = hayUltimo
                       ? EnDigitos(gUtil().TextoAMoneda(p.rs->Fields(QStringLiteral("Ultimo")).Text()) + 1, 8)
                       : QStringLiteral("00000001");
    });
    if (!hayUltimo || !Es(p.TC, "CBFP")) return;
    pasos.Step([&] { p.AbreUltimaClave(QStringLiteral("V_MV_CPTE")); });
    pasos.Step([&] {
        if (!HayValor(p.rs)) return;
        const double ultimo = NumeroDeClave(p.rs->Fields(QStringLiteral("Ultimo")).Value());
        if (gUtil().TextoAMoneda(p.Numero) < ultimo) p.Numero = EnDigitos(ultimo + 1, 8);
    });
}

// Purchase orders: a stored proposal follows the largest stored number below
// the reserved "99999999".
void ReglaO(Propuesta& p, ErrorAnswer& pasos) {
    bool guardada = false;
    pasos.Step([&] { guardada = p.Guardada(QStringLiteral("C_MV_CPTE")); });
    if (!guardada || pasos.Left()) return;
    pasos.Step([&] { p.libros.AbreUltimoNumeroOC(p.TC, p.Sucursal, p.Letra, p.rs); });
    pasos.Step([&] {
        if (!HayValor(p.rs)) {
            p.Numero = QStringLiteral("00000001");
            return;
        }
        // The stored text itself is added to: a text that is no number is refused.
        bool esNumero = false;
        const double ultimo =
            p.rs->Fields(QStringLiteral("Ultimo")).Value().toString().trimmed().toDouble(&esNumero);
        if (!esNumero) throw TypeMismatchError(QStringLiteral("ast"));
        p.Numero = EnDigitos(ultimo + 1, 8);
    });
}

const QStringList kAjustes{QStringLiteral("AJP"), QStringLiteral("AJN"), QStringLiteral("VS"),
                           QStringLiteral("IR")};
const QStringList kSinControl{QStringLiteral("OPG"), QStringLiteral("PG"),   QStringLiteral("FC"),
                              QStringLiteral("NC"),  QStringLiteral("ND"),   QStringLiteral("NP"),
                              QStringLiteral("GF"),  QStringLiteral("PR"),   QStringLiteral("RM"),
                              QStringLiteral("TK"),  QStringLiteral("TKFC"), QStringLiteral("FP"),
                              QStringLiteral("SI"),  QStringLiteral("TRP")};

void Verifica(Propuesta& p, ErrorAnswer& pasos) {
    const ClsUtil& u = gUtil();
    if (Es(p.TC, "VJ")) return ReglaM(p, QStringLiteral("MV_VIAJES"), pasos);
    if (u.EstaEnLista(p.TC, kAjustes)) return ReglaM(p, QStringLiteral("V_MV_STOCK"), pasos);
    bool asentado = false;
    pasos.Step([&] {
        QString tc = p.TC, sucursal = p.Sucursal, letra = p.Letra, asiento, cuenta;
        asentado = ObtieneAsientoComprobante(tc, sucursal, p.Numero, letra, asiento, cuenta, true);
    });
    if (pasos.Left()) return;
    if (asentado) return ReglaE(p, pasos);
    if (u.EstaEnLista(p.TC, kSinControl)) return;
    if (Es(p.TC, "OC")) return ReglaO(p, pasos);
    pasos.Step([&] { p.libros.BorraControl(p.TC, p.Sucursal, p.Numero, p.Letra); });
}

}  // namespace

QString ObtieneTcNumeracion(QString TC) {
    const QString alias = Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return alias.isEmpty() ? TC : alias;
}

QString LetraComprobante(QString& CondicionEmisor, QString& CondicionCliente) {
    if (ValorNumerico(CondicionEmisor) != 1) return QStringLiteral("C");
    return ValorNumerico(CondicionCliente) <= 2 ? QStringLiteral("A") : QStringLiteral("B");
}

void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& PermiteModificar, bool& Verificar, QString& Auxiliar, QString& UNegocio) {
    ProponeNumero(TC, Sucursal, Numero, Letra, PermiteModificar, Verificar, Auxiliar, UNegocio, MuestraAviso);
}

void ProponeNumero(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, bool& PermiteModificar,
                   bool& Verificar, QString&, QString& UNegocio, const Avisador& Avisa) {
    if (TC.trimmed().isEmpty()) return;
    // The failing reads stay answered here: a retry has to run the read again.
    ErrorAnswer pasos(Reportero(QStringLiteral("Obtener_Nro_Comprobante")));
    // The books are those of the type's numbering alias; the checks use the type itself.
    const QString propio = TC;
    pasos.Step([&] {
        TC = ObtieneTcNumeracion(TC);
        QString sinFecha, hasta = QStringLiteral("99999999");
        EligeTalonario(TC, Sucursal, Numero, Letra, PermiteModificar, sinFecha, UNegocio, hasta, Avisa);
    });
    TC = propio;
    if (pasos.Left() || !Verificar) return;
    ClsConexion& cn = gConexion();
    NumeracionAlmacen libros(cn);
    Propuesta p{TC, Sucursal, Numero, Letra, libros, {}};
    Verifica(p, pasos);
    cn.CerrarRecordset(p.rs);
}

}  // namespace qz::ast

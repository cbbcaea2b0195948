/*
 * Reads per-user column widths and positions from TA_CONFIG_FORM. A lookup searches the form's
 * descendants for controls of the given name and, for each, queries by form, user, object type,
 * control name, data field and property, taking the first row's value as a whole number. The first
 * control that yields a readable value decides: a width is then fitted against that control's own
 * width, a position is returned as stored.
 */
#include "startup/DisposicionColumnas.h"

#include <QListView>
#include <QTreeView>
#include <QWidget>
#include <optional>

#include "platform/controls/ControlVb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"

namespace qz {
namespace {

const QString kAncho = QStringLiteral("ColWidth");
const QString kPosicion = QStringLiteral("ColPosition");
constexpr int kLargoClave = 50;

// The nearest 32-bit integer, halves to even; nothing when out of range.
std::optional<int> Entero32(double valor) {
    try {
        // EnteroPar raises VbError when the value does not fit; here that becomes no value.
        return EnteroPar<int>(valor);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// The key columns hold at most kLargoClave characters.
QString Clave(const ClsConexion& cn, const QString& texto) {
    // Keys are cut to 50 characters before quoting, so a longer name is looked up by its first 50.
    return TextoSQL(cn, gUtil().RecortaTexto(texto, kLargoClave));
}

QString SentenciaDisposicion(const ClsConexion& cn, const QWidget& formulario, const QWidget& control,
                             const QString& dataField, const QString& propiedad) {
    return QStringLiteral("SELECT * FROM TA_CONFIG_FORM  with(nolock)  WHERE FORMULARIO = ") +
           Clave(cn, formulario.objectName()) + QStringLiteral(" AND USUARIO = ") + Clave(cn, gUsuario) +
           QStringLiteral(" AND TIPOOBJETO = ") + Clave(cn, TipoObjeto(control)) +
           QStringLiteral(" AND NOMBRE=") + Clave(cn, control.objectName()) +
           QStringLiteral(" AND DATAFIELD=") + Clave(cn, dataField) + QStringLiteral(" AND PROPIEDAD=") +
           Clave(cn, propiedad) + QStringLiteral(" order by id");
}

// The first stored value for the control, as a whole number; nothing when no
// row is stored or its value cannot be read. Failures are passed over.
std::optional<int> ValorGuardado(ClsConexion& cn, const QWidget& formulario, const QWidget& control,
                                 const QString& dataField, const QString& propiedad) {
    ErrorAnswer pasos(GoOnSilently);
    ado::RecordsetPtr rs;
    std::optional<QString> texto;
    pasos.Step([&] {
        cn.AbrirRecordsetSQL(SentenciaDisposicion(cn, formulario, control, dataField, propiedad), rs, nullptr,
                             ado::adOpenForwardOnly, ado::adLockReadOnly, -1, 1);
    });
    // Each step runs even after a failure; a failed open leaves rs null, which this test covers,
    // and the close is still attempted.
    pasos.Step([&] {
        if (rs && !rs->EOF_() && !rs->Fields(QStringLiteral("Valor")).IsNull())
            texto = rs->Fields(QStringLiteral("Valor")).Text();
    });
    pasos.Step([&] { cn.CerrarRecordset(rs); });
    if (!texto) return std::nullopt;
    bool ok = false;
    const double numero = texto->trimmed().toDouble(&ok);
    return ok ? Entero32(numero) : std::nullopt;
}

// Walks the form's controls of that name (a control array shares one) until
// one has a readable stored value.
template <class Accion>
int ValorDeColumna(ClsConexion& cn, QWidget& formulario, const QString& nombre, const QString& dataField,
                   const QString& propiedad, int porDefecto, Accion ajusta) {
    // findChildren walks every descendant; controls whose value cannot be read are skipped.
    for (QWidget* control : formulario.findChildren<QWidget*>()) {
        if (control->objectName().compare(nombre, Qt::CaseInsensitive) != 0) continue;
        if (const auto valor = ValorGuardado(cn, formulario, *control, dataField, propiedad))
            return ajusta(*valor, *control);
    }
    return porDefecto;
}

}  // namespace

int AjustaAnchoColumna(int anchoGuardado, int anchoControl) {
    if (anchoGuardado <= anchoControl) return anchoGuardado;
    // Example: a stored 5000 on a 4500-twip list gives 1500; on a 1-twip list a third rounds to 0,
    // so the result is 10.
    const int tercio = Entero32(anchoControl / 3.0).value_or(0);
    return tercio < 1 ? 10 : tercio;
}

int AnchoEnTwips(const QWidget& control) {
    return static_cast<int>(PixelesATwipsX(control.width(), control));
}

QString TipoObjeto(const QWidget& control) {
    const QVariant propio = control.property("TipoObjeto");
    if (propio.isValid() && !propio.toString().isEmpty()) return propio.toString();
    // qobject_cast also matches subclasses of these views, so all of them store as ListView.
    if (qobject_cast<const QTreeView*>(&control) || qobject_cast<const QListView*>(&control))
        return QStringLiteral("ListView");
    return QString::fromLatin1(control.metaObject()->className());
}

int ObtieneAnchoColumna(ClsConexion& cn, QWidget& formulario, const QString& control,
                        const QString& dataField, int anchoDefault) {
    return ValorDeColumna(
        cn, formulario, control, dataField, kAncho, anchoDefault,
        [](int guardado, QWidget& lista) { return AjustaAnchoColumna(guardado, AnchoEnTwips(lista)); });
}

int ObtienePosicionColumna(ClsConexion& cn, QWidget& formulario, const QString& control,
                           const QString& dataField, int posicionDefault) {
    return ValorDeColumna(cn, formulario, control, dataField, kPosicion, posicionDefault,
                          [](int guardado, QWidget&) { return guardado; });
}

}  // namespace qz

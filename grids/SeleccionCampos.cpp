/*
 * Turns the grid's column lists into the chooser's entries and back, builds the grid's select
 * lists from a probe's columns, and reads and writes the user's stored choice as one
 * TA_CONFIG_FORM row. A choice flows from CargaListaSeleccion, through moves made with SubeEntrada
 * and BajaEntrada, to AplicaSeleccion. The bracketed, comma-joined list that results is stored by
 * GrabaSeleccionGuardada with "|" in place of ",", and LeeSeleccionGuardada turns it back. The key
 * column rides at the end of the lists: CargaListaSeleccion splits it off into ColumnaClave and
 * AplicaSeleccion appends it again.
 */
#include "grids/SeleccionCampos.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

QString SinCorchetes(QString texto) {
    return texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

// An empty primary key falls back to the column named ID.
QString ClaveOId(const QString& primaryKey) {
    return primaryKey.isEmpty() ? QStringLiteral("ID") : primaryKey;
}

// ", [name]" after the first item, "[name]" for the first.
void AgregaEntreCorchetes(QString& lista, const QString& nombre) {
    lista += (lista.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + nombre + QLatin1Char(']');
}

// The chosen columns at the head of the list, one per item of `ordinalSel`;
// returns what is left of `camposSel` (the key entry).
QString EntradasElegidas(const QString& camposSel, const QString& ordinalSel,
                         std::vector<EntradaCampo>& entradas) {
    // One column is taken off the front of camposSel per "|" item of ordinalSel. Only the count of
    // items matters, never their numbers. Example: "[A], [B], [ID]" with "0|2|" yields A and B and
    // returns " [ID]".
    QString resto = camposSel;
    QString ordinales = ordinalSel.trimmed();
    while (!ordinales.trimmed().isEmpty()) {
        const qsizetype coma = resto.indexOf(QLatin1Char(','));
        if (coma < 0) break;  // more positions than chosen columns: the key stays out
        entradas.push_back({SinCorchetes(resto.left(coma)).trimmed(), true});
        resto = resto.mid(coma + 1);
        const qsizetype barra = ordinales.indexOf(QLatin1Char('|'));
        // With no "|" left, the text is cleared, so the loop ends after this turn.
        ordinales = barra < 0 ? QString() : ordinales.mid(barra + 1);
    }
    return resto;
}

const QString kTabla = QStringLiteral("TA_CONFIG_FORM");
const QString kNombre = QStringLiteral("@QZDBGRID");
const QString kObjeto = QStringLiteral("@QzDbGrid");
const QString kPropiedad = QStringLiteral("CamposSel");

QString CondicionFila(const ClsConexion& cn, const ClaveSeleccion& clave) {
    return QStringLiteral(" WHERE FORMULARIO = ") + TextoSQL(cn, clave.Formulario) +
           QStringLiteral(" AND USUARIO= ") + TextoSQL(cn, clave.Usuario) + QStringLiteral(" and Nombre = ") +
           TextoSQL(cn, kNombre);
}

}  // namespace

// ---- The chooser's list ---------------------------------------------------------

ListaSeleccion CargaListaSeleccion(const QString& campos, const QString& camposSel,
                                   const QString& ordinalSel) {
    ListaSeleccion lista;
    QString resto;
    // Without a stored choice resto stays empty, and every item of campos is listed unselected.
    if (!camposSel.trimmed().isEmpty()) resto = EntradasElegidas(camposSel, ordinalSel, lista.Entradas);
    resto = resto.trimmed();
    QString items = campos;
    // Only items followed by "|" are read; text after the last "|" is dropped.
    for (qsizetype barra; (barra = items.indexOf(QLatin1Char('|'))) >= 0; items = items.mid(barra + 1)) {
        const QString item = items.left(barra);
        // contains is a plain substring test on camposSel. The key item still passes because it
        // equals the leftover entry, so it lands in campos order.
        if (item.trimmed() == resto || !camposSel.contains(item))
            lista.Entradas.push_back({SinCorchetes(item), false});
    }
    // The last entry becomes the key. This relies on campos ending with the key, as
    // CamposParaSelector makes it. With no items, ColumnaClave stays empty.
    if (!lista.Entradas.empty()) {
        lista.ColumnaClave = lista.Entradas.back().Texto;
        lista.Entradas.pop_back();
    }
    return lista;
}

ResultadoSeleccion AplicaSeleccion(const ListaSeleccion& lista) {
    ResultadoSeleccion r;
    bool primera = true;
    for (size_t i = 0; i < lista.Entradas.size(); ++i) {
        const EntradaCampo& e = lista.Entradas[i];
        if (e.Elegida) {
            AgregaEntreCorchetes(r.CamposSel, e.Texto);
            // Positions are indices in the list as applied. Example: A chosen, B not, C chosen,
            // key ID gives CamposSel "[A], [C], [ID]", OrdinalSel "0|2|", CamposOrden "[A], [B],
            // [C], [ID]".
            r.OrdinalSel += (primera ? QString() : QStringLiteral("|")) + QString::number(i);
            primera = false;
        }
        AgregaEntreCorchetes(r.CamposOrden, e.Texto);
    }
    // The key joins CamposSel only when something was chosen, so choosing nothing gives "".
    if (!r.CamposSel.trimmed().isEmpty()) AgregaEntreCorchetes(r.CamposSel, lista.ColumnaClave);
    AgregaEntreCorchetes(r.CamposOrden, lista.ColumnaClave);
    if (!r.OrdinalSel.isEmpty()) r.OrdinalSel += QLatin1Char('|');
    return r;
}

int SubeEntrada(std::vector<EntradaCampo>& entradas, int p) {
    // Index 0 or an index past the end comes back unchanged.
    if (p <= 0 || p >= static_cast<int>(entradas.size())) return p;
    std::swap(entradas[p - 1], entradas[p]);
    return p - 1;
}

int BajaEntrada(std::vector<EntradaCampo>& entradas, int p) {
    // The last index, or one outside the list, comes back unchanged.
    if (p < 0 || p >= static_cast<int>(entradas.size()) - 1) return p;
    std::swap(entradas[p], entradas[p + 1]);
    return p + 1;
}

// ---- The grid's side ------------------------------------------------------------

QString CamposParaSelector(const QString& listaCampos, const QString& primaryKey) {
    QString campos = listaCampos;
    // ", " is replaced before ",", so that no blank is left at the head of the next item. Example:
    // "[A], [B],[C]" becomes "[A]|[B]|[C]".
    campos.replace(QStringLiteral(", "), QStringLiteral("|")).replace(QLatin1Char(','), QLatin1Char('|'));
    const QStringList items = campos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    campos = items.isEmpty() ? QString() : campos + QLatin1Char('|');
    const QString clave = ClaveOId(primaryKey);
    // The key is appended unless the last item, trimmed, is already the key's bare name. An empty
    // list gives just "ID|" (or the key followed by "|").
    if (items.isEmpty() || items.last().trimmed() != clave) campos += clave + QLatin1Char('|');
    return campos;
}

ListasElegidas ArmaListasElegidas(const std::vector<ColumnaConsulta>& columnas, const QString& primaryKey,
                                  int formatDate) {
    ListasElegidas l;
    // Stops before the probe's last column, the key entry. With one column or none, only the key
    // is written.
    for (size_t i = 0; i + 1 < columnas.size(); ++i) {
        const QString& nombre = columnas[i].Nombre;
        // Columns of type 135 are selected through CONVERT with style formatDate, under their own
        // name as alias. ListaCamposSel still gets the bare bracketed name.
        if (columnas[i].Tipo == 135) {
            AgregaEntreCorchetes(l.ListaCamposSel, nombre);
            l.CamposSel += (l.CamposSel.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                                  : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                           nombre + QStringLiteral("],") + QString::number(formatDate) +
                           QStringLiteral(") AS [") + nombre + QLatin1Char(']');
        } else {
            AgregaEntreCorchetes(l.ListaCamposSel, nombre);
            AgregaEntreCorchetes(l.CamposSel, nombre);
        }
    }
    const QString clave = ClaveOId(primaryKey);
    // The key goes in unbracketed, after ", " unless the list is still empty.
    for (QString* lista : {&l.CamposSel, &l.ListaCamposSel})
        *lista += (lista->isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    return l;
}

namespace {
QStringList NombresEntreCorchetes(const QString& lista) {
    // Captures the text between each "[" and the next "]". The name is trimmed afterwards.
    static const QRegularExpression nombre(QStringLiteral("\\[([^\\]]*)\\]"));
    QStringList nombres;
    for (const QRegularExpressionMatch& m : nombre.globalMatch(lista)) nombres << m.captured(1).trimmed();
    return nombres;
}
}  // namespace

// A camposSel with no bracketed name passes.
bool SeleccionVigente(const QString& camposSel, const QString& listaCampos) {
    const QStringList columnas = NombresEntreCorchetes(listaCampos);
    for (const QString& elegida : NombresEntreCorchetes(camposSel))
        if (!columnas.contains(elegida, Qt::CaseInsensitive)) return false;
    return true;
}

// ---- The stored choice ---------------------------------------------------------

ClaveSeleccion ClaveDeSeleccion(const QString& programa, const QString& grilla, const QString& usuario) {
    return {gUtil().RecortaTexto(programa + QLatin1Char('.') + grilla, 100),
            gUtil().RecortaTexto(usuario, 50)};
}

std::optional<QString> LeeSeleccionGuardada(ClsConexion& c, const ClaveSeleccion& clave) {
    ado::RecordsetPtr rs;
    // The rows are ordered by ID, and only the first is read.
    c.AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM ") + kTabla + CondicionFila(c, clave) + QStringLiteral(" ORDER BY ID"),
        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, 1);
    std::optional<QString> valor;
    if (!rs->EOF_()) {
        rs->MoveFirst();
        // The stored "|" separators become "," again, undoing GrabaSeleccionGuardada.
        valor = gUtil()
                    .ValorATexto(rs->Fields(QStringLiteral("Valor")).Value())
                    .replace(QLatin1Char('|'), QLatin1Char(','));
    }
    c.CerrarRecordset(rs);
    return valor;
}

void GrabaSeleccionGuardada(ClsConexion& c, const ClaveSeleccion& clave, const QString& camposSel) {
    const ado::ConnectionPtr conexion = c.Conexion();
    // The connection is checked before the transaction opens on it.
    if (!conexion)
        throw VbError(kErrObjectClosed,
                      QStringLiteral("No se permite la operación si el objeto está cerrado."));
    // Commit is reached only when both statements succeeded; an exception leaves the guard
    // uncommitted.
    ado::TransactionGuard transaccion(*conexion);
    // Every matching row is removed, so a successful insert leaves the user exactly one.
    c.EjecutarSQL(QStringLiteral("DELETE FROM ") + kTabla + CondicionFila(c, clave));
    if (!camposSel.trimmed().isEmpty()) {
        // The names stay as chosen, blanks included: "[Nombre Cliente]" must come back whole.
        const QString valor = QString(camposSel).replace(QLatin1Char(','), QLatin1Char('|'));
        QStringList valores;
        // Values follow the column list, and kObjeto fills both TIPOOBJETO and DATAFIELD.
        // Formulario and Usuario arrive already cut by ClaveDeSeleccion.
        for (const QString& v : {clave.Formulario, clave.Usuario, gUtil().RecortaTexto(kObjeto, 50),
                                 gUtil().RecortaTexto(kNombre, 50), gUtil().RecortaTexto(kPropiedad, 50),
                                 gUtil().RecortaTexto(kObjeto, 50), valor})
            valores << TextoSQL(c, v);
        c.EjecutarSQL(
            QStringLiteral("INSERT INTO ") + kTabla +
            QStringLiteral(" (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (") +
            valores.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    transaccion.Commit();
}

}  // namespace qz

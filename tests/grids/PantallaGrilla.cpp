/*
 * Reads a data grid's stated state and the cells it shows, builds the direct query for that state,
 * and compares the two. LeeDeclarado and LeeMostrado copy the grid into plain Declarado and
 * Mostrado values; ConsultaDirecta::Filas runs the SELECT that Texto writes and returns each row's
 * number in the query's order. ComparaConConsulta, ComparaTrasCambios and ComparaSinResultado each
 * run their checks in a fixed order and stop at the first that fails, returning "" when none does.
 * A failure message carries the grid's stated state through Estado, so a failing test shows what
 * the grid claimed.
 */
#include "PantallaGrilla.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <sstream>

#include "grids/QzDbGrid.h"
#include "platform/controls/FlexGrid.h"

namespace qz::test {
namespace {

// The numbers desde..hasta inclusive, as text; empty when hasta is below desde, so Lista(1, 0) is
// empty.
QStringList Lista(long desde, long hasta) {
    QStringList l;
    for (long i = desde; i <= hasta; ++i) l << QString::number(i);
    return l;
}

// While the count is pending the label has no total: page 3 reads "Página 3", and once counted
// "Página 3 de 7".
QString Etiqueta(long pagina, long ultima, bool pendiente) {
    return QStringLiteral("Página %1").arg(pagina) +
           (pendiente ? QString() : QStringLiteral(" de %1").arg(ultima));
}

std::string S(const QString& s) {
    return s.toStdString();
}

std::string Estado(const Declarado& d) {
    std::ostringstream os;
    os << "grid states page " << d.pagina << " of " << d.ultima << ", " << d.total << " rows"
       << (d.pendiente ? " (count pending)" : "") << ", page size " << d.tamano << ", filter '" << S(d.filtro)
       << "', order '" << S(d.orden) << "', label '" << S(d.etiqueta) << "', list [" << S(d.lista.join(' '))
       << "]";
    return os.str();
}

// The numbers of the page's rows.
std::string ComparaNumeros(const Declarado& d, const Mostrado& m) {
    // The numbers the shown rows should carry: page 3 at size 10 with 4 rows shown expects 21 22
    // 23 24. The count comes from m.filas, so this checks only the numbering, not how many rows
    // there are.
    const QStringList quiere =
        Lista((d.pagina - 1) * d.tamano + 1, (d.pagina - 1) * d.tamano + static_cast<long>(m.filas.size()));
    if (m.numeros == quiere) return {};
    return "row numbers [" + S(m.numeros.join(' ')) + "], the page's are [" + S(quiere.join(' ')) + "]";
}

std::string ComparaPaginas(const Declarado& d, long ultimaConsulta) {
    if (d.pendiente) {
        // The pages known so far: the current one among them, no more than the query has.
        if (d.total != 0) return "a count pending with a total of " + std::to_string(d.total);
        // The list must be 1..k with no gap, hold the current page, and have k no larger than the
        // query's last page: 25 rows at size 10 give 3, so a pending "1 2" on page 2 passes and "1
        // 2 3 4" fails.
        if (d.lista != Lista(1, static_cast<long>(d.lista.size())) || d.pagina > d.lista.size() ||
            d.lista.size() > ultimaConsulta)
            return "the pages known while the count is pending do not fit the query's " +
                   std::to_string(ultimaConsulta);
    } else if (d.ultima != ultimaConsulta || d.lista != Lista(1, ultimaConsulta)) {
        return "the page list is not the query's 1.." + std::to_string(ultimaConsulta);
    }
    // An empty list still allows page 1, through the max with 1.
    if (d.pagina < 1 || d.pagina > std::max<long>(1, d.lista.size()))
        return "the current page is off the list";
    // The label is built from d.ultima, the grid's own last page; when the count is done, d.ultima
    // was already held to the query's above.
    if (d.etiqueta != Etiqueta(d.pagina, d.ultima, d.pendiente)) return "the label does not say the page";
    return {};
}

std::string Comun(const Declarado& d) {
    // The exact text " Orden: " followed by OrderBy, blanks included, so an empty order still
    // expects " Orden: ".
    if (d.panel != QStringLiteral(" Orden: ") + d.orden)
        return "the status bar says '" + S(d.panel) + "', not the order stated";
    return {};
}

}  // namespace

// At most 60 rows are written, then the size: 75 rows give the first 60 and " ... (75 rows)".
std::string Texto(const std::vector<long long>& filas) {
    std::string s;
    for (size_t i = 0; i < filas.size() && i < 60; ++i)
        s += (s.empty() ? "" : " ") + std::to_string(filas[i]);
    if (filas.size() > 60) s += " ... (" + std::to_string(filas.size()) + " rows)";
    return "[" + s + "]";
}

Declarado LeeDeclarado(const QzDbGrid& g) {
    Declarado d;
    d.filtro = g.FiltroBusqueda();
    d.orden = g.OrderBy();
    d.pagina = g.PaginaActual();
    d.ultima = g.UltimaPagina();
    d.total = g.TotalRegistros();
    d.tamano = g.Pagesize();
    d.pendiente = g.ConteoPendiente();
    // simplified() trims the text and folds runs of whitespace into one blank, matching the
    // single-spaced text Etiqueta builds.
    d.etiqueta = g.lblPaginas->text().simplified();
    for (int i = 0; i < g.cboPagSelect->count(); ++i) d.lista << g.cboPagSelect->itemText(i);
    d.panel = g.PanelOrden->text();
    return d;
}

Mostrado LeeMostrado(const QzDbGrid& g, const QString& columnaN) {
    const FlexGrid& f = *g.MsFlexGrid;
    // Column 0 holds the row numbers, so the heading is searched from column 1, case ignored; with
    // no match n stays -1 and every row reads -1.
    int n = -1;
    for (int c = 1; c < f.Cols() && n < 0; ++c)
        if (f.TextMatrix(0, c).compare(columnaN, Qt::CaseInsensitive) == 0) n = c;
    Mostrado m;
    for (int r = 1; r < f.Rows(); ++r) {
        bool datos = false;
        // A row is data when any cell from column 1 on has text; a row number alone in column 0
        // does not make one.
        for (int c = 1; c < f.Cols() && !datos; ++c) datos = !f.TextMatrix(r, c).isEmpty();
        if (!datos) continue;
        bool ok = false;
        // A cell that is not an integer leaves ok false and gives -1, so the row keeps its slot
        // and the comparison fails there instead of shifting later rows.
        const long long numero = n < 0 ? -1 : f.TextMatrix(r, n).toLongLong(&ok);
        m.filas.push_back(ok ? numero : -1);
        m.numeros << f.TextMatrix(r, 0);
    }
    return m;
}

// With condition "A=1", filter "N>5", order "ORDER BY Nombre DESC" and key ID, this gives SELECT
// [N] FROM T WHERE (A=1) AND (N>5) ORDER BY Nombre DESC, ID. Each condition is wrapped in
// parentheses so that an OR inside it cannot bind across the AND.
QString ConsultaDirecta::Texto(const QString& filtro, const QString& orden) const {
    QStringList condiciones;
    if (!condicionPropia_.isEmpty()) condiciones << QLatin1Char('(') + condicionPropia_ + QLatin1Char(')');
    if (!filtro.trimmed().isEmpty()) condiciones << QLatin1Char('(') + filtro + QLatin1Char(')');
    QString terminos = orden.trimmed();
    // Strips the 8 characters of "order by", case ignored, so OrderBy text works with or without
    // that prefix.
    if (terminos.startsWith(QLatin1String("order by"), Qt::CaseInsensitive))
        terminos = terminos.mid(8).trimmed();
    return QStringLiteral("SELECT [") + fila_ + QStringLiteral("] FROM ") + fuente_ +
           (condiciones.isEmpty() ? QString()
                                  : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "))) +
           QStringLiteral(" ORDER BY ") + (terminos.isEmpty() ? QString() : terminos + QStringLiteral(", ")) +
           clave_;
}

std::vector<long long> ConsultaDirecta::Filas(const QString& filtro, const QString& orden) const {
    std::vector<long long> filas;
    // Column 0 of each row, converted to long long, in the order the query returns.
    ado::RecordsetPtr rs = conn_.Execute(Texto(filtro, orden));
    for (; !rs->EOF_(); rs->MoveNext()) filas.push_back(rs->Fields(0).Value().toLongLong());
    return filas;
}

std::string ComparaConConsulta(const Declarado& d, const Mostrado& m,
                               const std::vector<long long>& consulta) {
    const long total = static_cast<long>(consulta.size());
    // 25 rows at size 10 give (25 + 9) / 10 = 3; no rows still give page 1, and a size of 0 is
    // taken as 1 in the divisor.
    const long ultima = std::max<long>(1, (total + d.tamano - 1) / std::max<long>(1, d.tamano));
    std::string falla = Comun(d);
    // The count is compared only once it is done; while it is pending, ComparaPaginas requires a
    // total of 0 instead.
    if (falla.empty() && !d.pendiente && d.total != total)
        falla = "the count is not the query's " + std::to_string(total);
    if (falla.empty()) falla = ComparaPaginas(d, ultima);
    if (falla.empty()) {
        // The query's slice for the stated page: page 3 at size 10 over 25 rows is indexes 20..24.
        // Both bounds are clamped to the size, so a page past the end gives an empty slice.
        const auto desde = std::min<size_t>(consulta.size(), static_cast<size_t>((d.pagina - 1) * d.tamano));
        const auto hasta = std::min<size_t>(consulta.size(), desde + static_cast<size_t>(d.tamano));
        const std::vector<long long> quiere(consulta.begin() + static_cast<long>(desde),
                                            consulta.begin() + static_cast<long>(hasta));
        if (m.filas != quiere)
            falla = "rows " + Texto(m.filas) + " shown, the query's page is " + Texto(quiere);
    }
    if (falla.empty()) falla = ComparaNumeros(d, m);
    if (falla.empty()) return {};
    return falla + "\n  " + Estado(d) + "\n  the query's rows: " + Texto(consulta);
}

std::string ComparaTrasCambios(const Declarado& d, const Mostrado& m) {
    std::string falla = Comun(d);
    // An ultima of 0 still expects the list "1", through the max with 1.
    if (falla.empty() && !d.pendiente && d.lista != Lista(1, std::max<long>(1, d.ultima)))
        falla = "the page list is not the grid's own 1..last";
    if (falla.empty() && d.etiqueta != Etiqueta(d.pagina, d.ultima, d.pendiente))
        falla = "the label does not say the page";
    if (falla.empty() && static_cast<long>(m.filas.size()) > d.tamano) falla = "more rows than a page";
    if (falla.empty()) falla = ComparaNumeros(d, m);
    if (falla.empty()) return {};
    return falla + " (after another station's changes)\n  " + Estado(d) + "\n  rows shown " + Texto(m.filas);
}

std::string ComparaSinResultado(const Declarado& d, const Mostrado& m) {
    std::string falla = Comun(d);
    // Every stated value must be the empty state's: no filter, total 0, page 1 of 1, the list
    // exactly "1" and the counted label.
    if (falla.empty() && (!d.filtro.isEmpty() || d.total != 0 || d.pagina != 1 || d.ultima != 1 ||
                          d.lista != QStringList{QStringLiteral("1")} || d.etiqueta != Etiqueta(1, 1, false)))
        falla = "a search that found nothing left more than page 1 of 1 without a filter";
    if (falla.empty() && !m.filas.empty())
        falla = "rows " + Texto(m.filas) + " shown after a search that found nothing";
    if (falla.empty()) return {};
    return falla + "\n  " + Estado(d);
}

}  // namespace qz::test

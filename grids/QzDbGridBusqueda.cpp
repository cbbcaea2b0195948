// The search of the grid's filter bar: on the current page it marks the
// matching cells; over all pages the model adds a condition to the search
// filter, and the grid counts and loads again. A search the user stops before
// its page shows leaves the grid as it was, its text in the box. A query
// shown whole has every row on its page: a search over all pages marks them there.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "grids/QzDbGrid.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/Dialogs.h"

namespace qz {
namespace {

constexpr long kColorEncontrado = 0xE8E8C0;  // RGB(192,232,232)

}  // namespace

void QzDbGrid::BuscarTexto() {
    QString texto = txtBuscar->text().trimmed();
    if (texto.isEmpty())
        texto = InputBox(QStringLiteral("Campo seleccionado: ") + CboFiltroCampo->currentText() +
                             QStringLiteral("\r\n") +
                             QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "),
                         QStringLiteral("Buscar"));
    if (modelo_.Find() == 1 || modelo_.SeMuestraEntera()) {
        MarcaEnPagina(texto);
    } else if (modelo_.SePagina()) {
        // Stopped at any turn, or failed, the search leaves the grid as it was, whole.
        const auto comando = Comando();
        if (!texto.trimmed().isEmpty() && !AgregaFiltroBusqueda(texto)) return;
        modelo_.OlvidaConteo();
        cancelarCarga_ = false;
        // A click in another column while the search runs does not reorder its pages.
        columnaBusqueda_ = MSFlexGrid1->Col();
        ordenDetenido_ = false;
        const bool cargada = CargaPaginas(true);
        columnaBusqueda_.reset();
        if (!cargada) {
            if (!deshecho_) Deshace();
            ProgramaConteo();
            return;
        }
    }
    txtBuscar->clear();
}

// Every cell of the searched columns holding the text becomes the current
// cell and is coloured; earlier marks stay.
void QzDbGrid::MarcaEnPagina(const QString& texto) {
    FlexGrid& g = *MSFlexGrid1;
    const QString campo = CboFiltroCampo->currentText();
    int desde = 1, hasta = g.Cols() - 1;
    if (!EsCampoTodos(campo)) {
        desde = 1;
        while (desde < g.Cols() && g.TextMatrix(0, desde).compare(campo, Qt::CaseInsensitive) != 0) ++desde;
        if (desde >= g.Cols()) return;
        hasta = desde;
    }
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = desde; c <= hasta; ++c) {
            const QString celda = g.TextMatrix(r, c);
            if (celda.isEmpty() || !celda.contains(texto, Qt::CaseInsensitive)) continue;
            g.SetRow(r);
            g.SetCol(c);
            g.SetCellBackColor(kColorEncontrado);
        }
}

// The condition of one search over all pages, over the grid's columns as
// headed. False when a date field was given a text that is no date.
bool QzDbGrid::AgregaFiltroBusqueda(const QString& texto) {
    const FlexGrid& g = *MSFlexGrid1;
    QStringList columnas;
    for (int c = 1; c < g.Cols(); ++c) columnas << g.TextMatrix(0, c);
    if (modelo_.AgregaFiltroBusqueda(CboFiltroCampo->currentText(), texto, columnas)) return true;
    MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), vbInformation,
           QStringLiteral("Aviso al Usuario"));
    return false;
}

}  // namespace qz

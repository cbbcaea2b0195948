// The search of the grid's filter bar: on the current page it marks the
// matching cells; over all pages it adds a condition to the search filter and
// counts and loads again. The typed text reaches SQL only as a literal.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include "grids/QzDbGrid.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

constexpr long kColorEncontrado = 0xE8E8C0;  // RGB(192,232,232)

bool EsTodos(const QString& campo) {
    return EsIgual(campo, "Todos");
}

QString ParteTexto(const QString& expresion, const QString& texto) {
    return QStringLiteral(" CONVERT(NVARCHAR,") + expresion + QStringLiteral(") LIKE ") +
           TextoSQL(QLatin1Char('%') + texto + QLatin1Char('%'));
}

// The whole day, so that stamps with a time of day are found too.
QString ParteFecha(const QString& expresion, const QDate& dia) {
    return QStringLiteral(" (") + expresion + QStringLiteral(" >= ") + FechaSQL(dia) +
           QStringLiteral(" AND ") + expresion + QStringLiteral(" < ") + FechaSQL(dia.addDays(1)) +
           QLatin1Char(')');
}

}  // namespace

void QzDbGrid::BuscarTexto() {
    QString texto = txtBuscar->text().trimmed();
    if (texto.isEmpty())
        texto = InputBox(QStringLiteral("Campo seleccionado: ") + CboFiltroCampo->currentText() +
                             QStringLiteral("\r\n") +
                             QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "),
                         QStringLiteral("Buscar"));
    if (find_ == 1) {
        MarcaEnPagina(texto);
    } else {
        if (!texto.trimmed().isEmpty() && !AgregaFiltroBusqueda(texto)) return;
        totalRegistros_ = 0;
        cancelarCarga_ = false;
        CargarPaginas();
    }
    txtBuscar->clear();
}

// Every cell of the searched columns holding the text becomes the current
// cell and is coloured; earlier marks stay.
void QzDbGrid::MarcaEnPagina(const QString& texto) {
    FlexGrid& g = *MSFlexGrid1;
    const QString campo = CboFiltroCampo->currentText();
    int desde = 1, hasta = g.Cols() - 1;
    if (!EsTodos(campo)) {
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

// The condition of one search over all pages, joined to the earlier ones.
// False when a date field was given a text that is no date.
bool QzDbGrid::AgregaFiltroBusqueda(const QString& texto) {
    const QString campo = CboFiltroCampo->currentText();
    const QDateTime fecha = LeeFecha(texto);
    auto expresion = [&](const QString& nombre) {
        return qz::EquiCampo(equivalencias_, QLatin1Char('[') + nombre + QLatin1Char(']'), false);
    };
    QString condicion;
    if (!EsTodos(campo)) {
        if (EsCampoFecha(camposFecha_, campo)) {
            if (!fecha.isValid()) {
                MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), vbInformation,
                       QStringLiteral("Aviso al Usuario"));
                return false;
            }
            condicion = ParteFecha(expresion(campo), fecha.date());
        } else {
            condicion = ParteTexto(expresion(campo), texto);
        }
    } else {
        QStringList partes;
        const FlexGrid& g = *MSFlexGrid1;
        for (int c = 1; c < g.Cols(); ++c) {
            // The blank column an empty result leaves after the named ones is no field.
            const QString nombre = g.TextMatrix(0, c);
            if (nombre.isEmpty()) continue;
            if (!EsCampoFecha(camposFecha_, nombre))
                partes << ParteTexto(expresion(nombre), texto);
            else if (fecha.isValid())
                partes << ParteFecha(expresion(nombre), fecha.date());
        }
        // No column can hold the text: the search finds nothing.
        condicion = QStringLiteral(" (") +
                    (partes.isEmpty() ? QStringLiteral("1=0") : partes.join(QStringLiteral(" or "))) +
                    QStringLiteral(") ");
    }
    filtroBusqueda_ = filtroBusqueda_.trimmed().isEmpty()
                          ? condicion
                          : filtroBusqueda_ + QStringLiteral(" and ") + condicion;
    return true;
}

}  // namespace qz

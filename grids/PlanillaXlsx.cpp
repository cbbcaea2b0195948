/*
 * Keeps the cells and column settings of one sheet in ordered maps and touches libxlsxwriter only
 * in Guarda. Guarda creates a workbook with the sheet "Hoja1" and applies column widths and
 * formats. It then writes each cell with a format shared by every cell of the same look, and
 * closing the workbook writes the file. Positions are 1-based here and become 0-based for the
 * library. Nothing reaches disk before Guarda.
 */
#include "grids/PlanillaXlsx.h"

#include <xlsxwriter.h>
#include <QFile>

#include <algorithm>

#include "platform/data/VbError.h"

namespace qz {
namespace {

constexpr double kAnchoMaximo = 255;
// The most characters a cell holds; the library refuses a longer text whole.
constexpr qsizetype kLargoMaximoCelda = 32767;
const QString kFormatoFecha = QStringLiteral("dd/mm/yyyy");

// The library's maxima are compared against 1-based numbers.
void CompruebaCelda(int fila, int columna) {
    if (fila < 1 || fila > LXW_ROW_MAX || columna < 1 || columna > LXW_COL_MAX)
        throw VbError(1004, QStringLiteral("Error definido por la aplicación o el objeto"),
                      QStringLiteral("PlanillaXlsx"));
}

// The workbook's formats, one per distinct look.
class Formatos {
public:
    explicit Formatos(lxw_workbook* libro) : libro_(libro) {}
    // The cache lives for one Guarda. Equal Clave strings share one format object, which the
    // workbook owns.
    lxw_format* De(const PlanillaXlsx::Formato& f) {
        const QString clave = f.Clave();
        if (const auto it = hechos_.find(clave); it != hechos_.end()) return it->second;
        lxw_format* x = workbook_add_format(libro_);
        format_set_font_size(x, f.puntos);
        if (f.negrita) format_set_bold(x);
        if (f.colorLetra >= 0) format_set_font_color(x, static_cast<lxw_color_t>(f.colorLetra));
        // A fill color needs a solid pattern for the background to show.
        if (f.colorFondo >= 0) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, static_cast<lxw_color_t>(f.colorFondo));
        }
        if (f.bordes) format_set_border(x, LXW_BORDER_THIN);
        if (!f.numero.isEmpty()) format_set_num_format(x, f.numero.toUtf8().constData());
        hechos_.emplace(clave, x);
        return x;
    }

private:
    lxw_workbook* libro_;
    std::map<QString, lxw_format*> hechos_;
};

lxw_datetime FechaXlsx(const QDateTime& fecha) {
    const QDate d = fecha.date();
    const QTime t = fecha.time();
    // Milliseconds become a fraction of the seconds: 12:30:15.250 becomes 15.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

}  // namespace

QString PlanillaXlsx::Formato::Clave() const {
    // All six fields enter the key, so two formats share a workbook format only when every field
    // matches.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(puntos)
        .arg(negrita)
        .arg(colorLetra)
        .arg(colorFondo)
        .arg(bordes)
        .arg(numero);
}

PlanillaXlsx::Celda& PlanillaXlsx::CeldaEn(int fila, int columna) {
    CompruebaCelda(fila, columna);
    // The map creates a default empty cell on first touch. Calling FormatoCelda alone therefore
    // leaves a blank cell with that format.
    return celdas_[{fila, columna}];
}

void PlanillaXlsx::EscribeTexto(int fila, int columna, const QString& texto) {
    Celda& c = CeldaEn(fila, columna);
    // An empty text is stored as Vacia, and Guarda writes it as a blank.
    c.tipo = texto.isEmpty() ? Tipo::Vacia : Tipo::Texto;
    c.texto = texto;
    if (c.texto.size() > kLargoMaximoCelda) {
        c.texto.truncate(kLargoMaximoCelda);
        // A cut that ends on the first half of a surrogate pair drops that half, leaving 32766
        // characters.
        if (c.texto.back().isHighSurrogate()) c.texto.chop(1);
    }
}

void PlanillaXlsx::EscribeNumero(int fila, int columna, double valor) {
    Celda& c = CeldaEn(fila, columna);
    c.tipo = Tipo::Numero;
    c.numero = valor;
}

void PlanillaXlsx::EscribeFecha(int fila, int columna, const QDateTime& fecha) {
    Celda& c = CeldaEn(fila, columna);
    c.tipo = Tipo::Fecha;
    c.fecha = fecha;
}

PlanillaXlsx::Formato& PlanillaXlsx::FormatoCelda(int fila, int columna) {
    return CeldaEn(fila, columna).formato;
}

void PlanillaXlsx::SetAnchoColumna(int columna, double ancho) {
    // Row 1 is passed only so the shared range check covers the column.
    CompruebaCelda(1, columna);
    // A negative width becomes 0 and 300 becomes 255. The default -1 survives only for a column
    // whose width was never set.
    columnas_[columna].ancho = std::clamp(ancho, 0.0, kAnchoMaximo);
}

void PlanillaXlsx::SetFormatoColumna(int columna, const QString& numero) {
    CompruebaCelda(1, columna);
    columnas_[columna].numero = numero;
}

QString PlanillaXlsx::FormatoColumna(int columna) const {
    const auto it = columnas_.find(columna);
    return it == columnas_.end() ? QString() : it->second.numero;
}

bool PlanillaXlsx::Guarda(const QString& ruta, QString* error) const {
    lxw_workbook* libro = workbook_new(QFile::encodeName(ruta).constData());
    if (!libro) {
        if (error) *error = QStringLiteral("No se pudo crear el libro");
        return false;
    }
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Hoja1");
    Formatos formatos(libro);
    for (const auto& [numero, col] : columnas_) {
        Formato f;
        f.numero = col.numero;
        // A column with a format but no width set keeps the library's default width.
        worksheet_set_column(hoja, static_cast<lxw_col_t>(numero - 1), static_cast<lxw_col_t>(numero - 1),
                             col.ancho < 0 ? LXW_DEF_COL_WIDTH : col.ancho, formatos.De(f));
    }
    for (const auto& [lugar, celda] : celdas_) {
        const auto fila = static_cast<lxw_row_t>(lugar.first - 1);
        const auto columna = static_cast<lxw_col_t>(lugar.second - 1);
        Formato f = celda.formato;
        if (f.numero.isEmpty())
            f.numero = celda.tipo == Tipo::Fecha ? kFormatoFecha : FormatoColumna(lugar.second);
        lxw_format* x = formatos.De(f);
        switch (celda.tipo) {
            case Tipo::Vacia:
                // An empty cell is still written so its format appears in the sheet.
                worksheet_write_blank(hoja, fila, columna, x);
                break;
            case Tipo::Texto:
                worksheet_write_string(hoja, fila, columna, celda.texto.toUtf8().constData(), x);
                break;
            case Tipo::Numero:
                worksheet_write_number(hoja, fila, columna, celda.numero, x);
                break;
            case Tipo::Fecha: {
                lxw_datetime d = FechaXlsx(celda.fecha);
                worksheet_write_datetime(hoja, fila, columna, &d, x);
                break;
            }
        }
    }
    if (horizontal_) worksheet_set_landscape(hoja);
    if (vistaImpresion_) worksheet_set_page_view(hoja);
    // Closing writes the file and frees the workbook and its formats. A failure's text comes from
    // lxw_strerror.
    const lxw_error resultado = workbook_close(libro);
    if (resultado == LXW_NO_ERROR) return true;
    if (error) *error = QString::fromUtf8(lxw_strerror(resultado));
    return false;
}

}  // namespace qz

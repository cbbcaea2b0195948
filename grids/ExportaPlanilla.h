#pragma once
// The spreadsheet export: what a grid or a list shows goes into a new .xlsx
// workbook (a heading row with the visible columns' titles and widths, then
// one sheet row per grid row or list item), which is then opened with the
// desktop's spreadsheet program.
#include <QString>
#include <cstdint>
#include <functional>

class QTreeView;

namespace qz {

class FlexGrid;

// Opens a written workbook; false when it could not be opened. The desktop's
// program by default; tests put their own.
using AbridorPlanilla = std::function<bool(const QString& ruta)>;
// Installs an opener (an empty one restores the desktop's); returns the previous one.
AbridorPlanilla SetAbridorPlanilla(AbridorPlanilla abridor);

// Exports the grid: the fixed column too, every column wider than 50 twips
// or of default width. With a title, the title and the working date go on
// row 1. The text columns (sheet columns counted from 1; -1 for none) keep
// their values as text. `vistaPrevia` opens the sheet on its printed pages.
void ExportarGrilla(FlexGrid& grilla, bool vistaPrevia, const QString& titulo, const QString& subtitulo,
                    std::int16_t columnaTexto1 = -1, std::int16_t columnaTexto2 = -1,
                    std::int16_t columnaTexto3 = -1);

// Exports the list's visible columns (wider than 50 twips) in their display
// positions, items from sheet row 3; with `soloChequeados` only the checked
// ones. `vistaPrevia` also turns the page to landscape.
void ExportarListView(QTreeView& lista, bool vistaPrevia, bool soloChequeados);

// Whether an exported text goes into its cell as a number: it reads whole as
// a plain number in the program's locale (sign, digits, grouping, decimals;
// no leading zeros, which codes carry). Where the point groups thousands, a
// text with points and no decimal part is not one: the database's decimals
// show with a point. Nor is a number of more than 15 significant digits,
// which the sheet would not keep.
bool EsNumeroPlanilla(const QString& texto, double* valor = nullptr);

}  // namespace qz

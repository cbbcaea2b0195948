/*
 * Builds small host forms for the in-cell editor, so that tests can drive it without the real
 * screens. The base form lays out a grid, a second line edit and the edit box. It then creates the
 * EditorCelda last, over references to those controls. Each derived form supplies its profile and
 * a CampoValida that clears lHayErrorCampo, runs its checks and, on the first failure it meets,
 * reports through Falla. Falla shows a message box and sets the flag that the editor reads through
 * HayErrorCampo. Llena fills data and Muestra places focus and the current cell before a test
 * sends keys through MsflexGridEdt or EditKeyCode.
 */
#include "FormasEditorCelda.h"

#include <gtest/gtest.h>
#include <QTest>
#include <cmath>

#include "grids/ModelosEditorCelda.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"

namespace qz::test {

FormaConEditor::FormaConEditor(const QString& nombreCaja, int cols, int fixedCols) {
    resize(700, 300);
    MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(10, 40, 620, 170);
    MSFlexGrid1->SetCols(cols);
    MSFlexGrid1->SetFixedCols(fixedCols);
    // Every column starts at width 900, so each derived form only overrides the widths it needs,
    // as DiariosPrueba does for column 9.
    for (int c = 0; c < cols; ++c) MSFlexGrid1->SetColWidth(c, 900);
    Otro = new QLineEdit(this);
    Otro->setGeometry(10, 230, 100, 24);
    Caja = new CampoTexto(this, nombreCaja);
    Caja->setGeometry(0, 0, 80, 30);  // the designed height stays where the box keeps it
    // Must come after the grid and the box exist, because the editor is built over references to
    // the form, the grid and the box.
    Editor = new EditorCelda(*this, *MSFlexGrid1, *Caja);
}

void FormaConEditor::Llena(int filas) {
    // One row more than filas leaves row 0 as the header; with filas = 2, rows 1 and 2 get "1.0"
    // to "2.9" on a 10-column grid.
    MSFlexGrid1->SetRows(filas + 1);
    for (int r = 1; r <= filas; ++r)
        for (int c = 0; c < MSFlexGrid1->Cols(); ++c)
            MSFlexGrid1->SetTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
}

void FormaConEditor::Muestra(int row, int col) {
    show();
    activateWindow();
    // Only records a failure if the window never becomes active; the focus and current cell are
    // still set afterwards.
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    MSFlexGrid1->setFocus();
    MSFlexGrid1->SetRow(row);
    MSFlexGrid1->SetCol(col);
}

void FormaConEditor::Falla(const QString& mensaje, int estilo, const QString& titulo) {
    MsgBox(mensaje, estilo, titulo);
    // The flag is set after the message box returns; each CampoValida clears it first, so a
    // passing check undoes an earlier failure.
    lHayErrorCampo = true;
}

// ---- frmMVDiarios

DiariosPrueba::DiariosPrueba() : FormaConEditor(QStringLiteral("TxtEdit"), 10, 0) {
    // Width 0 keeps the id column out of sight while its text stays readable through TextMatrix.
    MSFlexGrid1->SetColWidth(9, 0);
}

PerfilEditorCelda DiariosPrueba::Perfil() const {
    return PerfilDiarios();
}

void DiariosPrueba::CampoValida(CampoTexto& Texto) {
    lHayErrorCampo = false;
    const QString texto = Texto.Text().trimmed();
    // Only the IdTarea field is checked, with its name matched ignoring case; an empty code
    // passes, and a code missing from tareas, such as "T03", fails.
    if (Texto.DataField.compare(QStringLiteral("IdTarea"), Qt::CaseInsensitive) == 0 && !texto.isEmpty() &&
        !tareas.count(texto)) {
        Falla(QStringLiteral("El Código Informado no es correcto"), vbInformation,
              QStringLiteral("Aviso al operador..."));
        // Puts the focus back on the box so that the user corrects the code in place.
        Texto.SetFocus();
    }
}

void DiariosPrueba::MsflexKeyPropia(FlexGrid& g, int& KeyCode) {
    // Acts only on Enter in column 0 of a row whose column 9 holds an id; in every other case it
    // returns and leaves KeyCode as it was.
    if (KeyCode != vbKeyReturn || g.Col() != 0 || g.TextMatrix(g.Row(), 9).trimmed().isEmpty()) return;
    // Columns are taken in the order 0, 3, 1, 4, and only column 0 is left untrimmed.
    datosAdicionales = {g.TextMatrix(g.Row(), 0), g.TextMatrix(g.Row(), 3).trimmed(),
                        g.TextMatrix(g.Row(), 1).trimmed(), g.TextMatrix(g.Row(), 4).trimmed()};
}

void DiariosPrueba::ConsultarCampo(const QString& elegido) {
    // Does nothing when no control is active or when the active control's Tag is blank.
    if (!ControlActivo || ControlActivo->Tag.trimmed().isEmpty()) return;
    // The grid's edit box receives the choice through the editor, while any other box simply takes
    // the text.
    if (ControlActivo->Name().compare(QStringLiteral("txtedit"), Qt::CaseInsensitive) == 0)
        Editor->RecibeConsulta(elegido);
    else
        ControlActivo->SetText(elegido);
}

// ---- FrmProgramaMantenimiento

ProgramaPrueba::ProgramaPrueba() : FormaConEditor(QStringLiteral("txtEdit3"), 8, 1) {
    // Row 0 for the titles below and one empty row to edit.
    MSFlexGrid1->SetRows(2);
    const QStringList titulos{"ID",      "Hs Desde", "Hs Hasta",         "Mantenimiento",
                              "Cada Hs", "Cada Mes", "Cuando se Cumpla", "A las"};
    for (int c = 0; c < 8; ++c) MSFlexGrid1->SetTextMatrix(0, c, titulos[c]);
}

PerfilEditorCelda ProgramaPrueba::Perfil() const {
    return PerfilProgramaMantenimiento();
}

void ProgramaPrueba::CampoValida(CampoTexto& Texto) {
    lHayErrorCampo = false;
    const QString texto = Texto.Text().trimmed();
    const int fila = MSFlexGrid1->Row();
    const QString desde = MSFlexGrid1->TextMatrix(fila, 1).trimmed(),
                  hasta = MSFlexGrid1->TextMatrix(fila, 2).trimmed();
    // Each bound is compared only when both texts are non-empty; "10" in HsDesde against "8" in
    // HsHasta fails. Both checks may run, and they share the same flag.
    if (Texto.DataField == QLatin1String("HsDesde") && !texto.isEmpty() && !hasta.isEmpty() &&
        gUtil().TextoAMoneda(texto) > gUtil().TextoAMoneda(hasta))
        Falla(QStringLiteral("La cantidad de horas desde no pueden ser mayor a la cantidad de horas hasta"),
              vbCritical, QStringLiteral("Aviso al operador"));
    if (Texto.DataField == QLatin1String("HsHasta") && !texto.isEmpty() && !desde.isEmpty() &&
        gUtil().TextoAMoneda(texto) < gUtil().TextoAMoneda(desde))
        Falla(QStringLiteral("La cantidad de horas Hasta no pueden ser menor a la cantidad de horas desde"),
              vbCritical, QStringLiteral("Aviso al operador"));
}

// ---- FrmCargaLotesySeries

LotesySeriesPrueba::LotesySeriesPrueba(bool consulta, bool serie, bool serieYLote, int cols)
    : FormaConEditor(QStringLiteral("TxtEdit"), consulta ? 4 : cols, consulta ? 2 : 1),
      EsConsultaDeSerieLote(consulta),
      EsSerie(serie),
      EsSerieYLote(serieYLote) {}

// Takes the grid's current column count, so the count given to the constructor reaches the
// profile.
PerfilEditorCelda LotesySeriesPrueba::Perfil() const {
    return PerfilLotesySeries(EsConsultaDeSerieLote, EsSerie, EsSerieYLote, MSFlexGrid1->Cols());
}

void LotesySeriesPrueba::CampoValida(CampoTexto& Texto) {
    lHayErrorCampo = false;
    // Only the Cantidad field is checked; any other field leaves the flag cleared.
    if (Texto.DataField != QLatin1String("Cantidad")) return;
    const double n = gUtil().TextoAMoneda(Texto.Text().trimmed());
    // The stock to compare against is column 2 of the current row.
    const double stock = gUtil().TextoAMoneda(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 2));
    const QString titulo = QStringLiteral("Aviso al Operador");
    // Only the first failing check is reported: -1 fails as negative, 2.5 as not whole, and 7
    // against a stock of 5 as exceeding it.
    if (n < 0)
        Falla(QStringLiteral("La Cantidad no puede ser Menor a Cero"), vbCritical, titulo);
    else if (n != std::floor(n))
        Falla(QStringLiteral("No Puede Informase Cantidades que no Sean Enteras"), vbCritical, titulo);
    else if (n > stock)
        Falla(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"), vbCritical, titulo);
}

// ---- FrmLoteyPosicion

LoteyPosicionPrueba::LoteyPosicionPrueba(bool posicionYLote, int cols)
    : FormaConEditor(QStringLiteral("TxtEdit"), cols, 1), EsPosicionYLote(posicionYLote) {
    // The button handed to the editor through BotonAceptar.
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setGeometry(500, 230, 90, 28);
}

PerfilEditorCelda LoteyPosicionPrueba::Perfil() const {
    return PerfilLoteyPosicion(EsPosicionYLote);
}

void LoteyPosicionPrueba::CampoValida(CampoTexto& Texto) {
    lHayErrorCampo = false;
    if (Texto.DataField != QLatin1String("Cantidad")) return;
    const double n = gUtil().TextoAMoneda(Texto.Text().trimmed());
    const QString titulo = QStringLiteral("Aviso al Operador");
    if (n < 0)
        Falla(QStringLiteral("La Cantidad no puede ser Menor a Cero"), vbCritical, titulo);
    else if (n > gUtil().TextoAMoneda(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 3)))
        Falla(QStringLiteral("No hay disponible para esa posicion"), vbCritical, titulo);
}

}  // namespace qz::test

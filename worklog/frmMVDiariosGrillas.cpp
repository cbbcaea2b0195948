// The grids of the daily task entry: their column model, the in-cell editor's
// members, the keys of the entries grid and the listing of the order's entries.
#include <QFontMetrics>
#include <QScopeGuard>
#include <memory>

#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/QtDialogService.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/EntradasDiarias.h"
#include "worklog/FrmDatosAdicTareas.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

struct ColumnaGrilla {
    int columna;
    const char* titulo;
    int letras;  // width: the text width of that many "X"
};
// In the order the widths are set.
const ColumnaGrilla kColumnas[] = {{0, "Código", 8},         {1, "Descripción", 30}, {2, "Tiempo", 10},
                                   {3, "Observaciones", 30}, {4, "Tecnico", 10},     {9, "Id", 0},
                                   {5, "Fh Pres.", 10},      {6, "Fh Emisión", 10},  {7, "Nro Exp.", 10},
                                   {8, "Fh Entrega", 10}};

}  // namespace

void frmMVDiarios::InicializaGrids() {
    auto ancho = [this](int letras) {
        return PixelesATwipsX(QFontMetrics(font()).horizontalAdvance(QString(letras, QLatin1Char('X'))),
                              *this);
    };
    SSTab1->setTab(0);
    MSFlexGrid1->Clear();
    MSFlexGrid1->SetRows(1);
    MSFlexGrid1->SetCols(10);
    // One fixed header row and no fixed column: the task code in column 0 is a
    // cell the user enters (Enter there opens the task's additional data).
    MSFlexGrid1->SetFixedCols(0);
    for (const ColumnaGrilla& c : kColumnas) {
        MSFlexGrid1->SetColWidth(c.columna, c.letras ? ancho(c.letras) : 0);
        MSFlexGrid1->SetTextMatrix(0, c.columna, QString::fromUtf8(c.titulo));
    }
    MSFlexGrid1->Refresh();
    TxtEdit->SetVisible(false);
    MSFlexGrid3->Clear();
    MSFlexGrid3->SetRows(2);
    MSFlexGrid3->SetColWidth(0, ancho(70));
    MSFlexGrid3->SetColAlignment(0, 1);
    MSFlexGrid3->SetTextMatrix(0, 0, QStringLiteral("Descripción"));
    MSFlexGrid3->Refresh();
}

void frmMVDiarios::InicializaDetalle() {
    gControles().LimpiarControles(*this, 1);
}

void frmMVDiarios::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    editor_->MsflexGridEdt(MsFlexGrid, Edt, KeyAscii);
}

void frmMVDiarios::TextPropiedades(CampoTexto& Texto, int Columna) {
    editor_->TextPropiedades(Texto, Columna);
}

void frmMVDiarios::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift) {
    editor_->EditKeyCode(MsFlexGrid, Edt, KeyCode, Shift);
}

void frmMVDiarios::MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode) {
    editor_->MsflexKey(MsFlexGrid, KeyCode);
}

void frmMVDiarios::MsflexKeyPropia(FlexGrid& g, int& KeyCode) {
    if (KeyCode != vbKeyReturn || g.Col() != 0) return;
    RunStep(
        [&] {
            const int fila = g.Row();
            if (g.TextMatrix(fila, 9).trimmed().isEmpty()) return;
            const auto ventana = std::make_unique<FrmDatosAdicTareas>(this);
            ventana->CodigoTarea = g.TextMatrix(fila, 0);
            ventana->DatosAdicionales = g.TextMatrix(fila, 3).trimmed();
            ventana->Descripcion = g.TextMatrix(fila, 1).trimmed();
            ventana->IdTecnico = g.TextMatrix(fila, 4).trimmed();
            ventana->Form_Load();
            ShowModal(*ventana);
        },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid1_KeyDown")); });
}

// Lists the entries of every complement of the order number in the key boxes.
// The grid keeps its headers and widths; only its row count follows the list,
// with one empty row for a new entry after the last. A Null where an entry
// needs a value stops the load with the rows filled so far.
void frmMVDiarios::CargarGrillaDiarios() {
    for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones"})
        Campo(c).SetText(QString());
    rtxtFields->setTextRTF(QString());
    for (const char* c : {"FhPresentacion", "FhEmision", "NroExp", "FhEntrega"}) Campo(c).SetText(QString());
    rtxtFields->setText(QString());
    for (const char* c : {"Hs", "km"}) Campo(c).SetText(QString());
    ado::RecordsetPtr rs =
        DiariosAlmacen(gConexion())
            .AbreEntradasOrden(Campo("SUCURSAL").Text() + Campo("NUMERO").Text() + Campo("LETRA").Text());
    FlexGrid& g = *MSFlexGrid1;
    // One scroll-bar update for the whole list, also when a Null stops it.
    g.SetRedraw(false);
    const auto redibuja = qScopeGuard([&g] { g.SetRedraw(true); });
    if (rs->BOF()) {
        g.SetRows(1);
    } else {
        rs->MoveFirst();
        const QString separador = SeparadorHora();  // once for the list, not per row
        int i = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            g.SetRows(++i + 1);
            ListaEntrada(i, *rs, separador);
        }
        g.SetRows(i + 2);
    }
    gConexion().CerrarRecordset(rs);
    rtxtFields->setTextRTF(QString());
    Campo("IDTecnico").SetFocus();
}

void frmMVDiarios::ListaEntrada(int fila, ado::Recordset& rs, const QString& separador) {
    FlexGrid& g = *MSFlexGrid1;
    g.SetTextMatrix(fila, 0, TextoRequerido(rs, "IdTarea"));
    g.SetTextMatrix(fila, 1, TextoRequerido(rs, "Descripcion"));
    g.SetTextMatrix(fila, 2, TiempoDeEntrada(rs, separador));
    g.SetTextMatrix(fila, 3, RichTextBox::TextoPlano(TextoNulable(rs, "Observaciones")));
    g.SetTextMatrix(fila, 4, TextoRequerido(rs, "IdTecnico"));
    g.SetTextMatrix(fila, 5, TextoNulable(rs, "FHPRESENTACION"));
    g.SetTextMatrix(fila, 6, TextoNulable(rs, "FHEMISION"));
    g.SetTextMatrix(fila, 7, TextoNulable(rs, "NROEXP"));
    g.SetTextMatrix(fila, 8, TextoNulable(rs, "FhEntrega"));
    g.SetTextMatrix(fila, 9, TextoRequerido(rs, "ID"));
}

}  // namespace qz

#include "grids/frmPlanillaDatos.h"

#include <QKeyEvent>
#include <algorithm>
#include <memory>

#include "grids/QzDbGrid.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/ClsConexion.h"

namespace qz {
namespace {

// The grid's settings as the window stores them; the load replaces the key,
// the page size and the SQL before the first page is read.
BolsaPropiedades BolsaDeDiseno() {
    BolsaPropiedades bolsa;
    bolsa.WriteProperty(QStringLiteral("SQL"), QString());
    bolsa.WriteProperty(QStringLiteral("PrimaryKey"), QStringLiteral("ID"));
    bolsa.WriteProperty(QStringLiteral("PageSize"), 4000);
    bolsa.WriteProperty(QStringLiteral("AnchoColFijo"), false);
    for (const char* clave : {"CamposSel", "Campos", "OrdinalSel", "OrderBy"})
        bolsa.WriteProperty(QLatin1String(clave), QString());
    bolsa.WriteProperty(QStringLiteral("Columnas"), false);
    bolsa.WriteProperty(QStringLiteral("OcultarOrdenar"), false);
    bolsa.WriteProperty(QStringLiteral("OrdenSent"), 0);
    bolsa.WriteProperty(QStringLiteral("FormatDate"), 103);
    return bolsa;
}

}  // namespace

frmPlanillaDatos::frmPlanillaDatos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPlanillaDatos"));
    setWindowTitle(QStringLiteral("Planilla de Datos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QzDbGrid1 = new QzDbGrid(this, QStringLiteral("QzDbGrid1"));
    QzDbGrid1->ReadProperties(BolsaDeDiseno());
    QzDbGrid1->move(0, 0);
    resize(TwipsAPixelesX(13500, *this), TwipsAPixelesY(8400, *this));
    // A search the user waits for takes Escape first, by its own shortcut.
    for (QWidget* hijo : findChildren<QWidget*>()) hijo->installEventFilter(this);
}

bool frmPlanillaDatos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPlanillaDatos::Form_Load() {
    QzDbGrid& g = *QzDbGrid1;
    g.pColorIntercalado = true;
    g.SetColumnas(true);
    g.SetPrimaryKey(PrimaryKey);
    g.SetPagesize(2000);
    g.SetSQL(SQL);
    g.pConnString = gConexion().CadenaConexion();
    g.LoadQzDBGrid();
}

// The grid fills the window but for a margin of 100 twips. The window's
// client area is used: the frame and the title bar are not the grid's room.
void frmPlanillaDatos::Form_Resize() {
    const int ancho = width() - TwipsAPixelesX(100, *this);
    const int alto = height() - TwipsAPixelesY(100, *this);
    if (ancho >= 0 && alto >= 0) QzDbGrid1->resize(ancho, alto);
}

void frmPlanillaDatos::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (!isMinimized()) Form_Resize();
}

void frmPlanillaDatos::Muestra(const QString& PrimaryKey, const QString& SQL, QWidget* parent) {
    const auto ventana = std::make_unique<frmPlanillaDatos>(parent);
    ventana->PrimaryKey = PrimaryKey;
    ventana->SQL = SQL;
    ventana->Form_Load();
    ShowModal(*ventana);
}

}  // namespace qz

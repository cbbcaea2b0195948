// The buttons of the equipment form's photo, related-files and follow-up
// bars, and the events of its data sheet, query editor and task list.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "equipment/ComplementosEquipo.h"
#include "equipment/DisenoCampos.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ListView.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

// The data sheet's members are the form's own; the designer's lists are its designer's.
class ComplementosDelFormulario : public ComplementosEquipo {
public:
    // Holds a reference to the form, not a copy, so each call works on the form's current state;
    // the form must outlive this object.
    explicit ComplementosDelFormulario(frmMa_Equipos& forma) : forma_(forma) {}
    void CargaTabCuentas() override { forma_.CargaTabCuentas(); }
    void CargaConfiguracion() override { forma_.CargaConfiguracion(); }
    // The three designer lists are reached through the form's Disenador, which must be set by the
    // time any of these is called.
    void CargaTiposDato() override { forma_.Disenador->CargaTiposDato(); }
    void CargaListaTablas() override { forma_.Disenador->CargaListaTablas(); }
    void CargaListaCampos() override { forma_.Disenador->CargaListaCampos(); }

private:
    frmMa_Equipos& forma_;
};

struct Boton {
    const char* clave;  // also the action's object name
    const char* rotulo;
    const char* ayuda;
    QStyle::StandardPixmap icono;
};

// Adds the buttons in order; each click passes its position (from 1) and key.
template <class Fn>
void Botones(QToolBar& barra, std::initializer_list<Boton> botones, Qt::ToolButtonStyle estilo,
             Fn&& alPulsar) {
    // The style is applied once for the whole bar, so every button in one call shows alike.
    barra.setToolButtonStyle(estilo);
    int posicion = 0;
    for (const Boton& b : botones) {
        auto* accion =
            barra.addAction(QApplication::style()->standardIcon(b.icono), QString::fromUtf8(b.rotulo));
        accion->setObjectName(QString::fromLatin1(b.clave));
        accion->setToolTip(QString::fromUtf8(b.ayuda));
        // The key is turned into a QString here so that each click handler keeps its own text, not
        // a pointer into the list passed in.
        const QString clave = QString::fromLatin1(b.clave);
        // With the bar as the connection's context, a click handler is dropped together with the
        // bar.
        QObject::connect(accion, &QAction::triggered, &barra,
                         [alPulsar, indice = ++posicion, clave] { alPulsar(indice, clave); });
    }
    barra.setMinimumWidth(barra.sizeHint().width());  // every button in view, none behind the overflow arrow
}

}  // namespace

void frmMa_Equipos::ConectaPerifericos() {
    // The form is handed over as the data sheet's complements, with the designer lists going
    // through its Disenador.
    SetComplementos(std::make_unique<ComplementosDelFormulario>(*this));

    Botones(*Toolbar1,
            {{"Agregar", "Agregar Archivo", "Agregar Archivo", QStyle::SP_DialogOpenButton},
             {"Eliminar", "Eliminar Archivo", "Eliminar Archivo", QStyle::SP_TrashIcon}},
            Qt::ToolButtonIconOnly, [this](int i, const QString&) { Toolbar1_ButtonClick(i); });
    Botones(*TbarDoc,
            {{"Agregar", "Agregar Archivo", "Agregar Archivo", QStyle::SP_DialogOpenButton},
             {"Eliminar", "Eliminar Archivo", "Eliminar Archivo", QStyle::SP_TrashIcon},
             {"Ejecutar", "Ejecutar Archivo", "Ejecutar Archivo", QStyle::SP_MediaPlay}},
            Qt::ToolButtonIconOnly, [this](int i, const QString&) { TbarDoc_ButtonClick(i); });
    // An event of a control must not take a failure back into the event loop.
    Botones(*TbarToolsTareas,
            {{"Refresh", "Actualizar", "Actualizar Listado", QStyle::SP_BrowserReload},
             {"Excel", "Excel", "Importar a Excel", QStyle::SP_FileDialogDetailedView},
             {"Imprimir", "Imprimir ", "Imprimir Tarea", QStyle::SP_FileIcon}},
            Qt::ToolButtonTextBesideIcon,
            [this](int, const QString& k) { PasaPorAlto([&] { TbarToolsTareas_ButtonClick(k); }); });
    // The keys "Nuevo" and "Edit" pick the new-incident and edit-incident actions in
    // Toolbar3_ButtonClick.
    Botones(*Toolbar3,
            {{"Nuevo", "Nueva Novedad", "Nueva Novedad", QStyle::SP_FileIcon},
             {"Edit", "Editar Novedad", "Editar Novedad", QStyle::SP_FileDialogContentsView}},
            Qt::ToolButtonIconOnly,
            [this](int, const QString& k) { PasaPorAlto([&] { Toolbar3_ButtonClick(k); }); });

    connect(CmdBuscar, &QPushButton::clicked, this, [this] { PasaPorAlto([this] { CmdBuscar_Click(); }); });
    connect(CmdGuardarSQL, &QPushButton::clicked, this,
            [this] { PasaPorAlto([this] { CmdGuardarSQL_Click(); }); });
    connect(CmdProbar, &QPushButton::clicked, this, [this] { PasaPorAlto([this] { CmdProbar_Click(); }); });
    // A double-click and the Enter key both lead to EDITAR. Neither call is wrapped in
    // PasaPorAlto.
    connect(QzDbGrid1, &QzDbGrid::MsFlexGridDblClick, this, [this] { EDITAR(); });
    connect(QzDbGrid1, &QzDbGrid::MSFlexGridKeyPress, this, [this](int& KeyAscii) {
        // KeyAscii 13 is the Enter key. Any other key leaves the grid as it is.
        if (KeyAscii == 13) EDITAR();
    });
    // The column click goes to its handler as it is, while the item click below is wrapped in
    // PasaPorAlto.
    connect(LvwDiario, &ListView::ColumnClick, this, [this](int c) { LvwDiario_ColumnClick(c); });
    connect(LvwDiario, &ListView::ItemClick, this,
            [this](ListItem* item) { PasaPorAlto([&] { LvwDiario_ItemClick(item); }); });
}

}  // namespace qz

#include "worklog/FrmDatosAdicTareas.h"

#include <QFormLayout>
#include <QLabel>

namespace qz {

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosAdicTareas"));
    setWindowTitle(QStringLiteral("Datos Adicionales de la Tarea"));
}

void FrmDatosAdicTareas::Form_Load() {
    auto* forma = new QFormLayout(this);
    forma->addRow(QStringLiteral("Tarea:"),
                  new QLabel(CodigoTarea + QStringLiteral(" ") + Descripcion, this));
    forma->addRow(QStringLiteral("Técnico:"), new QLabel(IdTecnico, this));
    forma->addRow(QStringLiteral("Datos Adicionales:"), new QLabel(DatosAdicionales, this));
}

}  // namespace qz

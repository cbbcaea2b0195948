#pragma once
// The additional data of a task line, opened modally from the entries grid:
// the caller sets the four texts, shows it and discards it.
#include <QDialog>
#include <QString>

namespace qz {

class FrmDatosAdicTareas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    QString CodigoTarea;
    QString DatosAdicionales;
    QString Descripcion;
    QString IdTecnico;

    // Shows the task given by the four texts.
    void Form_Load();
};

}  // namespace qz

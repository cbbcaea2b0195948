#pragma once
// "Proyect": how far a work order has got. The caller sets SucNroLetra, runs
// Form_Load and shows the window modally; it only reads the database.
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace qz {

class CajaDibujo;

class FrmProyect : public QDialog {
    Q_OBJECT
public:
    explicit FrmProyect(QWidget* parent = nullptr);

    QString SucNroLetra;  // branch, number and letter of the order

    void Form_Load();
    // Reads the order's progress and draws it; failures go to the caller.
    void CargarProyect();
    void CmdAceptar_Click();

    CajaDibujo* picTotal;
    CajaDibujo* picStatus;
    CajaDibujo* PicExedido;
    std::vector<QLabel*> lblTecnico;  // the colour squares; Tag (property) = share
    std::vector<QLabel*> lblDesTec;   // share and name; Tag (property) = technician code
    QLabel* lblPorcentaje;
    QLabel* lblDias;
    QScrollArea* Frame1;
    QPushButton* CmdAceptar;

private:
    void CreaControles();
    void AgregaLeyenda(int i);
    void DibujaTrabajado(int ancho);
    void DibujaExcedido(double exceso, int ancho);
    QWidget* leyenda_ = nullptr;
    QLabel* tituloExcedido_ = nullptr;  // shown and hidden with its bar
};

}  // namespace qz

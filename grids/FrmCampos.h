#pragma once
// The data grid's column chooser: the query's columns in a list with
// multiple selection, the earlier choice first; the chosen ones, in the
// list's order, become the grid's columns. The grid sets the public texts,
// calls Form_Load, shows the dialog modally and reads the texts back.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "grids/SeleccionCampos.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace qz {

class FrmCampos : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* parent = nullptr);

    // ---- Public variables
    QString gCampos;        // in: every column, each followed by "|", the key last
    QString gCamposOrden;   // out: every entry in the list's order, the key last
    QString gCamposSel;     // in: the grid's chosen columns; out: the chosen entries, the key last
    QString gOrdinalSel;    // in and out: positions of the chosen entries, each followed by "|"
    bool Cancelar = false;  // closed without applying

    // The list from the public texts; the key entry is kept out of it.
    void Form_Load();

    // ---- Controls
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* LstCampos = nullptr;
    QLabel* ImgSubir = nullptr;
    QLabel* ImgBajar = nullptr;
    QFrame* shpSubir = nullptr;
    QFrame* shpBajar = nullptr;
    QPushButton* cmdAplicar = nullptr;
    QPushButton* cmdTodos = nullptr;
    QLabel* ImgCancelar = nullptr;
    QFrame* Shape1 = nullptr;

    // ---- Handlers
    void ImgSubir_Click();
    void ImgBajar_Click();
    // A left button held on a move image moves the entry every 100 ms until released.
    void ImgSubir_MouseDown(int Button);
    void ImgSubir_MouseUp(int Button);
    void ImgBajar_MouseDown(int Button);
    void ImgBajar_MouseUp(int Button);
    void cmdAplicar_Click();
    void cmdTodos_Click();
    void ImgCancelar_Click();

    // The wait between the moves of a held image (the program's wait that
    // keeps the window alive).
    std::function<void(int)> EsperaRepeticion;
    bool Repitiendo() const { return repitiendo_; }
    // The list as it stands: texts and selection.
    std::vector<EntradaCampo> Entradas() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Any way of closing other than an apply counts as the close image.
    void done(int r) override;

private:
    void CreaControles();
    void Refleja(const std::vector<EntradaCampo>& entradas, int actual);
    void Mueve(int (*mueve)(std::vector<EntradaCampo>&, int));
    void Mantiene(QFrame& forma, void (FrmCampos::*mueve)());
    void Suelta(QFrame& forma);

    QString columnaClave_;
    bool repitiendo_ = false;
};

}  // namespace qz

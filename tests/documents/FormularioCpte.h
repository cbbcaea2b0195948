#pragma once
// The offscreen host of the document engine's grid methods: a document window
// with the four line grids and the three in-cell edit boxes under the names
// the engine knows them by, and a fixed measure for the layouts (100 twips a
// character) beside the window's own.
#include <QVBoxLayout>
#include <QWidget>

#include "documents/ClsCmnCptes.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/MedidorTexto.h"

namespace qz::test {

// Every character as wide as every other.
class MedidorFijo : public MedidorTexto {
public:
    explicit MedidorFijo(double porCaracter = 100) : porCaracter_(porCaracter) {}
    double TextWidth(const QString& texto) const override { return porCaracter_ * texto.size(); }

private:
    double porCaracter_;
};

class FormularioCpte : public QWidget {
public:
    FormularioCpte() {
        setObjectName(QStringLiteral("frmComprobante"));
        auto* capa = new QVBoxLayout(this);
        for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4}) capa->addWidget(g);
        // The edit boxes float over a cell only while it is edited.
        for (CampoTexto* t : {TxtEdit, txtEdit2, txtEdit3}) t->hide();
        resize(1000, 700);
    }
    // Lays the grids out for the type, measured with the fixed measure or,
    // with `medidaReal`, in the window's own font.
    void Inicializa(const ClsCmnCptes& motor, const QString& tc, bool medidaReal = false) {
        const MedidorFormulario real(*this);
        motor.InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TxtEdit, txtEdit2, txtEdit3,
                              medidaReal ? static_cast<const MedidorTexto&>(real) : Fijo, tc, MSFlexGrid4);
    }

    FlexGrid* MSFlexGrid1 = new FlexGrid(this, QStringLiteral("MSFlexGrid1"));  // tasks
    FlexGrid* MSFlexGrid2 = new FlexGrid(this, QStringLiteral("MSFlexGrid2"));  // articles
    FlexGrid* MSFlexGrid3 = new FlexGrid(this, QStringLiteral("MSFlexGrid3"));  // other concepts
    FlexGrid* MSFlexGrid4 = new FlexGrid(this, QStringLiteral("MSFlexGrid4"));  // summary
    CampoTexto* TxtEdit = new CampoTexto(this, QStringLiteral("TxtEdit"));
    CampoTexto* txtEdit2 = new CampoTexto(this, QStringLiteral("txtEdit2"));
    CampoTexto* txtEdit3 = new CampoTexto(this, QStringLiteral("txtEdit3"));
    MedidorFijo Fijo;
};

}  // namespace qz::test

#pragma once
// What measures a text for a layout: the form's TextWidth, in the form's
// font and scale (twips). Layouts that size columns in letters ask through it,
// so a test can measure with fixed widths.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace qz {

class MedidorTexto {
public:
    virtual ~MedidorTexto() = default;
    virtual double TextWidth(const QString& texto) const = 0;
};

// A form's TextWidth: the text's advance in the form's font, in twips.
class MedidorFormulario : public MedidorTexto {
public:
    explicit MedidorFormulario(QWidget& formulario) : formulario_(&formulario) {}
    // A form already destroyed raises 91, as its TextWidth would.
    double TextWidth(const QString& texto) const override;

private:
    QPointer<QWidget> formulario_;
};

}  // namespace qz

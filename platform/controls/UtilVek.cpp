/*
 * Lays out the command bar's eight buttons in one row from the table kComandos and keeps them in a
 * map keyed by command word. Both a click and a function key end in Click with that word. The
 * enable switches are just each button's enabled state, so a key works only while its button and
 * the whole bar are enabled.
 */
#include "platform/controls/UtilVek.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/controls/ControlVb.h"

namespace qz {

namespace {

struct Comando {
    const char* palabra;
    const char* rotulo;
    QStyle::StandardPixmap icono;
    int tecla;  // 0: none
};

// Each key is vbKeyF1 plus the function number less one, so vbKeyF1 + 9 is F10. The buttons appear
// in the table's order.
const Comando kComandos[] = {
    {"NUEVO", "Nuevo", QStyle::SP_FileIcon, vbKeyF1 + 1},
    {"BORRAR", "Borrar", QStyle::SP_TrashIcon, vbKeyF1 + 7},
    {"GRABAR", "Grabar", QStyle::SP_DialogSaveButton, vbKeyF1 + 9},
    {"PLANILLA", "Planilla", QStyle::SP_FileDialogDetailedView, vbKeyF1 + 5},
    {"CONSULTAR", "Consultar", QStyle::SP_FileDialogContentsView, vbKeyF1 + 2},
    {"REPORTE", "Reporte", QStyle::SP_FileDialogInfoView, vbKeyF1 + 4},
    {"CERRAR", "Cerrar", QStyle::SP_DialogCloseButton, 0},
    {"CANCELAR", "Cancelar", QStyle::SP_DialogCancelButton, vbKeyF1 + 11},
};

}  // namespace

const QStringList& UtilVek::Palabras() {
    // Built once, on the first call, from the same table, so the words keep the buttons' order.
    static const QStringList palabras = [] {
        QStringList l;
        for (const Comando& c : kComandos) l << QString::fromLatin1(c.palabra);
        return l;
    }();
    return palabras;
}

UtilVek::UtilVek(QWidget* parent, const QString& Name) : QWidget(parent) {
    setObjectName(Name);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    for (const Comando& c : kComandos) {
        const QString palabra = QString::fromLatin1(c.palabra);
        auto* b = new QToolButton(this);
        b->setObjectName(palabra);
        b->setText(QString::fromLatin1(c.rotulo));
        b->setIcon(style()->standardIcon(c.icono));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The bar never takes the focus: the field in use stays the form's active control.
        b->setFocusPolicy(Qt::NoFocus);
        if (c.tecla)
            b->setToolTip(b->text() + QStringLiteral(" (F") + QString::number(c.tecla - vbKeyF1 + 1) + u')');
        connect(b, &QToolButton::clicked, this, [this, palabra] { emit Click(palabra); });
        fila->addWidget(b);
        botones_[palabra] = b;
    }
    fila->addStretch();
    // Applies the starting style, 1 (flat), to the new buttons.
    SetStyleBar(styleBar_);
}

QToolButton* UtilVek::Boton(const QString& palabra) const {
    // The word is looked up in upper case, so "nuevo" finds NUEVO. An unknown word gives null,
    // which makes Habilitado return false and SetHabilitado do nothing.
    auto it = botones_.find(palabra.toUpper());
    return it == botones_.end() ? nullptr : it->second;
}

bool UtilVek::Habilitado(const QString& palabra) const {
    QToolButton* b = Boton(palabra);
    return b && b->isEnabled();
}

void UtilVek::SetHabilitado(const QString& palabra, bool habilitado) {
    if (QToolButton* b = Boton(palabra)) b->setEnabled(habilitado);
}

void UtilVek::SetStyleBar(double style) {
    styleBar_ = style;
    for (auto& [palabra, b] : botones_) b->setAutoRaise(style != 0);
}

void UtilVek::ProcesaTecla(int& KeyCode) {
    for (const Comando& c : kComandos) {
        if (c.tecla == 0 || c.tecla != KeyCode) continue;
        const QString palabra = QString::fromLatin1(c.palabra);
        // A disabled button or bar ends the search with the key left unchanged, so the form still
        // receives it.
        if (!Habilitado(palabra) || !isEnabled()) return;
        KeyCode = 0;
        emit Click(palabra);
        return;
    }
}

}  // namespace qz

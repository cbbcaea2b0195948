/*
 * A dialog that steps through the unknown words held by an Ortografia object, which keeps the text
 * and the position of the current word. Revisa loads the text and opens the dialog only when a
 * first unknown word exists. The change and skip buttons each tell Ortografia to act on the word,
 * then call Siguiente. Avanza then shows the next word or accepts when none is left. The result is
 * always read back from Ortografia, so changes made before a cancel are kept.
 */
#include "platform/controls/FrmCorrector.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls/QtDialogService.h"
#include "platform/services/Ortografia.h"

namespace qz {

FrmCorrector::FrmCorrector(Ortografia& ortografia, QWidget* parent)
    : QDialog(parent), ortografia_(ortografia) {
    setObjectName(QStringLiteral("FrmCorrector"));
    setWindowTitle(QStringLiteral("Corrector ortografico"));
    auto* grilla = new QGridLayout(this);
    grilla->addWidget(new QLabel(QStringLiteral("No está en el diccionario:"), this), 0, 0);
    LblPalabra = new QLabel(this);
    LblPalabra->setObjectName(QStringLiteral("LblPalabra"));
    QFont negrita = LblPalabra->font();
    negrita.setBold(true);
    LblPalabra->setFont(negrita);
    grilla->addWidget(LblPalabra, 0, 1);
    grilla->addWidget(new QLabel(QStringLiteral("Cambiar por:"), this), 1, 0);
    TxtCambiar = new QLineEdit(this);
    TxtCambiar->setObjectName(QStringLiteral("TxtCambiar"));
    grilla->addWidget(TxtCambiar, 1, 1);
    grilla->addWidget(new QLabel(QStringLiteral("Sugerencias:"), this), 2, 0, Qt::AlignTop);
    LstSugerencias = new QListWidget(this);
    LstSugerencias->setObjectName(QStringLiteral("LstSugerencias"));
    grilla->addWidget(LstSugerencias, 2, 1);
    CmdCambiar = new QPushButton(QStringLiteral("&Cambiar"), this);
    CmdOmitir = new QPushButton(QStringLiteral("&Omitir"), this);
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {CmdCambiar, CmdOmitir, CmdCancelar}) botones->addWidget(b);
    botones->addStretch();
    grilla->addLayout(botones, 0, 2, 3, 1);
    // Being the default button, Cambiar also fires on Enter in the replacement box.
    CmdCambiar->setDefault(true);
    connect(CmdCambiar, &QPushButton::clicked, this, &FrmCorrector::CmdCambiar_Click);
    connect(CmdOmitir, &QPushButton::clicked, this, &FrmCorrector::CmdOmitir_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Picking a suggestion copies it into the replacement box, which is the text Cambiar applies.
    connect(LstSugerencias, &QListWidget::currentTextChanged, TxtCambiar, &QLineEdit::setText);
    // The click before a double click has already made the item current, so its text is in the box
    // when the change runs.
    connect(LstSugerencias, &QListWidget::itemDoubleClicked, this, &FrmCorrector::CmdCambiar_Click);
}

QString FrmCorrector::Revisa(Ortografia& ortografia, const QString& texto) {
    ortografia.SetTexto(texto);
    // A text with no unknown word comes back without any dialog.
    if (!ortografia.Siguiente()) return ortografia.Texto();
    FrmCorrector dialogo(ortografia);
    dialogo.Avanza(true);
    // The dialog's result is ignored: accepting and cancelling both return the text as it now
    // stands.
    ShowModal(dialogo);
    return ortografia.Texto();
}

void FrmCorrector::CmdCambiar_Click() {
    // The box text is applied as it stands, including any edit the user made to it.
    ortografia_.Cambia(TxtCambiar->text());
    Avanza(ortografia_.Siguiente());
}

void FrmCorrector::CmdOmitir_Click() {
    ortografia_.Ignora();
    Avanza(ortografia_.Siguiente());
}

void FrmCorrector::Avanza(bool hayPalabra) {
    if (!hayPalabra) {
        accept();
        return;
    }
    LblPalabra->setText(ortografia_.Palabra());
    LstSugerencias->clear();
    const QStringList sugerencias = ortografia_.Sugerencias();
    LstSugerencias->addItems(sugerencias);
    // With no suggestions, the box starts with the unknown word itself for the user to edit.
    TxtCambiar->setText(sugerencias.isEmpty() ? ortografia_.Palabra() : sugerencias.first());
    if (!sugerencias.isEmpty()) LstSugerencias->setCurrentRow(0);
    // Focus and full selection let the user type a replacement over the proposal straight away.
    TxtCambiar->setFocus();
    TxtCambiar->selectAll();
}

}  // namespace qz

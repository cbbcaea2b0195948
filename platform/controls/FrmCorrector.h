#pragma once
// The spelling dialog "Corrector ortografico": shows each word the dictionary
// does not know, with suggestions, and changes or ignores it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qz {

class Ortografia;

class FrmCorrector : public QDialog {
    Q_OBJECT
public:
    explicit FrmCorrector(Ortografia& ortografia, QWidget* parent = nullptr);

    // Walks the text's unknown words in the dialog, shown through the dialog
    // service; the text with the changes made (cancelling keeps those made so
    // far), paragraphs ended by CR. No unknown word: no dialog.
    static QString Revisa(Ortografia& ortografia, const QString& texto);

    QLabel* LblPalabra;
    QLineEdit* TxtCambiar;
    QListWidget* LstSugerencias;
    QPushButton* CmdCambiar;
    QPushButton* CmdOmitir;
    QPushButton* CmdCancelar;

    void CmdCambiar_Click();
    void CmdOmitir_Click();

private:
    // Shows the current word, or ends the dialog when none is left.
    void Avanza(bool hayPalabra);
    Ortografia& ortografia_;
};

}  // namespace qz

// The notes' editing bar of the additional data: clipboard, character and
// paragraph formatting, font and colour dialogs and the spell check.
#include <QToolButton>

#include "platform/controls/ClsDialogo.h"
#include "platform/controls/FrmCorrector.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Ortografia.h"
#include "platform/services/Textos.h"
#include "worklog/DatosAdicTareasLogica.h"
#include "worklog/FrmDatosAdicTareas.h"

namespace qz {
namespace {

// One toolbar button: clave is the key the click handler compares, ayuda is passed to AddButton,
// rotulo becomes the button's text, and separadorAntes puts a separator before it.
struct Boton {
    const char* clave;
    const char* ayuda;
    const char* rotulo;
    bool separadorAntes;
};
// The click handler reads kBotones[indice - 1], so the buttons' order here must be the order of
// the indices AddButton returns, counted from 1: index 4 is "Spell Check", index 11 is "Font".
const Boton kBotones[] = {
    {"Cut", "Cortar", "Cortar", false},
    {"Copy", "Copiar", "Copiar", false},
    {"Paste", "Pegar", "Pegar", false},
    {"Spell Check", "Corrector ortografico", "Ortografía", true},
    {"Bold", "Bold", "N", false},
    {"Italic", "Italic", "K", false},
    {"Underline", "Underline", "S", false},
    {"Align Left", "Alinear Izquierda", "Izq.", true},
    {"Center", "Centrar", "Centro", false},
    {"Align Right", "Alinear Derecha", "Der.", false},
    {"Font", "Fuente", "Fuente", true},
    {"Font Color", "Color", "Color", false},
    {"Bullets", "Insertar Viñetas", "Viñetas", false},
};

}  // namespace

void FrmDatosAdicTareas::CreaBarra() {
    tbToolBar = new Toolbar(this, QStringLiteral("tbToolBar"));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Boton& b : kBotones) {
        if (b.separadorAntes) tbToolBar->addSeparator();
        const int indice = tbToolBar->AddButton(QString::fromUtf8(b.ayuda));
        tbToolBar->Button(indice)->setText(QString::fromUtf8(b.rotulo));
    }
    // The handler gets the key, not the label, so a button's label can change without changing
    // which command it runs.
    connect(tbToolBar, &Toolbar::ButtonClick, this,
            [this](int indice) { tbToolBar_ButtonClick(QString::fromLatin1(kBotones[indice - 1].clave)); });
}

// Each command except the spell check runs through PasaPorAlto; RevisaOrtografia handles its own
// steps.
void FrmDatosAdicTareas::tbToolBar_ButtonClick(const QString& Key) {
    RichTextBox& r = *TxtRtf;
    if (EsIgual(Key, "Cut")) {
        PasaPorAlto([&] { r.cut(); });
    } else if (EsIgual(Key, "Copy")) {
        PasaPorAlto([&] { r.copy(); });
    } else if (EsIgual(Key, "Paste")) {
        PasaPorAlto([&] { r.paste(); });
    } else if (EsIgual(Key, "Spell Check")) {
        RevisaOrtografia();
    } else if (EsIgual(Key, "Bold")) {
        // Bold, italic, underline and bullets toggle: the current state is read and its opposite
        // is set, so a click on bold text makes it plain.
        PasaPorAlto([&] { r.setSelBold(!r.SelBold()); });
    } else if (EsIgual(Key, "Italic")) {
        PasaPorAlto([&] { r.setSelItalic(!r.SelItalic()); });
    } else if (EsIgual(Key, "Underline")) {
        PasaPorAlto([&] { r.setSelUnderline(!r.SelUnderline()); });
    } else if (EsIgual(Key, "Align Left")) {
        PasaPorAlto([&] { r.setSelAlignment(RichTextBox::rtfLeft); });
    } else if (EsIgual(Key, "Center")) {
        PasaPorAlto([&] { r.setSelAlignment(RichTextBox::rtfCenter); });
    } else if (EsIgual(Key, "Align Right")) {
        PasaPorAlto([&] { r.setSelAlignment(RichTextBox::rtfRight); });
    } else if (EsIgual(Key, "Font Color")) {
        PasaPorAlto([&] { CambiaColor(); });
    } else if (EsIgual(Key, "Bullets")) {
        PasaPorAlto([&] { r.setSelBullet(!r.SelBullet()); });
    } else {
        // The font dialog is the fallback, so a key that matches no branch still opens it.
        PasaPorAlto([&] { CambiaFuente(); });  // "Font" and any key not listed
    }
}

void FrmDatosAdicTareas::CambiaFuente() {
    // The dialog starts from the selection's current colour, font name and size; on acceptance all
    // three are written back together, even the ones left unchanged.
    ClsDialogo dialogo;
    dialogo.Color = TxtRtf->SelColor();
    dialogo.NombreFuente = TxtRtf->SelFontName();
    dialogo.TamanoFuente = TxtRtf->SelFontSize();
    if (!dialogo.MostrarFuente()) return;  // a cancel leaves the notes as they were
    TxtRtf->setSelColor(dialogo.Color);
    TxtRtf->setSelFontName(dialogo.NombreFuente);
    TxtRtf->setSelFontSize(dialogo.TamanoFuente);
}

// Same as CambiaFuente, but only the colour is read, offered and written back.
void FrmDatosAdicTareas::CambiaColor() {
    ClsDialogo dialogo;
    dialogo.Color = TxtRtf->SelColor();
    if (!dialogo.MostrarColor()) return;
    TxtRtf->setSelColor(dialogo.Color);
}

// The notes are checked as plain text: their formatting is not kept, as with
// the word processor the check used to go through.
void FrmDatosAdicTareas::RevisaOrtografia() {
    const DiccionarioOrtografia d = DiccionarioConfigurado();
    Ortografia ortografia;
    // A dictionary that does not open ends the check before the text is touched; the warning names
    // the configured language.
    if (!ortografia.Abre(d.Carpeta, d.Idioma)) {
        MsgBox(QStringLiteral("No se encontró el diccionario ortográfico \"") + d.Idioma +
                   QStringLiteral("\". Las notas quedan como estaban."),
               vbExclamation | vbOKOnly, QStringLiteral("Aviso al operador..."));
        return;
    }
    QString corregido;
    // The corrected text is written back only when the check step ended as Done; any other result
    // leaves the notes untouched.
    if (PasaPorAlto([&] { corregido = FrmCorrector::Revisa(ortografia, TxtRtf->Text()); }) !=
        StepResult::Done)
        return;
    PasaPorAlto([&] { TxtRtf->setText(SinRetornoFinal(corregido)); });
}

}  // namespace qz

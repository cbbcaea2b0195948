#include "platform/services/RtfDocumento.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace qz {
namespace {

constexpr double kTwipsPorPixel = 15.0;  // 1440 twips an inch, 96 pixels an inch
constexpr int kTwipsPorNivel = 720;      // the indent of one list level
// Adding an item to a list re-marks every item of it, so a long list costs the
// square of its length. A bullet does not depend on its place, so a run of
// bullets is built as lists of at most this many items: it shows and writes
// the same. A number does, so numbered lists stay whole.
constexpr int kItemsPorListaDeVinetas = 128;

// The plain form of a bullet: the paragraph begins with a bullet and a tab.
bool EmpiezaConVineta(const QString& texto) {
    return texto.size() >= 2 && texto.at(1) == QLatin1Char('\t') &&
           (texto.at(0) == QChar(0x00B7) || texto.at(0) == QChar(0x2022));
}

bool EsVineta(QTextListFormat::Style estilo) {
    return estilo == QTextListFormat::ListDisc || estilo == QTextListFormat::ListCircle ||
           estilo == QTextListFormat::ListSquare;
}

}  // namespace

DocumentoRtf::DocumentoRtf(QTextDocument& documento)
    : cursor_(&documento), documento_(&documento), deshacer_(documento.isUndoRedoEnabled()) {
    documento.clear();
    // A reading is a load, not an edit to undo: the document keeps no record
    // of each piece and paragraph (the records grew with the text and were
    // copied as they grew).
    if (deshacer_) documento.setUndoRedoEnabled(false);
    cursor_ = QTextCursor(&documento);
    // One edit for the whole text: the document updates once at the end, not
    // once per formatted piece (each update costs the paragraph's length).
    cursor_.beginEditBlock();
}

DocumentoRtf::~DocumentoRtf() {
    if (plano_) return;
    cursor_.endEditBlock();
    if (deshacer_) documento_->setUndoRedoEnabled(true);
}

DocumentoRtf::DocumentoRtf(QString& plano) : plano_(&plano) {
    plano.clear();
}

void DocumentoRtf::Texto(const QString& texto, const QTextCharFormat& formato) {
    AbrePendiente();
    if (plano_)
        plano_->append(texto);
    else
        cursor_.insertText(texto, formato);
}

void DocumentoRtf::FinParrafo(const ParrafoRtf& parrafo) {
    AbrePendiente();
    Formatea(parrafo);
    pendiente_ = true;
}

void DocumentoRtf::Fin(const ParrafoRtf& parrafo) {
    if (!pendiente_) Formatea(parrafo);
}

void DocumentoRtf::AbrePendiente() {
    if (!pendiente_) return;
    if (plano_) {
        plano_->append(QLatin1Char('\n'));
        inicioParrafo_ = static_cast<int>(plano_->size());
    } else {
        cursor_.insertBlock(QTextBlockFormat(), cursor_.charFormat());
    }
    pendiente_ = false;
}

void DocumentoRtf::Formatea(ParrafoRtf parrafo) {
    if (plano_) {
        // A bullet written as text becomes the list's own mark, which the text leaves out.
        if (parrafo.lista == QTextListFormat::ListStyleUndefined &&
            EmpiezaConVineta(plano_->mid(inicioParrafo_, 2)))
            plano_->remove(inicioParrafo_, 2);
        return;
    }
    QTextBlock bloque = cursor_.block();
    if (parrafo.lista == QTextListFormat::ListStyleUndefined && EmpiezaConVineta(bloque.text())) {
        QTextCursor vineta(bloque);
        vineta.setPosition(bloque.position() + 2, QTextCursor::KeepAnchor);
        vineta.removeSelectedText();
        parrafo.lista = QTextListFormat::ListDisc;
    }
    QTextBlockFormat formato;
    formato.setAlignment(parrafo.alineacion);
    formato.setRightMargin(parrafo.derecha / kTwipsPorPixel);
    const bool enLista = parrafo.lista != QTextListFormat::ListStyleUndefined;
    if (!enLista) {
        formato.setLeftMargin(parrafo.izquierda / kTwipsPorPixel);
        formato.setTextIndent(parrafo.primeraLinea / kTwipsPorPixel);
    }
    if (!enLista) {
        cursor_.setBlockFormat(formato);
        lista_ = nullptr;
        return;
    }
    AgregaALista(formato, parrafo.lista,
                 std::max(1, static_cast<int>(std::lround(parrafo.izquierda / double(kTwipsPorNivel)))));
}

// The paragraph joins the list of the paragraph before it when that one is
// an item of a list of the same style and level (and a run of bullets has
// room left in it); otherwise it opens a list. A paragraph that joins takes
// its formatting and its list in one change of its format, not two.
void DocumentoRtf::AgregaALista(QTextBlockFormat formato, QTextListFormat::Style estilo, int nivel) {
    const QTextBlock bloque = cursor_.block();
    if (lista_ && lista_->format().style() == estilo && lista_->format().indent() == nivel &&
        lista_->count() > 0 && lista_->item(lista_->count() - 1) == bloque.previous() &&
        !(EsVineta(estilo) && lista_->count() >= kItemsPorListaDeVinetas)) {
        formato.setObjectIndex(lista_->objectIndex());
        cursor_.setBlockFormat(formato);
        return;
    }
    cursor_.setBlockFormat(formato);
    QTextListFormat formatoLista;
    formatoLista.setStyle(estilo);
    formatoLista.setIndent(nivel);
    lista_ = cursor_.createList(formatoLista);
}

}  // namespace qz

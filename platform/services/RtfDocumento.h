#pragma once
// The RTF reader's side of the text document: paragraphs as RTF closes them
// (\par), each with its alignment, indents and list. Used by the reader only.
#include <QTextCursor>
#include <QTextListFormat>

class QTextDocument;
class QTextList;

namespace qz {

// A paragraph's formatting as RTF gives it; indents in twips.
struct ParrafoRtf {
    Qt::Alignment alineacion = Qt::AlignLeft;
    int izquierda = 0;
    int derecha = 0;
    int primeraLinea = 0;
    QTextListFormat::Style lista = QTextListFormat::ListStyleUndefined;
};

class DocumentoRtf {
public:
    // Empties the document; the text goes in from its start, as one edit.
    explicit DocumentoRtf(QTextDocument& documento);
    // Only the text, as the document's raw text would hold it (paragraphs
    // joined by "\n", no bullets): no document is built.
    explicit DocumentoRtf(QString& plano);
    // The document shows the text from here on.
    ~DocumentoRtf();
    DocumentoRtf(const DocumentoRtf&) = delete;
    DocumentoRtf& operator=(const DocumentoRtf&) = delete;
    bool SoloTexto() const { return plano_ != nullptr; }

    void Texto(const QString& texto, const QTextCharFormat& formato);
    // The paragraph ends with this formatting; the next one opens with its first text.
    void FinParrafo(const ParrafoRtf& parrafo);
    // The text ends: the last paragraph takes this formatting. A paragraph
    // mark at the very end opens no empty paragraph, so that a written text
    // reads back with as many paragraphs as it had.
    void Fin(const ParrafoRtf& parrafo);

private:
    void AbrePendiente();
    void Formatea(ParrafoRtf parrafo);
    void AgregaALista(QTextBlockFormat formato, QTextListFormat::Style estilo, int nivel);

    QTextCursor cursor_;
    QTextDocument* documento_ = nullptr;
    bool deshacer_ = false;  // the document's undo setting, given back at the end
    QString* plano_ = nullptr;
    int inicioParrafo_ = 0;
    bool pendiente_ = false;
    QTextList* lista_ = nullptr;
};

}  // namespace qz

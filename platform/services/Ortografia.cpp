/*
 * Checks spelling with hunspell over a text held in the object. SetTexto normalises line ends and
 * restarts the walk. Siguiente finds the next unknown word and records its start and length, and
 * Palabra, Sugerencias, Cambia and Ignora then act on that word. Words are passed to hunspell in
 * UTF-8 or as ANSI bytes, following the dictionary's declared encoding. Without an open dictionary
 * every word counts as correct.
 */
#include "platform/services/Ortografia.h"

#include <hunspell.hxx>

#include <QFileInfo>

#include "platform/services/CodigoAnsi.h"

namespace qz {

Ortografia::Ortografia() = default;
Ortografia::~Ortografia() = default;

bool Ortografia::Abre(const QString& carpeta, const QString& idioma) {
    const QString base = carpeta + QLatin1Char('/') + idioma;
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    // The previous dictionary is dropped first, so a failed open leaves none, and every word then
    // passes.
    hunspell_.reset();
    if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) return false;
    hunspell_ =
        std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding())
                .compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
    return true;
}

void Ortografia::SetTexto(const QString& texto) {
    texto_ = texto;
    // CRLF is turned into one CR before lone LFs are changed, so "a\r\nb" becomes "a\rb\r" rather
    // than gaining two CRs.
    texto_.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    texto_.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    texto_ += QLatin1Char('\r');
    inicio_ = 0;
    largo_ = 0;
    ignoradas_.clear();
}

bool Ortografia::Siguiente() {
    // The search starts after the current word, or after its replacement, because Cambia updates
    // largo_.
    int i = inicio_ + largo_;
    const int n = static_cast<int>(texto_.size());
    while (i < n) {
        while (i < n && !texto_.at(i).isLetter()) ++i;
        int fin = i;
        while (fin < n && (texto_.at(fin).isLetter() || texto_.at(fin) == QLatin1Char('\''))) ++fin;
        if (fin > i) {
            const QString palabra = texto_.mid(i, fin - i);
            // Ignored words match exactly, case included.
            if (!ignoradas_.contains(palabra) && !Correcta(palabra)) {
                inicio_ = i;
                largo_ = fin - i;
                return true;
            }
        }
        i = fin;
    }
    // At the end the current word is empty at the end of the text, so Palabra returns "" and
    // Sugerencias returns nothing.
    inicio_ = n;
    largo_ = 0;
    return false;
}

QString Ortografia::Palabra() const {
    return texto_.mid(inicio_, largo_);
}

QStringList Ortografia::Sugerencias() const {
    QStringList lista;
    if (!hunspell_ || largo_ == 0) return lista;
    for (const std::string& s : hunspell_->suggest(Codifica(Palabra()).toStdString())) lista << Decodifica(s);
    return lista;
}

void Ortografia::Cambia(const QString& reemplazo) {
    texto_.replace(inicio_, largo_, reemplazo);
    // inicio_ stays where it is and largo_ takes the replacement's length, so the next Siguiente
    // resumes right after the new text.
    largo_ = static_cast<int>(reemplazo.size());
}

void Ortografia::Ignora() {
    ignoradas_.insert(Palabra());
}

bool Ortografia::Correcta(const QString& palabra) const {
    return !hunspell_ || hunspell_->spell(Codifica(palabra).toStdString());
}

QByteArray Ortografia::Codifica(const QString& palabra) const {
    return utf8_ ? palabra.toUtf8() : TextoAAnsi(palabra);
}

QString Ortografia::Decodifica(const std::string& bytes) const {
    const QByteArray b = QByteArray::fromStdString(bytes);
    return utf8_ ? QString::fromUtf8(b) : AnsiATexto(b);
}

}  // namespace qz

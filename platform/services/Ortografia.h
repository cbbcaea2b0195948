#pragma once
// Spelling: a hunspell dictionary and the walk over the words of a plain text
// that the correction dialog drives (change, ignore) one word at a time.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

namespace qz {

class Ortografia {
public:
    Ortografia();
    ~Ortografia();

    // Opens `<carpeta>/<idioma>.aff` and `.dic`; false when either is missing.
    bool Abre(const QString& carpeta, const QString& idioma);
    bool Abierta() const { return static_cast<bool>(hunspell_); }

    // The text to correct. Paragraphs come back ended by CR, the last one too,
    // as the word processor gives its whole document.
    void SetTexto(const QString& texto);
    QString Texto() const { return texto_; }

    // Moves to the next word the dictionary does not know (after the current
    // one); false when there is none left.
    bool Siguiente();
    QString Palabra() const;
    QStringList Sugerencias() const;
    // Replaces the current word; the walk goes on after the replacement.
    void Cambia(const QString& reemplazo);
    // Leaves this word alone here and wherever else it appears.
    void Ignora();

private:
    bool Correcta(const QString& palabra) const;
    QByteArray Codifica(const QString& palabra) const;
    QString Decodifica(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
    QString texto_;
    int inicio_ = 0;
    int largo_ = 0;
    QSet<QString> ignoradas_;
};

}  // namespace qz

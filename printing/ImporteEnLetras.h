#pragma once
// An amount in Spanish words, with its currency and cents, as printed
// documents carry their total.
#include <QString>
#include <QVariant>
#include <array>

namespace qz {

// The word tables of the numbers; index 0 is always the empty text, the
// words are lower case and carry no accents.
struct PalabrasNumeros {
    std::array<const char*, 10> Unidades;    // "un", never "uno"
    std::array<const char*, 10> Decenas;     // the tens standing alone
    std::array<const char*, 10> DecenasY;    // the tens before a units word
    std::array<const char*, 11> Centenas;    // index 10 is "cien"
    std::array<const char*, 16> Especiales;  // 11 to 15 only
};

// The tables never change, so loading them is handing out the one constant set.
const PalabrasNumeros& CargaPalabrasNumeros();

// The words of the whole number in a text read in the program's locale, with
// "menos " for a negative one. Never fails: a text that is no number is 0,
// "cero"; a fraction is dropped; past 999999999999 only the last twelve
// digits are read.
QString NumeroEnLetras(const QString& numero);

// The wording of an amount text: the whole part, the currency word (one
// blank when missing), and "con", the cents and the cents word when there are
// cents (two digits, cut, not rounded). Blanks in the amount are ignored. A
// width other than 0 pads the wording with blanks or cuts it. Missing
// arguments are invalid variants. A width that is no number raises 13, one
// outside 16 bits 6, a negative one 5.
QString ImporteEnLetras(QString importe, const QVariant& ancho = {}, const QVariant& moneda = {},
                        const QVariant& centavos = {});

}  // namespace qz

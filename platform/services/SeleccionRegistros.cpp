/*
 * Turns a report's record-selection formula and its sort fields into the WHERE and ORDER BY text
 * of an SQL query, and refuses with a VbError anything outside a small grammar. The formula first
 * goes through Lector, which splits it into Pieza tokens that end in a Fin piece. Traductor then
 * reads those pieces by recursive descent and writes the SQL as it parses. Each {TABLA.CAMPO}
 * becomes a bracketed name only when its table is one of the report's tables, and texts and
 * numbers are written by TextoSQL and NumeroSQL. Sort entries use the same Lector and must each be
 * a single field with an optional sign.
 */
#include "platform/services/SeleccionRegistros.h"

#include <vector>

#include "platform/data/VbError.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
// The formula's reader and translator, apart from the names other files give their own helpers.
namespace seleccion_registros {
namespace {

// The source name carried by every VbError this code throws.
const QString kFuente = QStringLiteral("ClsReporte");

const QString kEnFormula = QStringLiteral("Fórmula de selección no válida: ");
const QString kEnOrden = QStringLiteral("Campo de orden no válido: ");

// Always throws kErrInvalidArgument with the heading, the reason and a full stop; [[noreturn]]
// lets the functions below end on it without a return.
[[noreturn]] void Rechaza(const QString& motivo, const QString& encabezado = kEnFormula) {
    throw VbError(kErrInvalidArgument, encabezado + motivo + u'.', kFuente);
}

// Example: a 100-character text is quoted as its first 60 characters followed by "...".
QString Cita(const QString& texto) {
    constexpr int kLargo = 60;  // enough to find the place; a whole formula would bury it
    const QString corto = texto.size() > kLargo ? texto.left(kLargo) + QStringLiteral("...") : texto;
    return u'"' + corto + u'"';
}

enum class Clase { Campo, Texto, Numero, Operador, Y, O, No, Abre, Cierra, Fin };

// One token. valor holds a text's unescaped content or a field's table, and campo is used only by
// fields.
struct Pieza {
    Clase clase;
    QString escrito;  // as it stands in the formula
    QString valor;    // the text without its apostrophes; the table of a field
    QString campo;    // the field of a field
};

bool EsLetraDeNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A table or field name: word characters, and for a field single blanks inside
// ("NUMERO ASIENTO"). Nothing that could close a bracketed name gets through.
bool EsNombre(const QString& nombre, bool admiteBlancos) {
    // Example: "NUMERO ASIENTO" passes as a field, while " NUMERO" and "A]B" fail; a table name
    // takes no blanks.
    if (nombre.isEmpty() || nombre.front() == u' ' || nombre.back() == u' ') return false;
    for (QChar c : nombre)
        if (!EsLetraDeNombre(c) && !(admiteBlancos && c == u' ')) return false;
    return true;
}

// Splits a formula into pieces; refuses any text outside the syntax.
class Lector {
public:
    explicit Lector(const QString& texto) : s_(texto) {}

    // Skips blanks between tokens and always ends with a Fin piece, so the translator can read the
    // current piece without a bounds check. An empty formula gives only Fin.
    std::vector<Pieza> Piezas() {
        std::vector<Pieza> out;
        while (true) {
            while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
            if (i_ >= s_.size()) break;
            out.push_back(Siguiente());
        }
        out.push_back({Clase::Fin, QString(), {}, {}});
        return out;
    }

private:
    Pieza Siguiente() {
        const QChar c = s_[i_];
        const QChar sig = i_ + 1 < s_.size() ? s_[i_ + 1] : QChar();
        if (c == u'{') return Campo();
        if (c == u'\'') return Texto();
        // A '-' directly before a digit starts a negative number; any other '-' is refused.
        if (c.isDigit() || (c == u'-' && sig.isDigit())) return Numero();
        if (c == u'(') return Corta(Clase::Abre, 1);
        if (c == u')') return Corta(Clase::Cierra, 1);
        if (c == u'=') return Corta(Clase::Operador, 1);
        // Two-character operators are tried before one-character ones, so "<=" is one piece.
        if (c == u'<' && (sig == u'>' || sig == u'=')) return Corta(Clase::Operador, 2);
        if (c == u'>' && sig == u'=') return Corta(Clase::Operador, 2);
        if (c == u'<' || c == u'>') return Corta(Clase::Operador, 1);
        if (EsLetraDeNombre(c)) return Palabra();
        Rechaza(QStringLiteral("texto no admitido ") + Cita(s_.mid(i_)));
    }

    Pieza Corta(Clase clase, int largo) {
        Pieza p{clase, s_.mid(i_, largo), {}, {}};
        i_ += largo;
        return p;
    }

    // Ends at the first '}' and splits at the first '.': "{T.A.B}" gives table T and field "A.B",
    // which EsNombre refuses.
    Pieza Campo() {
        const qsizetype fin = s_.indexOf(u'}', i_);
        if (fin < 0)
            Rechaza(QStringLiteral("el campo ") + Cita(s_.mid(i_)) + QStringLiteral(" no está cerrado"));
        const QString escrito = s_.mid(i_, fin + 1 - i_);
        const QString dentro = escrito.mid(1, escrito.size() - 2);
        const qsizetype punto = dentro.indexOf(u'.');
        const QString tabla = dentro.left(punto);
        const QString campo = dentro.mid(punto + 1);
        if (punto < 0 || !EsNombre(tabla, false) || !EsNombre(campo, true))
            Rechaza(Cita(escrito) + QStringLiteral(" no es un campo {TABLA.CAMPO}"));
        i_ = fin + 1;
        return {Clase::Campo, escrito, tabla, campo};
    }

    // Example: 'O''Brien' gives valor O'Brien, while escrito keeps the formula's spelling. An
    // apostrophe with no closing partner refuses the formula.
    Pieza Texto() {
        QString valor;
        for (qsizetype j = i_ + 1; j < s_.size(); ++j) {
            if (s_[j] != u'\'') {
                valor += s_[j];
            } else if (j + 1 < s_.size() && s_[j + 1] == u'\'') {
                valor += u'\'';  // a doubled apostrophe stands for one
                ++j;
            } else {
                Pieza p{Clase::Texto, s_.mid(i_, j + 1 - i_), valor, {}};
                i_ = j + 1;
                return p;
            }
        }
        Rechaza(QStringLiteral("el texto ") + Cita(s_.mid(i_)) + QStringLiteral(" no está cerrado"));
    }

    // Accepts digits with an optional leading '-' and at most one decimal part. "12.5" passes;
    // "12." has no decimals and "12abc" runs into a letter, so both are refused.
    Pieza Numero() {
        qsizetype j = s_[i_] == u'-' ? i_ + 1 : i_;
        while (j < s_.size() && s_[j].isDigit()) ++j;
        if (j < s_.size() && s_[j] == u'.') {
            const qsizetype decimales = ++j;
            while (j < s_.size() && s_[j].isDigit()) ++j;
            if (j == decimales)
                Rechaza(QStringLiteral("el número ") + Cita(s_.mid(i_, j - i_)) +
                        QStringLiteral(" no tiene decimales"));
        }
        if (j < s_.size() && EsLetraDeNombre(s_[j]))
            Rechaza(Cita(s_.mid(i_)) + QStringLiteral(" no es un número"));
        return Corta(Clase::Numero, static_cast<int>(j - i_));
    }

    // Accepts AND, OR and NOT in any case and refuses any other bare word, so a name outside
    // braces never reaches the SQL.
    Pieza Palabra() {
        qsizetype j = i_;
        while (j < s_.size() && EsLetraDeNombre(s_[j])) ++j;
        const QString palabra = s_.mid(i_, j - i_).toUpper();
        const int largo = static_cast<int>(j - i_);
        if (palabra == QLatin1String("AND")) return Corta(Clase::Y, largo);
        if (palabra == QLatin1String("OR")) return Corta(Clase::O, largo);
        if (palabra == QLatin1String("NOT")) return Corta(Clase::No, largo);
        Rechaza(Cita(s_.mid(i_, largo)) +
                QStringLiteral(" no es un campo, un texto, un número ni AND, OR o NOT"));
    }

    const QString& s_;
    qsizetype i_ = 0;
};

// A field as a bracketed name, its table spelled as the report declares it.
QString CampoSQL(const Pieza& p, const QStringList& tablas, const QString& encabezado) {
    // The table matches without regard to case and is written as the report spells it; the field
    // keeps the formula's spelling. Example: with tables [Asientos], {asientos.NUMERO ASIENTO}
    // gives [Asientos].[NUMERO ASIENTO].
    for (const QString& t : tablas)
        if (t.compare(p.valor, Qt::CaseInsensitive) == 0)
            return u'[' + t + QStringLiteral("].[") + p.campo + u']';
    Rechaza(QStringLiteral("la tabla de ") + Cita(p.escrito) + QStringLiteral(" no es una tabla del reporte"),
            encabezado);
}

// Reads the pieces by the grammar
//   o := y {OR y}   y := no {AND no}   no := NOT no | primario
//   primario := "(" o ")" | operando operador operando
// and writes the same condition in SQL; the precedence of NOT, AND and OR is
// the same there, and the parentheses are kept as written.
class Traductor {
public:
    Traductor(std::vector<Pieza> piezas, const QStringList& tablas)
        : p_(std::move(piezas)), tablas_(tablas) {}

    // The whole formula must be one condition. A leftover ")" gets its own message; any other
    // leftover piece is quoted together with the rest of the formula.
    QString Todo() {
        const QString sql = O();
        if (Actual().clase == Clase::Cierra) Rechaza(QStringLiteral("sobra \")\", no hay \"(\" que cierre"));
        if (Actual().clase != Clase::Fin) Rechaza(QStringLiteral("sobra ") + Cita(Resto()));
        return sql;
    }

private:
    const Pieza& Actual() const { return p_[i_]; }
    const Pieza& Toma() { return p_[i_++]; }

    QString Resto() const {
        QStringList partes;
        for (size_t j = i_; j < p_.size(); ++j) partes << p_[j].escrito;
        return partes.join(u' ').trimmed();
    }

    // Names the piece before the current one for messages, as in: falta un valor después de "=".
    QString Tras() const {
        return i_ == 0 ? QStringLiteral("al principio")
                       : QStringLiteral("después de ") + Cita(p_[i_ - 1].escrito);
    }

    // OR joins the AND groups at the lowest precedence, and the pieces are written in the order
    // they are read.
    QString O() {
        QString sql = Y();
        while (Actual().clase == Clase::O) {
            Toma();
            sql += QStringLiteral(" OR ") + Y();
        }
        return sql;
    }

    QString Y() {
        QString sql = No();
        while (Actual().clase == Clase::Y) {
            Toma();
            sql += QStringLiteral(" AND ") + No();
        }
        return sql;
    }

    // Recursive, so each NOT passes through Anida before it reads the next level.
    QString No() {
        if (Actual().clase != Clase::No) return Primario();
        Toma();
        Anida();
        return QStringLiteral("NOT ") + No();
    }

    // Each NOT and "(" reads one level deeper; a runaway nesting is refused
    // before it could exhaust the stack.
    void Anida() {
        constexpr int kNivelesMaximos = 100;
        // niveles_ is only ever raised, so the 101st NOT or "(" read in the formula is refused.
        if (++niveles_ > kNivelesMaximos) Rechaza(QStringLiteral("demasiados niveles de NOT o paréntesis"));
    }

    // A comparison puts single blanks around its operator: "{T.A}>={T.B}" gives "[T].[A] >=
    // [T].[B]". A parenthesised condition keeps its parentheses.
    QString Primario() {
        if (Actual().clase != Clase::Abre) {
            const QString izquierda = Operando(QStringLiteral("una condición"));
            if (Actual().clase != Clase::Operador)
                Rechaza(QStringLiteral("falta =, <>, <, >, <= o >= ") + Tras());
            const QString operador = Toma().escrito;
            return izquierda + u' ' + operador + u' ' + Operando(QStringLiteral("un valor"));
        }
        Toma();
        Anida();
        const QString dentro = O();
        if (Actual().clase != Clase::Cierra) Rechaza(QStringLiteral("falta \")\" ") + Tras());
        Toma();
        return u'(' + dentro + u')';
    }

    // Fields go through CampoSQL, texts through TextoSQL with their unescaped value, and numbers
    // through NumeroSQL with their written form. An operator, keyword or parenthesis in this place
    // is refused.
    QString Operando(const QString& esperado) {
        switch (Actual().clase) {
            case Clase::Campo:
                return CampoSQL(Toma(), tablas_, kEnFormula);
            case Clase::Texto:
                return TextoSQL(Toma().valor);
            case Clase::Numero:
                return NumeroSQL(Toma().escrito);
            case Clase::Fin:
                Rechaza(QStringLiteral("falta ") + esperado + u' ' + Tras());
            default:
                Rechaza(QStringLiteral("se esperaba ") + esperado + QStringLiteral(" en lugar de ") +
                        Cita(Actual().escrito));
        }
    }

    std::vector<Pieza> p_;
    const QStringList& tablas_;
    size_t i_ = 0;
    int niveles_ = 0;
};

// "+{T.F}" ascending, "-{T.F}" descending, "{T.F}" ascending.
QString Orden(const QString& campoOrden, const QStringList& tablas) {
    // The sign comes off first, and the rest must read as exactly one field followed by Fin.
    // Example: "-{T.F}" gives "[T].[F] DESC".
    QString texto = campoOrden.trimmed();
    const bool descendente = texto.startsWith(u'-');
    if (descendente || texto.startsWith(u'+')) texto = texto.mid(1).trimmed();
    std::vector<Pieza> piezas;
    try {
        piezas = Lector(texto).Piezas();
    } catch (const VbError&) {
        piezas.clear();  // told below with the whole entry
    }
    if (piezas.size() != 2 || piezas.front().clase != Clase::Campo)
        Rechaza(Cita(campoOrden) + QStringLiteral(" no es un campo {TABLA.CAMPO} con + o -"), kEnOrden);
    const QString campo = CampoSQL(piezas.front(), tablas, kEnOrden);
    return descendente ? campo + QStringLiteral(" DESC") : campo;
}

}  // namespace
}  // namespace seleccion_registros

SeleccionSQL TraduceSeleccion(const QString& formula, const QStringList& camposOrden,
                              const QStringList& tablas) {
    SeleccionSQL out;
    // A blank formula leaves Where as SeleccionSQL's default.
    if (!formula.trimmed().isEmpty())
        out.Where =
            seleccion_registros::Traductor(seleccion_registros::Lector(formula).Piezas(), tablas).Todo();
    QStringList orden;
    for (const QString& campo : camposOrden)
        if (!campo.trimmed().isEmpty())
            orden << seleccion_registros::Orden(campo, tablas);  // the callers leave blank entries
    // The sort fields keep their order and are joined by ", ".
    out.OrderBy = orden.join(QStringLiteral(", "));
    return out;
}

}  // namespace qz

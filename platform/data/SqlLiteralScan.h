#pragma once
// The literals of a T-SQL batch, found in one pass over its text where the
// dialect's tokenizer (SqlTokenizer.h) makes a token of each: a quoted text
// ('...'; an N'...' text is left to the rest of the text) and a number of
// ASCII digits and points. Two batches alike but for these literals share
// their skeleton: the text with each literal's place marked. The scan walks
// the text as the tokenizer does, so it never finds a literal inside a word,
// a quoted name or a comment.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace qz::sql {

struct BatchLiteral {
    enum class Kind : std::uint8_t {
        Text,   // '...'
        Whole,  // digits only, within 64 bits
        Point,  // digits with one decimal point
        Other,  // any other number: more than 64 bits hold, several points
    };
    Kind kind = Kind::Text;
    qsizetype from = 0;  // as written, quotes included
    qsizetype to = 0;
};

struct BatchSkeleton {
    // The batch with each literal replaced by a mark: a NUL and a letter of
    // its kind (a batch with a NUL of its own is not scanned).
    QString text;
    std::vector<BatchLiteral> literals;
};

// False, with nothing to go by, for a text holding a NUL or a quote, a
// quoted name or a comment left open.
bool ScanLiterals(const QString& batch, BatchSkeleton& out);

// The value of a text literal as written: quotes undone, '' read as one.
QString TextLiteralValue(QStringView written);

// The skeleton of the part [from, to) of a batch whose literals are
// literals[first, last): a statement's own, to find it among others.
QString SkeletonOf(QStringView batch, qsizetype from, qsizetype to, const std::vector<BatchLiteral>& literals,
                   size_t first, size_t last);

}  // namespace qz::sql

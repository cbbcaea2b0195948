#include "platform/data/SqlLiteralScan.h"

#include <algorithm>

namespace qz::sql {
namespace {

// The mark of a literal's place: its kind tells batches apart whose
// statements the dialect reads apart (a whole number compared with a text
// column is not a number with a point).
QChar Mark(BatchLiteral::Kind kind) {
    switch (kind) {
        case BatchLiteral::Kind::Text:
            return u'T';
        case BatchLiteral::Kind::Whole:
            return u'W';
        case BatchLiteral::Kind::Point:
            return u'P';
        default:
            return u'O';
    }
}

// The tokenizer's own tests of a character (SqlTokenizer.cpp), kept in step with it.
bool StartsWord(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
bool AsciiWordStart(char16_t u) {
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u == u'@' || u == u'#';
}
inline bool AsciiInWord(char16_t u) {
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'@' || u == u'#' || u == u'$';
}
bool InWord(QChar c) {
    const char16_t u = c.unicode();
    return u < 128 ? AsciiInWord(u) : c.isLetterOrNumber();
}

// Past a quoted run opened at `from` and closed by `close` (doubled, it
// stands for itself); -1 when it is never closed.
qsizetype QuotedRunEnd(const QChar* s, qsizetype n, qsizetype from, char16_t close) {
    const QStringView text(s, n);
    for (qsizetype i = text.indexOf(QChar(close), from + 1); i >= 0; i = text.indexOf(QChar(close), i + 2)) {
        if (i + 1 >= n || s[i + 1] != close) return i + 1;
    }
    return -1;
}

// Past a comment opened at `from` ("/*", nested as the tokenizer reads it); -1 when never closed.
qsizetype NestedCommentEnd(const QChar* s, qsizetype n, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i < n;) {
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return -1;
}

// What kind of number the tokenizer's number token [from, to) is, or false
// when it holds a digit beyond ASCII (it stays part of the skeleton).
bool NumberKind(const QChar* s, qsizetype from, qsizetype to, BatchLiteral::Kind& kind) {
    int points = 0;
    std::uint64_t value = 0;
    bool fits = true;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'.') {
            ++points;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        const std::uint64_t digit = c - u'0';
        fits = fits && value <= (static_cast<std::uint64_t>(INT64_MAX) - digit) / 10;
        value = value * 10 + digit;
    }
    const qsizetype digits = to - from - points;
    if (points == 0)
        kind = fits ? BatchLiteral::Kind::Whole : BatchLiteral::Kind::Other;
    else
        kind = points == 1 && digits > 0 ? BatchLiteral::Kind::Point : BatchLiteral::Kind::Other;
    return true;
}

class Scanner {
public:
    Scanner(const QString& batch, BatchSkeleton& out) : s_(batch.constData()), n_(batch.size()), out_(out) {}

    bool Run() {
        out_.literals.clear();
        // A NUL the tokenizer would take for a symbol; the back end refuses the text.
        if (QStringView(s_, n_).contains(QChar(0))) return false;
        // Written in place: a mark takes two characters, so never more than twice the batch.
        out_.text.resize(2 * n_);
        QChar* const start = out_.text.data();
        QChar* w = start;
        qsizetype copied = 0;
        for (qsizetype i = 0; i < n_;) {
            // Blanks and words, most of a batch, without the general reading.
            const char16_t u = s_[i].unicode();
            if (u == u' ' || u == u'\r' || u == u'\n' || u == u'\t') {
                ++i;
                continue;
            }
            const bool unicodeText = (u == u'N' || u == u'n') && i + 1 < n_ && s_[i + 1] == u'\'';
            if (u < 128 && AsciiWordStart(u) && !unicodeText) {
                do ++i;
                while (i < n_ && (s_[i].unicode() < 128 ? AsciiInWord(s_[i].unicode()) : InWord(s_[i])));
                continue;
            }
            const qsizetype next = Token(i);
            if (next < 0) return false;
            if (literal_) {
                w = std::copy(s_ + copied, s_ + i, w);
                *w++ = QChar(0);
                *w++ = Mark(kind_);
                out_.literals.push_back({kind_, i, next});
                copied = next;
            }
            i = next;
        }
        w = std::copy(s_ + copied, s_ + n_, w);
        out_.text.resize(w - start);
        return true;
    }

private:
    // Past the token at `i` (-1: left open, or a NUL), as the tokenizer reads it.
    qsizetype Token(qsizetype i) {
        literal_ = false;
        const QChar c = s_[i];
        const QChar next = i + 1 < n_ ? s_[i + 1] : QChar();
        if (c.isSpace()) return i + 1;
        if (c == u'-' && next == u'-') {
            while (i < n_ && s_[i] != u'\n' && s_[i] != u'\r') ++i;
            return i;
        }
        if (c == u'/' && next == u'*') return NestedCommentEnd(s_, n_, i);
        if (c == u'\'') {
            literal_ = true;
            kind_ = BatchLiteral::Kind::Text;
            return QuotedRunEnd(s_, n_, i, u'\'');
        }
        if ((c == u'N' || c == u'n') && next == u'\'') return QuotedRunEnd(s_, n_, i + 1, u'\'');
        if (c == u'[') return QuotedRunEnd(s_, n_, i, u']');
        if (c == u'"' || c == u'`') return QuotedRunEnd(s_, n_, i, c.unicode());
        if (c == u'0' && (next == u'x' || next == u'X')) {
            qsizetype j = i + 2;
            while (j < n_ && ((s_[j] >= u'0' && s_[j] <= u'9') || (s_[j] >= u'a' && s_[j] <= u'f') ||
                              (s_[j] >= u'A' && s_[j] <= u'F')))
                ++j;
            return j;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n_ && (s_[j].isDigit() || s_[j] == u'.')) ++j;
            literal_ = NumberKind(s_, i, j, kind_);
            return j;
        }
        if (StartsWord(c)) {
            qsizetype j = i + 1;
            while (j < n_ && InWord(s_[j])) ++j;
            return j;
        }
        return i + 1;
    }

    const QChar* s_;
    qsizetype n_;
    BatchSkeleton& out_;
    bool literal_ = false;
    BatchLiteral::Kind kind_ = BatchLiteral::Kind::Text;
};

}  // namespace

bool ScanLiterals(const QString& batch, BatchSkeleton& out) {
    if (Scanner(batch, out).Run()) return true;
    out.literals.clear();
    out.text.clear();
    return false;
}

QString TextLiteralValue(QStringView written) {
    const QStringView inside = written.mid(1, written.size() - 2);
    if (!inside.contains(u'\'')) return inside.toString();
    QString value;
    value.reserve(inside.size());
    for (qsizetype i = 0; i < inside.size(); ++i) {
        value.append(inside[i]);
        if (inside[i] == u'\'') ++i;  // the second of a doubled quote
    }
    return value;
}

QString SkeletonOf(QStringView batch, qsizetype from, qsizetype to, const std::vector<BatchLiteral>& literals,
                   size_t first, size_t last) {
    QString skeleton;
    skeleton.reserve(to - from);
    qsizetype copied = from;
    for (size_t i = first; i < last; ++i) {
        skeleton.append(batch.mid(copied, literals[i].from - copied));
        skeleton.append(QChar(0));
        skeleton.append(Mark(literals[i].kind));
        copied = literals[i].to;
    }
    skeleton.append(batch.mid(copied, to - copied));
    return skeleton;
}

}  // namespace qz::sql

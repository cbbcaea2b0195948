/*
 * Reads and writes single keys of INI files under a data folder, keeping every other line of the
 * file as it was. Load decodes a file into parsed lines that each keep their raw text, SectionBody
 * and KeyLine locate a key among them, and LeerINI reads its value. GrabarINI edits or inserts one
 * line and writes every raw line back with the file's own line ending. Nothing is cached: each
 * call reads the file afresh, so a key just written is seen by the next read.
 */
#include "platform/services/ClsIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include "platform/services/Textos.h"

namespace qz {
namespace {

// One line of the file. raw is what is written back unchanged; section, key and value are filled
// only when the line parses as such, so blank and comment lines carry raw alone.
struct IniLine {
    QString raw;
    QString section;  // set on a "[section]" line
    QString key;      // set on a "key=value" line
    QString value;
};

// Strips one pair of enclosing double quotes, so "x" reads as x; a lone quote, or a quote on one
// side only, stays.
QString Unquote(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

IniLine ParseLine(const QString& raw) {
    IniLine line{raw, {}, {}, {}};
    const QString t = raw.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return line;
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        // A "[" line without a closing "]" names no section, so it counts as part of the body of
        // the section above it.
        if (close > 0) line.section = t.mid(1, close - 1).trimmed();
        return line;
    }
    const int eq = t.indexOf(QLatin1Char('='));
    // eq > 0 requires a key before "=", so a line starting with "=" is kept as raw text only. For
    // Ruta = "C:/x" the key is Ruta and the value is C:/x.
    if (eq > 0) {
        line.key = t.left(eq).trimmed();
        line.value = Unquote(t.mid(eq + 1).trimmed());
    }
    return line;
}

// Files written by other editors may be in the Windows code page rather than UTF-8.
QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

struct IniFile {
    std::vector<IniLine> lines;
    QString eol = QStringLiteral("\n");
};

IniFile Load(const QString& path) {
    IniFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return file;
    const QString text = DecodeText(f.readAll());
    // One CRLF anywhere makes the whole file be written back with CRLF endings.
    if (text.contains(QLatin1String("\r\n"))) file.eol = QStringLiteral("\r\n");
    QStringList raws = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last piece; dropping it keeps each rewrite from adding a
    // blank line.
    if (!raws.isEmpty() && raws.last().isEmpty()) raws.removeLast();
    for (QString& raw : raws) {
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        file.lines.push_back(ParseLine(raw));
    }
    return file;
}

// Index range [begin, end) of a section's body; begin == -1 when the section is missing.
std::pair<int, int> SectionBody(const IniFile& file, const QString& section) {
    const int n = static_cast<int>(file.lines.size());
    for (int i = 0; i < n; ++i) {
        // Only the first section whose name matches counts; its body runs until the next line that
        // names a section.
        if (file.lines[i].section.isEmpty() || !EsIgual(file.lines[i].section, section)) continue;
        int end = i + 1;
        while (end < n && file.lines[end].section.isEmpty()) ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

// Index of the key's line within the section body [begin, end); -1 when absent.
int KeyLine(const IniFile& file, int begin, int end, const QString& key) {
    // The begin >= 0 test lets a missing section (-1) give -1 without scanning; with duplicate
    // keys the first one wins.
    for (int i = begin; begin >= 0 && i < end; ++i)
        if (!file.lines[i].key.isEmpty() && EsIgual(file.lines[i].key, key)) return i;
    return -1;
}

}  // namespace

ClsIni& gIni() {
    static ClsIni instance;
    return instance;
}

QString ClsIni::Carpeta() const {
    // Backslashes in the variable become slashes before cleaning, so a Windows-style path works
    // too.
    const QString fromEnv = qEnvironmentVariable("QZ_DATA_DIR").trimmed();
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QString(fromEnv).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ClsIni::RutaArchivo(const QString& archivo) const {
    QString name = archivo.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::isAbsolutePath(name) ? QDir::cleanPath(name) : QDir(Carpeta()).filePath(name);
}

bool ClsIni::LeerINI(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& defecto, QString& valor) const {
    const IniFile file = Load(RutaArchivo(archivo));
    const auto [begin, end] = SectionBody(file, seccion.trimmed());
    const int at = KeyLine(file, begin, end, clave.trimmed());
    // A file that cannot be opened loads as no lines, so it falls through to defecto just like a
    // missing key.
    valor = at < 0 ? defecto : file.lines[at].value;
    return at >= 0;
}

bool ClsIni::GrabarINI(const QString& archivo, const QString& seccion, const QString& clave,
                       const QString& valor) const {
    const QString path = RutaArchivo(archivo);
    IniFile file = Load(path);
    const QString keyLine = clave.trimmed() + QLatin1Char('=') + valor;
    const auto [begin, end] = SectionBody(file, seccion.trimmed());
    if (begin < 0) {
        // A blank line parts the new section from the previous one, unless the file is empty or
        // already ends blank.
        if (!file.lines.empty() && !file.lines.back().raw.trimmed().isEmpty())
            file.lines.push_back(ParseLine({}));
        file.lines.push_back(ParseLine(QLatin1Char('[') + seccion.trimmed() + QLatin1Char(']')));
        file.lines.push_back(ParseLine(keyLine));
    } else if (const int at = KeyLine(file, begin, end, clave.trimmed()); at >= 0) {
        // The key keeps the spelling it had in the file; the value is written unquoted, exactly as
        // given.
        file.lines[at] = ParseLine(file.lines[at].key + QLatin1Char('=') + valor);
    } else {
        // After the section's last entry, before the blank lines that part it from the next one.
        int insert = end;
        while (insert > begin && file.lines[insert - 1].raw.trimmed().isEmpty()) --insert;
        // With [A] at 0, k=1 at 1, a blank at 2 and [B] at 3, begin is 1 and end is 3; the loop
        // stops at 2, so the key lands at index 2, ahead of the blank.
        file.lines.insert(file.lines.begin() + insert, ParseLine(keyLine));
    }
    // The folder is created so a first write into a new data folder succeeds; QSaveFile replaces
    // the file only on commit, so a failed write leaves the old file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QString text;
    for (const IniLine& line : file.lines) text += line.raw + file.eol;
    out.write(text.toUtf8());
    return out.commit();
}

}  // namespace qz

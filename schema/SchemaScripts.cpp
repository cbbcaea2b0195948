/*
 * Reads each .sql resource under :/schema/<group> as UTF-8, in file-name order.
 */
#include "schema/SchemaScripts.h"

#include <QDir>
#include <QFile>

namespace qz::schema {

QStringList Scripts(const QString& group) {
    QStringList out;
    QDir dir(QStringLiteral(":/schema/") + group);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // A file that fails to open is skipped.
        if (f.open(QIODevice::ReadOnly)) out << QString::fromUtf8(f.readAll());
    }
    return out;
}

}  // namespace qz::schema

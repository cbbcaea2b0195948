#pragma once
#include <QStringList>

namespace qz::schema {
// The scripts of one group ("business", "demo", "statistics"), in file-name order.
QStringList Scripts(const QString& group);
}  // namespace qz::schema

#include "documents/ast.h"

namespace qz::ast {

// First cut: the entry's selection and the report call are written further on.
void ImprimeAsiento(QString&, QString&, QString&, QString&, QString&, QString&, QVariant&, bool&, bool&) {}

}  // namespace qz::ast

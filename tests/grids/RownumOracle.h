#pragma once
// Oracle's ROWNUM played on the embedded engine, which has none, as Oracle
// numbers rows: by the row's number among those its query block reads, in
// the order they come to it and before that block sorts them.
#include <QString>

namespace qz::test {

// Each block "SELECT list FROM source WHERE ... ROWNUM<=x ... [ORDER BY ...]"
// (its WHERE terms joined by AND) read as "SELECT list FROM (SELECT *,
// ROW_NUMBER() OVER () AS QZ_ROWNUM FROM source [WHERE the other terms])
// WHERE QZ_ROWNUM<=x [ORDER BY ...]".
QString ConRownum(QString s);

}  // namespace qz::test

#!/usr/bin/env python3
"""Checks that the SQL Server upgrade script, schema/servidor/actualiza_esquema.sql,
makes what the schema scripts of schema/business/ make: its part between the
first script's heading and "-- The version the database now has." is written
from those scripts, each table, column, index and view guarded so that the
script may run again.  A schema script changed without the upgrade following
would leave every server database without the change.
  tools/check-server-schema.py          non-zero exit when the part differs
  tools/check-server-schema.py --fix    writes the part again from the scripts
The numbered steps before that part and the version row after it are written
by hand (schema/README.md).
"""
import pathlib
import re
import sys

from informe import informa

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "schema" / "business"
UPGRADE = ROOT / "schema" / "servidor" / "actualiza_esquema.sql"
END = "-- The version the database now has."
# A table's items that are no column.
NOT_COLUMN = re.compile(r"(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK|INDEX)\b", re.I)


class UnknownStatement(Exception):
    pass


def statements(text):
    """The statements of a script: each ends with ';' outside parentheses and
    quotes; comment lines left out."""
    text = "\n".join(l for l in text.split("\n") if not l.strip().startswith("--"))
    found, current, depth, quoted = [], "", 0, False
    for ch in text:
        current += ch
        if ch == "'":
            quoted = not quoted
        if quoted:
            continue
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if ch == ";" and depth == 0:
            found.append(current.strip()[:-1].strip())
            current = ""
    if current.strip():
        found.append(current.strip())
    return found


def columns(body):
    """The column definitions of a CREATE TABLE or ALTER TABLE ... ADD body."""
    items, current, depth = [], "", 0
    for ch in body:
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if ch == "," and depth == 0:
            items.append(current.strip())
            current = ""
            continue
        current += ch
    items.append(current.strip())
    return [i for i in items if i and not NOT_COLUMN.match(i)]


def quoted(sql):
    return sql.replace("'", "''")


def column_guard(table, definition):
    name = re.match(r"\[?(\w+)\]?", definition).group(1)
    return f"IF COL_LENGTH(N'{table}', N'{name}') IS NULL ALTER TABLE {table} ADD {' '.join(definition.split())};"


def guarded(statement):
    """The server form of one schema statement: the lines that make it when missing."""
    m = re.match(r"CREATE\s+TABLE\s+\[?(\w+)\]?\s*\((.*)\)\s*$", statement, re.S | re.I)
    if m:
        table, body = m.groups()
        made = [f"IF OBJECT_ID(N'{table}', N'U') IS NULL\nEXEC (N'{quoted(statement)}');"]
        return made + [column_guard(table, c) for c in columns(body)]
    m = re.match(r"ALTER\s+TABLE\s+\[?(\w+)\]?\s+ADD\s+(.*)$", statement, re.S | re.I)
    if m:
        table, body = m.groups()
        return [column_guard(table, c) for c in columns(body)]
    m = re.match(r"CREATE\s+(UNIQUE\s+)?INDEX\s+\[?(\w+)\]?\s+ON\s+\[?(\w+)\]?", statement, re.I)
    if m:
        index, table = m.group(2), m.group(3)
        return [f"IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = N'{index}' AND object_id = "
                f"OBJECT_ID(N'{table}'))\n    {' '.join(statement.split())};"]
    m = re.match(r"CREATE\s+VIEW\s+\[?(\w+)\]?", statement, re.I)
    if m:
        view = m.group(1)
        return [f"IF OBJECT_ID(N'{view}', N'V') IS NOT NULL DROP VIEW {view};\nEXEC (N'{quoted(statement)}');"]
    if re.match(r"DROP\s+VIEW", statement, re.I):
        return []  # the view's CREATE drops it first
    raise UnknownStatement(" ".join(statement.split())[:80])


def part_from_scripts():
    blocks = []
    for script in sorted(SCRIPTS.glob("*.sql")):
        lines = [f"-- {script.name}"]
        for statement in statements(script.read_text()):
            try:
                lines += guarded(statement)
            except UnknownStatement as e:
                raise UnknownStatement(f"{script.relative_to(ROOT)}: no server form for: {e}") from None
        blocks.append("\n".join(lines) + "\nGO\n")
    return "\n".join(blocks) + "\n"


def main():
    text = UPGRADE.read_text()
    first = text.find("-- " + min(p.name for p in SCRIPTS.glob("*.sql")))
    end = text.find(END)
    rel = UPGRADE.relative_to(ROOT)
    if first < 0 or end < first:
        return informa("check-server-schema", [f"{rel}: the first script's heading or '{END}' is missing"],
                       "fault(s)")
    try:
        part = part_from_scripts()
    except UnknownStatement as e:
        return informa("check-server-schema", [str(e)], "fault(s)")
    if text[first:end] == part:
        return 0
    if "--fix" in sys.argv[1:]:
        UPGRADE.write_text(text[:first] + part + text[end:])
        print(f"{rel}: written again from schema/business/")
        return 0
    return informa("check-server-schema",
                   [f"{rel}: differs from what schema/business/ makes (tools/check-server-schema.py --fix)"],
                   "fault(s)")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that SQL text sits only where it belongs: the data layer
(platform/data), the grid's query analysis and the stores.  A new store is
added to STORES (and to the root README's table of stores).

What counts as SQL text is kept simple: a C++ string literal (raw ones too)
of a product folder whose text opens, after blanks, with a statement's first
word (SELECT, INSERT INTO, UPDATE, DELETE, EXEC, CREATE, ALTER, DROP; any
case).  Comments do not count; tests/, bench/ and schema/ are not looked at.
A statement assembled from pieces none of which opens that way escapes the
check.

A store is given the connection it uses: in a store (and the header beside
it) the program's own connections (gConexion, gConexionEstadisticas) and the
short forms of the literal makers of platform/services/LiteralesSQL.h, which
make their literals on the program's connection, are faults.  Only the code
counts, not comments nor strings; a short form is told by its number of
arguments.  Forms, the program's start and other logic may use the global.
Non-zero exit and one line per fault.
"""
import pathlib
import re
import subprocess
import sys

from informe import informa

ROOT = pathlib.Path(__file__).resolve().parent.parent
PRODUCT = ("platform", "startup", "grids", "maintenance", "documents", "printing", "worklog", "incidents",
           "equipment", "app")
SUFFIXES = (".cpp", ".h")
FIRST_WORD = re.compile(r"\s*(SELECT|INSERT\s+INTO|UPDATE|DELETE|EXEC|CREATE|ALTER|DROP)\b", re.I)

# The data layer: the back ends, the dialect rewrite, the statement splitter.
DATA_LAYER = ("platform/data/",)

# The grid runs the query its host hands it: the text work on that query and
# its count and pages.
GRID_QUERY = {
    "grids/AnalisisConsulta.cpp",
    "grids/AnalisisConsulta.h",
    "grids/QzDbGridModelo.cpp",
}

# One store per table family (the root README's table says which).
STORES = {
    "documents/AccionesComprobanteAlmacen.cpp",
    "documents/ArticulosAlmacen.cpp",
    "documents/AsientoStockAlmacen.cpp",
    "documents/CargaCptesAlmacen.cpp",
    "documents/ComprobantesAlmacen.cpp",
    "documents/ExistenciasAlmacen.cpp",
    "documents/FilaArticuloAlmacen.cpp",
    "documents/MovimientosStockAlmacen.cpp",
    "documents/NumeracionAlmacen.cpp",
    "documents/TiposComprobanteAlmacen.cpp",
    "documents/astAsientos.cpp",
    "equipment/FichaMantenimientoAlmacen.cpp",
    "equipment/CamposUsuarioAlmacen.cpp",
    "equipment/EquiposAlmacen.cpp",
    "equipment/HistorialOTAlmacen.cpp",
    "equipment/ListaTareasAlmacen.cpp",
    "equipment/NovedadesEquipoAlmacen.cpp",
    "equipment/NovedadesEquipoAlmacen.h",
    "equipment/ObservacionesTareaAlmacen.cpp",
    "grids/SeleccionCampos.cpp",
    "incidents/NovedadesAlmacen.cpp",
    "maintenance/EstadoTareas.cpp",
    "maintenance/MantenimientoEquipoAlmacen.cpp",
    "maintenance/OrdenTrabajoAlmacen.cpp",
    "maintenance/ProgramaAlmacen.cpp",
    "platform/services/TablasAlmacen.cpp",
    "printing/DatosImpresionAlmacen.cpp",
    "printing/ImpresionAlmacen.cpp",
    "printing/ImpresoraComprobante.cpp",
    "startup/AccesoLog.cpp",
    "startup/Configuracion.cpp",
    "startup/DisposicionColumnas.cpp",
    "startup/EsquemaAlmacen.cpp",
    "startup/ErrorLogAlmacen.cpp",
    "worklog/DiariosAlmacen.cpp",
}

# The program's connections, which a store never reaches for.
GLOBAL_CONNECTION = re.compile(r"(?<![\w.>])(gConexion|gConexionEstadisticas)\s*\(")
# The literal makers with the number of arguments of their short forms, made
# on the program's connection (those with a connection take one more).
SHORT_FORMS = {"TextoSQL": 1, "TextoONuloSQL": 1, "NumeroSQL": 1, "NumeroExactoSQL": 1, "TextoExactoSQL": 1,
               "BlobSQL": 1, "CodigoSQL": 2, "FechaSQL": 1}
MAKER = re.compile(r"(?<![\w.>])(" + "|".join(SHORT_FORMS) + r")\s*\(")


def scan(text):
    """The C++ string literals of a source text, and its code with comments
    and literals blanked (a literal left as an empty one)."""
    out, code, i, n = [], [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
            code.append(" ")
        elif c == "R" and text.startswith('"', i + 1) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_end = text.find("(", i + 2)
            closing = ")" + text[i + 2:open_end] + '"'
            end = text.find(closing, open_end)
            end = n if end < 0 else end
            out.append(text[open_end + 1:end])
            code.append('""')
            i = end + len(closing)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                out.append(text[i + 1:j])
            code.append(c + c)
            i = j + 1
        else:
            code.append(c)
            i += 1
    return out, "".join(code)


def literals(text):
    """The C++ string literals of a source text, comments left out."""
    return scan(text)[0]


def arguments(code, open_paren):
    """How many arguments the call whose "(" is at open_paren has."""
    depth, count, empty = 0, 1, True
    for c in code[open_paren:]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return 0 if empty else count
        elif c == "," and depth == 1:
            count += 1
        if depth >= 1 and not c.isspace() and c not in "(":
            empty = False
    return count


def global_uses(path):
    """Where a store's code reaches the program's connection: the line and what."""
    code = scan(path.read_text(errors="replace"))[1]
    found = [(m.start(), m.group(1) + "()") for m in GLOBAL_CONNECTION.finditer(code)]
    for m in MAKER.finditer(code):
        if arguments(code, m.end() - 1) == SHORT_FORMS[m.group(1)]:
            found.append((m.start(), m.group(1) + " without a connection"))
    return sorted((code.count("\n", 0, at) + 1, what) for at, what in found)


def first_sql(path):
    """The first literal that opens as a statement, None when none does."""
    return next((s for s in literals(path.read_text(errors="replace")) if FIRST_WORD.match(s)), None)


def allowed(rel):
    return rel.startswith(DATA_LAYER) or rel in GRID_QUERY or rel in STORES


def main():
    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard", *PRODUCT]
    tracked = subprocess.run(listing, cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    faults = []
    for rel in sorted(set(tracked)):
        path = ROOT / rel
        if path.suffix not in SUFFIXES or not path.is_file():
            continue
        sql = first_sql(path)
        if sql is not None and not allowed(rel):
            faults.append(f"{rel}: SQL text outside platform/data, the grid's query analysis and the stores "
                          f"(\"{sql.strip()[:40]}\"): move it into its table family's store")
    for rel in sorted(STORES | GRID_QUERY):
        if not (ROOT / rel).is_file():
            faults.append(f"{rel}: listed in tools/check-sql.py but no such file")
    # A store and the header beside it.
    for rel in sorted(STORES | {str(pathlib.Path(s).with_suffix(".h")) for s in STORES}):
        path = ROOT / rel
        if path.is_file():
            for line, what in global_uses(path):
                faults.append(f"{rel}:{line}: a store reaches the program's connection ({what}): "
                              f"use the connection it is given")
    return informa("check-sql", faults,
                   "fault(s): SQL text out of place, or a store on the program's connection")


if __name__ == "__main__":
    sys.exit(main())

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
short form of any helper that then works on the program's connection are
faults.  Such helpers are found in the product's code, not listed: a free
function without a connection parameter whose body reaches the program's
connection (itself, or through another such call), or one whose connection
parameter defaults to it.  A call takes the short form when its arguments fit
one and do not hand a fitting overload a connection (a name the file declares
as a connection).  Only the code counts, not comments nor strings.  Forms, the
program's start and other logic may use the global.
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
    "grids/FormaConsulta.cpp",
    "grids/FormaConsulta.h",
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
CONNECTION_TYPE = re.compile(r"\bClsConexion\b")
# A free function's head at the start of a line (a method's name follows "::"
# and a member's is indented): its name, then its parameter list.
HEAD = re.compile(r"^(?:[A-Za-z_][\w:<>, \t*&]*?[ \t*&])?([A-Za-z_]\w*)\s*\(", re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "else", "case", "throw", "co_return",
            "new", "delete", "decltype", "alignof", "static_assert", "defined"}
# Where a connection's name is declared: a parameter, member or local of
# type ClsConexion, or a function that hands one out.
CONNECTION_NAME = re.compile(r"\bClsConexion\s*(?:const\s*)?[&*]?\s*(\w+)")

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


def closing(code, open_paren):
    """Where the bracket opened at open_paren closes (the text's end if never)."""
    depth = 0
    for i in range(open_paren, len(code)):
        if code[i] in "([{":
            depth += 1
        elif code[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def split_arguments(code, open_paren):
    """The texts of the arguments (or parameters) between the "(" at
    open_paren and its ")"; a comma inside a template's angle brackets
    (std::map<A, B>) does not part them, "->" and "<<" are no brackets."""
    end = closing(code, open_paren)
    parts, depth, angles, start = [], 0, 0, open_paren + 1
    for i in range(open_paren + 1, end):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and code[i - 1].isalnum() and code[i + 1] not in "<=":
            angles += 1
        elif c == ">" and angles and code[i - 1] != "-":
            angles -= 1
        elif c == "," and depth == 0 and angles == 0:
            parts.append(code[start:i].strip())
            start = i + 1
    last = code[start:end].strip()
    if parts or (last and last != "void"):
        parts.append(last)
    return parts


class Overload:
    """One free function of the product: its parameters and, where defined,
    its body."""

    def __init__(self, name, params):
        self.name = name
        self.count = len(params)
        self.required = sum("=" not in p for p in params)
        positions = [i for i, p in enumerate(params) if CONNECTION_TYPE.search(p)]
        self.connection = positions[0] if positions else None
        # A connection parameter whose default is the program's connection.
        self.defaulted = self.connection is not None and bool(GLOBAL_CONNECTION.search(params[self.connection]))
        self.bodies = []
        self.reaches = False

    def key(self):
        return self.name, self.count, self.connection

    def fits(self, arguments):
        return self.required <= len(arguments) <= self.count

    def given(self, arguments, names):
        """The call hands this overload a connection of its own."""
        return self.connection is not None and self.connection < len(arguments) and \
            is_connection(arguments[self.connection], names)

    def short(self, arguments):
        """Called with these arguments, it works on the program's connection."""
        if self.connection is None:
            return self.reaches
        return self.defaulted and len(arguments) <= self.connection


def is_connection(argument, names):
    """An argument that names a connection the caller holds."""
    text = re.sub(r"^[*&\s]+|\bthis->|\bstd::ref\(", "", argument).rstrip(") ")
    last = re.split(r"\.|->", text)[-1].strip().rstrip("(")
    return last in names or "onexion" in last.lower() or last in ("cn", "cn_", "c")


def connection_names(code):
    return {m.group(1) for m in CONNECTION_NAME.finditer(code)} - {"const"}


def declarations(code):
    """The free functions a source declares or defines: (overload, body or None)."""
    for m in HEAD.finditer(code):
        name = m.group(1)
        if name in KEYWORDS:
            continue
        open_paren = m.end() - 1
        end = closing(code, open_paren)
        rest = re.match(r"\s*(?:const\s*|noexcept\s*|override\s*|->\s*[\w:<>&*\s]+?)*([{;])", code[end + 1:])
        if not rest:
            continue
        overload = Overload(name, split_arguments(code, open_paren))
        body = None
        if rest.group(1) == "{":
            start = end + 1 + rest.end() - 1
            body = code[start:closing(code, start) + 1]
        yield overload, body


def members(code):
    """The names a source defines as a class's methods (Class::Name): an
    unqualified call of one of them there is the member's."""
    return set(re.findall(r"\w::(\w+)\s*\(", code)) - {"qz"}


def calls(code, table):
    """The calls in code of the product's free functions: (offset, name, arguments)."""
    own = members(code)
    for m in re.finditer(r"(?<![\w.>])((?:qz::)?)([A-Za-z_]\w*)\s*\(", code):
        name = m.group(2)
        if name not in table or not m.group(1) and (name in own or code[max(0, m.start() - 1)] == ":"):
            continue
        before = code[:m.start()].rstrip()
        word = re.search(r"(\w+)$", before)
        if before.endswith(("&", "*", ">")) and not before.endswith(("&&", "->")) or \
                word and word.group(1) not in KEYWORDS:
            continue  # a declaration or a definition, not a call
        yield m.start(), name, split_arguments(code, m.end() - 1)


def reaching_call(arguments, overloads, names):
    """The overload a call takes works on the program's connection."""
    fitting = [o for o in overloads if o.fits(arguments)]
    if any(o.given(arguments, names) for o in fitting):
        return False
    return any(o.short(arguments) for o in fitting)


class Functions:
    """The product's free functions by name: those its headers declare, seen
    from every source, and those a source file keeps to itself. Each overload
    is marked when, called without a connection, it reaches the program's
    connection (itself or through another such call): the short forms, found
    from the code rather than listed."""

    def __init__(self, sources):
        self.shared, self.own, self.views = {}, {}, {}
        for rel, code in sources.items():
            if rel.endswith(".h"):
                for overload, _ in declarations(code):
                    self.add(self.shared, overload)
        bodies = []
        for rel, code in sources.items():
            names = connection_names(code)
            for overload, body in declarations(code):
                keyed = self.shared.get(overload.name, {})
                kept = keyed.get(overload.key()) or self.add(self.own.setdefault(rel, {}), overload)
                if body is not None:
                    bodies.append((kept, body, rel, names))
        changed = True
        while changed:
            changed = False
            for overload, body, rel, names in bodies:
                if not overload.reaches and (GLOBAL_CONNECTION.search(body) or self.reaching(body, rel, names)):
                    overload.reaches = changed = True

    @staticmethod
    def add(table, overload):
        kept = table.setdefault(overload.name, {}).setdefault(overload.key(), overload)
        kept.required = min(kept.required, overload.required)
        kept.defaulted = kept.defaulted or overload.defaulted
        return kept

    def seen_from(self, rel):
        """The overloads by name that a call in source rel may take."""
        if rel not in self.views:
            table = {name: list(keyed.values()) for name, keyed in self.shared.items()}
            for name, keyed in self.own.get(rel, {}).items():
                table[name] = table.get(name, []) + list(keyed.values())
            self.views[rel] = table
        return self.views[rel]

    def reaching(self, code, rel, names):
        """The calls in code that reach the program's connection: (offset, name)."""
        table = self.seen_from(rel)
        return [(at, name) for at, name, args in calls(code, table) if reaching_call(args, table[name], names)]


def global_uses(rel, code, functions):
    """Where a store's code reaches the program's connection: the line and what."""
    found = [(m.start(), m.group(1) + "()") for m in GLOBAL_CONNECTION.finditer(code)]
    found += [(at, name + " without a connection") for at, name in functions.reaching(code, rel, connection_names(code))]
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
    sources = {rel: scan((ROOT / rel).read_text(errors="replace"))[1] for rel in tracked
               if rel.endswith(SUFFIXES) and (ROOT / rel).is_file()}
    functions = Functions(sources)
    # A store and the header beside it.
    for rel in sorted(STORES | {str(pathlib.Path(s).with_suffix(".h")) for s in STORES}):
        if rel in sources:
            for line, what in global_uses(rel, sources[rel], functions):
                faults.append(f"{rel}:{line}: a store reaches the program's connection ({what}): "
                              f"use the connection it is given")
    return informa("check-sql", faults,
                   "fault(s): SQL text out of place, or a store on the program's connection")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the files compiled together as one source (the groups of the
root CMakeLists.txt: a library's or a test program's files in name order,
QZ_GROUP at a time, a file with its own Q_OBJECT alone) still see what they
saw alone.

Two files of a group must not both declare a file-local name (at the top of
an unnamed namespace, or static at namespace scope): with the same signature
the build fails, with another one an overload of the other file could be
chosen in silence.  GoogleTest's PrintTo is the exception: each file's is
found by its own argument type.  A file of a group may not leave a macro
defined (#define without its #undef): the next files would see it.  The
using-directives of the tests name this program's own namespaces, whose
names every test sees through the headers already; a clash with one is an
ambiguity the build reports.  Non-zero exit and one line per fault.
"""
import pathlib
import re
import sys

from informe import informa

ROOT = pathlib.Path(__file__).resolve().parent.parent
TESTS = ROOT / "tests"
SIZE = re.compile(r'set\(QZ_GROUP\s+(\d+)\s+CACHE')
TEST_FOLDERS = re.compile(r'^qz_folder_tests\(([\w/]+)', re.M)
LIBRARY = re.compile(r'^qz_folder_library\(', re.M)
# The files a folder builds otherwise (a module of its own).
APART = re.compile(r'^set\(QZ_FUERA\s+([^)]*)\)', re.M)

NOT_NAMES = {"return", "if", "for", "while", "switch", "sizeof", "decltype", "operator", "const", "static",
             "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P", "Q_DECLARE_METATYPE",
             "PrintTo"}


def sin_comentarios(texto):
    texto = re.sub(r'/\*.*?\*/', ' ', texto, flags=re.S)
    texto = re.sub(r'R"(\w*)\(.*?\)\1"', '""', texto, flags=re.S)
    texto = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', texto)
    texto = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", texto)
    return re.sub(r'//[^\n]*', ' ', texto)


def nombre(cabeza):
    """The name a declaration (the text before its brace or semicolon) declares."""
    cabeza = re.sub(r'\s+', ' ', cabeza).strip()
    cabeza = re.sub(r'^template ?<.*?> ?(?=[\w:])', '', cabeza)
    m = (re.match(r'(?:.*? )?(?:struct|class|union|enum(?: class)?) (\w+)', cabeza)
         or re.match(r'using (\w+) ?=', cabeza)
         or re.match(r'([^=(]*?)(\w+) ?\(', cabeza) and re.match(r'(?:[^=(]*?)(\w+) ?\(', cabeza)
         or re.search(r'(\w+) ?(?:\[[^\]]*\] ?)*(?:=.*)?$', cabeza))
    if not m or m.group(1) in NOT_NAMES or cabeza.startswith("using ") and " = " not in cabeza:
        return None
    if re.search(r'::\s*' + m.group(1) + r'\b', cabeza):
        return None  # a member defined out of its class
    return m.group(1)


def revisa(texto):
    """The names a file declares for itself alone, and the macros it leaves
    to the files after it."""
    fugas = [f"macro {m} left defined" for m in sorted(
        set(re.findall(r'^\s*#\s*define\s+(\w+)', texto, re.M))
        - set(re.findall(r'^\s*#\s*undef\s+(\w+)', texto, re.M)))]
    texto = re.sub(r'^\s*#.*(?:\\\n.*)*$', ' ', texto, flags=re.M)
    locales, pila, cabeza = set(), [], ""
    for parte in re.split(r'([{};])', texto):
        if parte not in "{};" or not parte:
            cabeza += parte
            continue
        en_espacio = all(ambito != "cuerpo" for ambito in pila)
        propio = en_espacio and ((pila and pila[-1] == "anonimo") or re.search(r'\bstatic\b', cabeza))
        if parte == "{":
            if re.search(r'\bnamespace\s*$', cabeza):
                pila.append("anonimo")
            elif re.search(r'\bnamespace\s+[\w:]+\s*$|extern\s*""\s*$', cabeza):
                pila.append("espacio")
            else:
                if propio and nombre(cabeza):
                    locales.add(nombre(cabeza))
                pila.append("cuerpo")
        elif parte == "}":
            if pila:
                pila.pop()
        else:
            if propio and nombre(cabeza):
                locales.add(nombre(cabeza))
        cabeza = ""
    return locales, fugas


HEADER_NAMES = [
    re.compile(r'^(?:template ?<[^>]*> ?)?(?:class|struct|union|enum(?: class)?) (\w+)', re.M),
    re.compile(r'^using (\w+) =', re.M),
    re.compile(r'^(?=\w)(?:inline |constexpr |const |extern |static )*[\w:<>,*& ]+?[ *&](\w+) ?\(', re.M),
    re.compile(r'^(?:inline |constexpr |const |extern |static )+[\w:<>]+ (\w+) ?[=;{\[]', re.M),
]


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def declarados(cabecera, memoria={}):
    """The names a header of this program declares at namespace scope
    (written unindented)."""
    if cabecera not in memoria:
        texto = sin_comentarios(cabecera.read_text(encoding="utf-8", errors="replace"))
        memoria[cabecera] = {n for patron in HEADER_NAMES for n in patron.findall(texto)} - NOT_NAMES
    return memoria[cabecera]


def incluidas(archivo, memoria={}):
    """The headers of this program a file includes, itself or through others."""
    if archivo in memoria:
        return memoria[archivo]
    memoria[archivo] = set()
    vistas = set()
    for nombre_incluido in INCLUDE.findall(archivo.read_text(encoding="utf-8", errors="replace")):
        for base in (archivo.parent, ROOT, TESTS):
            cabecera = (base / nombre_incluido).resolve()
            if cabecera.is_file():
                vistas |= {cabecera} | incluidas(cabecera)
                break
    memoria[archivo] = vistas
    return vistas


def grupos(archivos, tamano):
    juntos = sorted((p for p in archivos if "Q_OBJECT" not in p.read_text(encoding="utf-8")), key=str)
    return [juntos[i:i + tamano] for i in range(0, len(juntos), tamano)]


def fuentes():
    """Each target's source files, as the CMakeLists glob them."""
    cmake = (TESTS / "CMakeLists.txt").read_text(encoding="utf-8")
    for carpeta in TEST_FOLDERS.findall(cmake):
        yield list((TESTS / carpeta).glob("*.cpp"))
    for lista in ROOT.glob("*/**/CMakeLists.txt"):
        texto = lista.read_text(encoding="utf-8")
        if lista.is_relative_to(TESTS) or not LIBRARY.search(texto):
            continue
        carpeta = lista.parent
        fuera = {carpeta / f for m in APART.findall(texto)
                 for f in m.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "").split()}
        yield [p for p in carpeta.rglob("*.cpp") if p not in fuera]


def revisa_grupo(grupo):
    """A name one file declares for itself alone must be declared neither by
    another file of the group nor by a header another file includes (the
    other file would see it beside, or instead of, the header's); and no
    file but the last may leave a macro defined."""
    faltas = []
    vistos = {}
    archivos = [(a.relative_to(ROOT), *revisa(sin_comentarios(a.read_text(encoding="utf-8"))),
                 incluidas(a.resolve())) for a in grupo]
    for puesto, (ruta, locales, fugas, _) in enumerate(archivos):
        for local in sorted(locales):
            if local in vistos:
                faltas.append(f"{ruta}: {local} is also declared by {vistos[local]}, compiled with it")
            vistos.setdefault(local, ruta)
            for otra, _, _, suyas in archivos:
                if otra == ruta:
                    continue
                cabecera = next((c for c in sorted(suyas) if local in declarados(c)), None)
                if cabecera:
                    faltas.append(f"{ruta}: {local} is also declared by {cabecera.relative_to(ROOT)}, "
                                  f"which {otra} includes, compiled with it")
        if puesto < len(archivos) - 1:
            faltas += [f"{ruta}: {fuga}, seen by the next files of its group" for fuga in fugas]
    return faltas


def main():
    tamano = int(SIZE.search((ROOT / "CMakeLists.txt").read_text(encoding="utf-8")).group(1))
    faltas = []
    if tamano <= 1:
        return informa("check-groups", faltas, "faults")
    for archivos in fuentes():
        for grupo in grupos(archivos, tamano):
            faltas += revisa_grupo(grupo)
    return informa("check-groups", faltas, "faults")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the files of a target may be compiled together as one source
in any cut (the groups of the root CMakeLists.txt: a library's or a test
program's files in name order, QZ_GROUP at a time; a file with its own
Q_OBJECT always alone). Adding a file anywhere moves every later cut, so
the check is over every pair of files of a target, not over today's groups.

Two files of a target must not both declare a file-local name (in an
unnamed namespace, or static at namespace scope) where one file's code
could find the other's: the same namespace, or one namespace inside the
other (code in the inner one finds the inner name first, so a helper of
the enclosing namespace can be replaced in silence). With the same
signature the build fails; with other parameters an overload of the other
file is chosen in silence, so overloads count as meeting. Names in sibling
namespaces do not meet. A file-local name also must not meet a name that a
header of this program, included by another file of the target and not by
the file itself, declares. A using-directive at namespace scope makes the
nominated namespace's names meet those of the namespace it stands in (for
the files after it). No file may leave a macro defined (#define without its
#undef): the files after it would see it. GoogleTest's PrintTo is the
exception: each file's is found by its own argument type. Non-zero exit and
one line per fault, naming both files and what to do.
"""
import os
import re
import sys

from informe import informa

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests")
TEST_FOLDERS = re.compile(r'^qz_folder_tests\(([\w/]+)', re.M)
LIBRARY = re.compile(r'^qz_folder_library\(', re.M)
# The files a folder builds otherwise (a module of its own).
APART = re.compile(r'^set\(QZ_FUERA\s+([^)]*)\)', re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

NOT_NAMES = {"return", "if", "for", "while", "switch", "sizeof", "decltype", "operator", "const", "static",
             "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P", "Q_DECLARE_METATYPE",
             "PrintTo", "Q_GLOBAL_STATIC", "extern", "noexcept", "override"}
WHAT_TO_DO = ("rename one, share one copy through a header, or put one file's helpers in a namespace "
              "of its own")


def lee(ruta, memoria={}):
    if ruta not in memoria:
        with open(ruta, encoding="utf-8", errors="replace") as f:
            memoria[ruta] = f.read()
    return memoria[ruta]


def sin_comentarios(texto):
    texto = re.sub(r'/\*.*?\*/', ' ', texto, flags=re.S)
    texto = re.sub(r'R"(\w*)\(.*?\)\1"', '""', texto, flags=re.S)
    texto = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', texto)
    texto = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", texto)
    return re.sub(r'//[^\n]*', ' ', texto)


CABEZA_PLANTILLA = re.compile(r'^template ?<.*?> ?(?=[\w:])')
NO_DECLARA = re.compile(r'using namespace|friend |typedef |using [\w:]+$')
TIPO = re.compile(r'(?:.*? )?(?:struct|class|union|enum(?: class| struct)?) (\w+)(?: ?:.*)?$')
ALIAS = re.compile(r'using (\w+) ?=')
FUNCION = re.compile(r'(?:[^=(]*?)(\w+) ?\(')
VARIABLE = re.compile(r'(\w+) ?(?:\[[^\]]*\] ?)*(?:=.*)?$')
ESPACIO_ABIERTO = re.compile(r'\bnamespace\s*([\w:]*)\s*$')
EXTERN_C = re.compile(r'extern\s*""\s*$')
ENUMERACION = re.compile(r'\s*(?:typedef\s+)?enum(?!\s+(?:class|struct)\b)')
DIRECTIVA = re.compile(r'\busing\s+namespace\s+([\w:]+)\s*$')
ESTATICO = re.compile(r'\bstatic\b')
PREPROCESADOR = re.compile(r'^\s*#.*(?:\\\n.*)*$', re.M)
DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)', re.M)
UNDEF = re.compile(r'^\s*#\s*undef\s+(\w+)', re.M)
LLAVES = re.compile(r'[{};]')
ESPACIOS = re.compile(r'\s+')


def nombre(cabeza):
    """The name a declaration (the text before its brace or semicolon) declares."""
    cabeza = ESPACIOS.sub(' ', cabeza).strip()
    if cabeza.startswith("template"):
        cabeza = CABEZA_PLANTILLA.sub('', cabeza)
    if NO_DECLARA.match(cabeza):
        return None
    m = TIPO.match(cabeza) or ALIAS.match(cabeza) or FUNCION.match(cabeza) or VARIABLE.search(cabeza)
    if not m or m.group(1) in NOT_NAMES:
        return None
    inicio = m.start(1)
    if cabeza[:inicio].rstrip().endswith("::"):
        return None  # a member defined out of its class
    return m.group(1)


class Archivo:
    """What one file declares at namespace scope: every name with its
    namespace (`nombres`), those for itself alone (`locales`), the
    namespaces it opens, its using-directives at namespace scope and in
    bodies (namespace, as written) and the macros it leaves."""

    def __init__(self, texto):
        self.fugas = sorted(set(DEFINE.findall(texto)) - set(UNDEF.findall(texto)))
        texto = PREPROCESADOR.sub(' ', sin_comentarios(texto))
        self.nombres, self.locales, self.espacios = set(), set(), set()
        self.directivas, self.directivas_internas = set(), set()
        pila = []  # ("espacio", names) / ("anonimo", ()) / ("cuerpo", enumeration or None)
        espacio, anonimos, cuerpos, previo = (), 0, 0, 0
        for m in LLAVES.finditer(texto):
            parte, cabeza, previo = m.group(), texto[previo:m.start()], m.end()
            if cuerpos:
                if parte == "{":
                    cuerpos += 1
                    pila.append(("cuerpo", None))
                elif parte == "}":
                    cuerpos -= 1
                    tipo, enumeracion = pila.pop()
                    if enumeracion:
                        self._enumeradores(cabeza, *enumeracion)
                elif "namespace" in cabeza:
                    directiva = DIRECTIVA.search(cabeza)
                    if directiva:
                        self.directivas_internas.add((espacio, directiva.group(1)))
                continue
            propio = anonimos > 0 or ("static" in cabeza and ESTATICO.search(cabeza))
            if parte == "}":
                if pila:
                    tipo, nombres = pila.pop()
                    if tipo == "espacio":
                        espacio = espacio[:len(espacio) - len(nombres)]
                    elif tipo == "anonimo":
                        anonimos -= 1
                continue
            if parte == "{":
                abierto = ESPACIO_ABIERTO.search(cabeza) if "namespace" in cabeza else None
                if abierto and not abierto.group(1):
                    pila.append(("anonimo", ()))
                    anonimos += 1
                elif abierto:
                    nombres = tuple(abierto.group(1).split("::"))
                    pila.append(("espacio", nombres))
                    espacio += nombres
                    self.espacios.add(espacio)
                elif EXTERN_C.search(cabeza):
                    pila.append(("espacio", ()))
                else:
                    enumeracion = (espacio, bool(propio)) if ENUMERACION.match(cabeza) else None
                    self._declara(cabeza, espacio, propio)
                    pila.append(("cuerpo", enumeracion))
                    cuerpos += 1
                continue
            directiva = DIRECTIVA.search(cabeza) if "namespace" in cabeza else None
            if directiva:
                self.directivas.add((espacio, directiva.group(1)))
            else:
                self._declara(cabeza, espacio, propio)

    def _declara(self, cabeza, espacio, propio):
        n = nombre(cabeza)
        if n:
            self.nombres.add((espacio, n))
            if propio:
                self.locales.add((espacio, n))

    def _enumeradores(self, cuerpo, espacio, propio):
        for valor in cuerpo.split(","):
            m = re.match(r'\s*(\w+)', valor)
            if m:
                self.nombres.add((espacio, m.group(1)))
                if propio:
                    self.locales.add((espacio, m.group(1)))


def analiza(ruta, memoria={}):
    if ruta not in memoria:
        memoria[ruta] = Archivo(lee(ruta))
    return memoria[ruta]


def incluidas(archivo, memoria={}):
    """The headers of this program a file includes, itself or through others."""
    if archivo in memoria:
        return memoria[archivo]
    memoria[archivo] = frozenset()
    vistas = set()
    for nombre_incluido in INCLUDE.findall(lee(archivo)):
        for base in (os.path.dirname(archivo), ROOT, TESTS):
            cabecera = os.path.normpath(os.path.join(base, nombre_incluido))
            if os.path.isfile(cabecera):
                vistas |= {cabecera} | incluidas(cabecera)
                break
    memoria[archivo] = frozenset(vistas)
    return memoria[archivo]


def fuentes():
    """Each target's name and source files, as the CMakeLists glob them."""
    cmake = lee(os.path.join(TESTS, "CMakeLists.txt"))
    for carpeta in TEST_FOLDERS.findall(cmake):
        base = os.path.join(TESTS, carpeta)
        yield "tests/" + carpeta, sorted(os.path.join(base, f) for f in os.listdir(base) if f.endswith(".cpp"))
    for carpeta, subcarpetas, archivos in os.walk(ROOT):
        subcarpetas[:] = sorted(s for s in subcarpetas if not s.startswith((".", "build")))
        if "CMakeLists.txt" not in archivos or carpeta == ROOT or carpeta.startswith(TESTS):
            continue
        texto = lee(os.path.join(carpeta, "CMakeLists.txt"))
        if not LIBRARY.search(texto):
            continue
        fuera = {os.path.join(carpeta, f) for m in APART.findall(texto)
                 for f in m.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "").split()}
        todos = [os.path.join(c, f) for c, _, fs in os.walk(carpeta) for f in fs if f.endswith(".cpp")]
        yield os.path.relpath(carpeta, ROOT), sorted(p for p in todos if p not in fuera)


def resuelve(desde, escrito, conocidos):
    """The namespace a using-directive written in `desde` names."""
    partes = tuple(escrito.lstrip(":").split("::"))
    if not escrito.startswith("::"):
        for corte in range(len(desde), -1, -1):
            if desde[:corte] + partes in conocidos:
                return desde[:corte] + partes
    return partes


def comun(uno, otro):
    """The innermost namespace that encloses both."""
    corto = 0
    while corto < min(len(uno), len(otro)) and uno[corto] == otro[corto]:
        corto += 1
    return uno[:corto]


def dentro(interior, exterior):
    return len(interior) > len(exterior) and interior[:len(exterior)] == exterior


class Objetivo:
    """A target's files and what they see: where a name declared in one
    namespace is found (its own namespace, and each namespace a
    using-directive at namespace scope brings it into), and where each
    file has code of its own."""

    def __init__(self, nombre_objetivo, rutas):
        self.nombre = nombre_objetivo
        self.rutas = [r for r in rutas if "Q_OBJECT" not in lee(r)]
        self.archivos = [analiza(r) for r in self.rutas]
        self.relativas = [os.path.relpath(r, ROOT) for r in self.rutas]
        self.cabeceras = [incluidas(r) for r in self.rutas]
        todos = self.archivos + [analiza(c) for vistas in self.cabeceras for c in vistas]
        self.conocidos = {()}.union(*(a.espacios for a in todos))
        # A using-directive, at namespace scope or in a body, shows the
        # nominated namespace's names as if declared in the nearest namespace
        # that encloses both it and the directive. One in a body shows them
        # only to its function, but there they meet every name of that
        # namespace that the function can see, another file's included.
        self.traidos = {}
        for a in todos:
            for desde, escrito in a.directivas | a.directivas_internas:
                nombrado = resuelve(desde, escrito, self.conocidos)
                self.traidos.setdefault(nombrado, set()).add(comun(desde, nombrado))

    def lugares(self, espacio):
        vistos, pendientes = {espacio}, [espacio]
        while pendientes:
            actual = pendientes.pop()
            for corte in range(len(actual) + 1):
                for destino in self.traidos.get(actual[:corte], ()):
                    lugar = destino + actual[corte:]
                    if lugar not in vistos:
                        vistos.add(lugar)
                        pendientes.append(lugar)
        return vistos

    def tiene_codigo_en(self, i, espacio):
        """File i has code that looks names up from inside `espacio`."""
        return any(e == espacio or dentro(e, espacio) for e in self.archivos[i].espacios)

    def se_encuentran(self, uno, otro, busca_uno, busca_otro):
        """A name of namespace `uno` meets one of `otro`: found in the same
        namespace, or one inside the other where code that means the outer
        one finds the inner one first (`busca_uno(espacio)`: code that
        means the name of `uno` looks it up from inside espacio)."""
        for a in self.lugares(uno):
            for b in self.lugares(otro):
                if a == b or dentro(b, a) and busca_uno(b) or dentro(a, b) and busca_otro(a):
                    return True
        return False


def como_texto(espacio):
    return "::".join(espacio) if espacio else "the global namespace"


def revisa_objetivo(objetivo):
    """The faults of one target's files."""
    o = objetivo
    faltas = [f"{relativa}: macro {fuga} left defined, seen by the files compiled after it in "
              f"{o.nombre}; #undef it at the end of the file"
              for relativa, a in zip(o.relativas, o.archivos) for fuga in a.fugas]
    por_nombre = {}
    for i, a in enumerate(o.archivos):
        for espacio, n in a.locales:
            por_nombre.setdefault(n, []).append((i, espacio))
    for n, lugares in sorted(por_nombre.items()):
        for x, (i, uno) in enumerate(lugares):
            for j, otro in lugares[x + 1:]:
                if i != j and o.se_encuentran(uno, otro, lambda e: o.tiene_codigo_en(i, e),
                                              lambda e: o.tiene_codigo_en(j, e)):
                    faltas.append(f"{o.relativas[i]}: {n} (in {como_texto(uno)}) meets {n} (in "
                                  f"{como_texto(otro)}) of {o.relativas[j]}, both file-local in {o.nombre}, "
                                  f"whose files may be compiled together: {WHAT_TO_DO}")
    return faltas + revisa_cabeceras(o, por_nombre)


def revisa_cabeceras(o, por_nombre):
    """A file-local name against the names of the headers another file of
    the target includes: that file would see both."""
    faltas = []
    declarada_en = {}
    for k, vistas in enumerate(o.cabeceras):
        for cabecera in vistas:
            for espacio, n in analiza(cabecera).nombres:
                if n in por_nombre:
                    declarada_en.setdefault((n, cabecera, espacio), []).append(k)
    for (n, cabecera, suyo), quienes in sorted(declarada_en.items()):
        for i, espacio in por_nombre[n]:
            otros = [k for k in quienes if k != i]
            if otros and o.se_encuentran(espacio, suyo, lambda e: o.tiene_codigo_en(i, e),
                                         lambda e: any(o.tiene_codigo_en(k, e) for k in otros)):
                faltas.append(f"{o.relativas[i]}: {n} (in {como_texto(espacio)}) meets {n} (in "
                              f"{como_texto(suyo)}) of {os.path.relpath(cabecera, ROOT)}, which "
                              f"{o.relativas[otros[0]]} includes, in {o.nombre}, whose files may be compiled "
                              f"together: {WHAT_TO_DO}")
    return faltas


def main():
    faltas = []
    for nombre_objetivo, rutas in fuentes():
        faltas += revisa_objetivo(Objetivo(nombre_objetivo, rutas))
    return informa("check-groups", faltas, "faults")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""tools/check-sql.py over the product's own helpers: a store that calls one
without its connection is found, whatever the helper, and the same call with
the store's connection is not. The helpers are read from the tree as it is,
so a helper added later is covered as these are."""
import importlib.util
import pathlib
import subprocess
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
_spec = importlib.util.spec_from_file_location("check_sql", ROOT / "tools" / "check-sql.py")
check_sql = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_sql)

# A helper of the store's own folder, declared with the program's connection
# as its default, and one whose short form reaches it through another.
HELPERS = """
#pragma once
class ClsConexion;
ClsConexion& gConexion();
QString LeeMarca(ClsConexion& cn = gConexion());
QString NombreCorto(ClsConexion& cn, const QString& codigo);
QString NombreCorto(const QString& codigo);
"""
HELPERS_BODY = """
QString NombreCorto(const QString& codigo) {
    return Cfg(codigo);
}
"""
# (call in the store, found as reaching the program's connection)
CASES = [
    ("FechaOperativa()", True),
    ("FechaOperativa(conexion_)", False),
    ("GActualizarDatoScript(s, fallo, nativo, false, false, script, texto, true)", True),
    ("GActualizarDatoScript(conexion_, s, fallo, nativo, false, false, script, texto, true)", False),
    ("ExisteRegistro(QStringLiteral(\"MA_EQUIPOS\"), valor, columna)", True),
    ("ExisteRegistro(cn, QStringLiteral(\"MA_EQUIPOS\"), valor, columna)", False),
    ("Cfg(clave)", True),
    ("Cfg(clave, &aux)", True),
    ("Cfg(conexion_, clave)", False),
    ("Cfg(*cn, clave, &aux)", False),
    ("ObtieneCuenta(codigo, &rs, true, opcional)", True),
    ("ObtieneCuenta(conexion_, codigo, &rs, true, opcional)", False),
    ("ArmaCondicionOr(columna, op, valores, conector, \"'\")", True),
    ("ArmaCondicionOr(cn, columna, op, valores, conector, \"'\")", False),
    ("GrabaAuxErr(sql, proceso, 1, texto)", True),
    ("GrabaAuxErr(conexion_, sql, proceso, 1, texto)", False),
    ("CodigoSQL(c.tc->trimmed(), 4)", True),
    ("CodigoSQL(cn, c.tc->trimmed(), 4)", False),
    ("LeeMarca()", True),
    ("LeeMarca(conexion_)", False),
    ("NombreCorto(codigo)", True),
    ("NombreCorto(conexion_, codigo)", False),
    # The store's own method of a helper's name is the store's.
    ("Abre(sql, rs)", False),
]


def product_sources():
    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard", *check_sql.PRODUCT]
    tracked = subprocess.run(listing, cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    return {rel: check_sql.scan((ROOT / rel).read_text(errors="replace"))[1] for rel in tracked
            if rel.endswith(check_sql.SUFFIXES) and (ROOT / rel).is_file()}


def store(call):
    return f"""
#include "documents/PruebaAlmacen.h"
void PruebaAlmacen::Abre(const QString& sql, ado::RecordsetPtr& rs) {{ conexion_.Abre(sql, rs); }}
QString PruebaAlmacen::Lee(ClsConexion* cn) {{
    return {call};
}}
"""


class ShortFormsTest(unittest.TestCase):
    def test_each_call(self):
        # Each case is a store of its own, all read in one pass as the check reads the tree.
        sources = product_sources()
        sources["documents/Ayudas.h"] = check_sql.scan(HELPERS)[1]
        sources["documents/Ayudas.cpp"] = check_sql.scan(HELPERS_BODY)[1]
        stores = {}
        for i, (call, reaches) in enumerate(CASES):
            rel = f"documents/Prueba{i}Almacen.cpp"
            sources[rel] = check_sql.scan(store(call))[1]
            sources[rel[:-4] + ".h"] = "class PruebaAlmacen { ClsConexion& conexion_; };"
            stores[rel] = (call, reaches)
        functions = check_sql.Functions(sources)
        for rel, (call, reaches) in stores.items():
            with self.subTest(call=call):
                found = check_sql.global_uses(rel, sources[rel], functions)
                self.assertEqual(bool(found), reaches, found)


if __name__ == "__main__":
    unittest.main()

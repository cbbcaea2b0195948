#!/usr/bin/env python3
"""The check of files compiled together, on small made-up targets: a pair
that meets is reported wherever its files sit in the target, names that
cannot meet are not."""
import importlib.util
import os
import tempfile
import unittest

_spec = importlib.util.spec_from_file_location(
    "check_groups", os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-groups.py"))
check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check)

RELLENO = "namespace qz {\nint Publica%d();\n}\n"


class CheckGroupsTest(unittest.TestCase):
    def faltas(self, archivos, relleno=12):
        """The faults of a target made of `archivos` (name: text), with
        `relleno` harmless files sorted between them."""
        with tempfile.TemporaryDirectory() as carpeta:
            todos = dict(archivos)
            todos.update({f"m{i:02}.cpp": RELLENO % i for i in range(relleno)})
            for nombre, texto in todos.items():
                with open(os.path.join(carpeta, nombre), "w", encoding="utf-8") as f:
                    f.write(texto)
            rutas = sorted(os.path.join(carpeta, n) for n in todos if n.endswith(".cpp"))
            return check.revisa_objetivo(check.Objetivo("prueba", rutas))

    def test_a_file_local_name_met_wherever_its_files_sit(self):
        uno = "namespace qz {\nnamespace {\nint Texto(int v) { return v; }\n}\n}\n"
        casos = {
            "same parameters": uno,
            "other parameters (an overload chosen in silence)":
                "namespace qz {\nnamespace {\nint Texto(const char* v) { return *v; }\n}\n}\n",
            "static at namespace scope": "namespace qz {\nstatic int Texto(double v) { return v; }\n}\n",
            "a constant": "namespace qz {\nnamespace {\nconstexpr int Texto = 3;\n}\n}\n",
        }
        for caso, otro in casos.items():
            for primero, segundo in (("a.cpp", "z.cpp"), ("m05a.cpp", "m05b.cpp"), ("z.cpp", "a.cpp")):
                with self.subTest(caso=caso, archivos=(primero, segundo)):
                    faltas = self.faltas({primero: uno, segundo: otro})
                    self.assertEqual(len(faltas), 1, faltas)
                    self.assertIn("Texto", faltas[0])
                    self.assertIn(primero, faltas[0])
                    self.assertIn(segundo, faltas[0])
                    self.assertIn("namespace of its own", faltas[0])

    def test_names_that_cannot_meet(self):
        casos = {
            "sibling namespaces": ("namespace qz::a {\nnamespace {\nint Texto() { return 1; }\n}\n}\n",
                                   "namespace qz::b {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"),
            "one file alone": ("namespace qz {\nnamespace {\nint Texto() { return 1; }\n}\n}\n",
                               "namespace qz {\nint Otra() { return 2; }\n}\n"),
            "a name inside a function": ("namespace qz {\nint F() { int Texto = 1; return Texto; }\n}\n",
                                         "namespace qz {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"),
            "an outer name the file never looks up from the inner namespace": (
                "namespace qz {\nnamespace {\nint Texto() { return 1; }\n}\n}\n",
                "namespace qz::b {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"),
            "a member of a class": ("namespace qz {\nnamespace {\nstruct A { int Texto(); };\n}\n}\n",
                                    "namespace qz {\nnamespace {\nstruct B { int Texto(); };\n}\n}\n"),
        }
        for caso, (uno, otro) in casos.items():
            with self.subTest(caso=caso):
                self.assertEqual(self.faltas({"a.cpp": uno, "z.cpp": otro}), [])

    def test_an_inner_name_found_first_by_code_of_the_other_file(self):
        # a.cpp means its own qz helper from inside qz::b, where z.cpp's is found first.
        uno = ("namespace qz {\nnamespace {\nint Texto() { return 1; }\n}\n}\n"
               "namespace qz::b {\nint Usa() { return Texto(); }\n}\n")
        otro = "namespace qz::b {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"
        self.assertEqual(len(self.faltas({"a.cpp": uno, "z.cpp": otro})), 1)

    def test_a_using_directive_brings_names_together(self):
        directiva = "#include <cstdio>\nusing namespace qz;\nint Prueba() { return 0; }\n"
        global_ = "static int Texto() { return 1; }\n"
        propio = "namespace qz {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"
        self.assertEqual(self.faltas({"b.cpp": global_, "c.cpp": propio}), [])
        self.assertEqual(len(self.faltas({"a.cpp": directiva, "b.cpp": global_, "c.cpp": propio})), 1)

    def test_a_using_directive_in_a_function(self):
        # The function sees its file's own helpers of qz::a beside every qz name another file declares.
        uno = ("namespace qz::a {\nnamespace {\nint Texto() { return 1; }\n}\n}\n"
               "namespace qz {\nint Usa() {\n    using namespace a;\n    return Texto();\n}\n}\n")
        otro = "namespace qz {\nnamespace {\nint Texto() { return 2; }\n}\n}\n"
        self.assertEqual(len(self.faltas({"a.cpp": uno, "z.cpp": otro})), 1)
        calificado = uno.replace("    using namespace a;\n    return Texto();", "    return a::Texto();")
        self.assertEqual(self.faltas({"a.cpp": calificado, "z.cpp": otro}), [])

    def test_a_header_another_file_includes(self):
        cabecera = "#pragma once\nnamespace qz {\nint Texto(int v);\n}\n"
        local = "namespace qz {\nnamespace {\nint Texto(const char*) { return 0; }\n}\n}\n"
        faltas = self.faltas({"h.h": cabecera, "a.cpp": local, "z.cpp": '#include "h.h"\n'})
        self.assertEqual(len(faltas), 1, faltas)
        self.assertIn("h.h", faltas[0])
        self.assertIn("z.cpp includes", faltas[0])
        otra = "#pragma once\nnamespace qz::otra {\nint Texto(int v);\n}\n"
        self.assertEqual(self.faltas({"h.h": otra, "a.cpp": local, "z.cpp": '#include "h.h"\n'}), [])

    def test_a_macro_left_defined(self):
        faltas = self.faltas({"a.cpp": "#define QZ_CAMPO 1\nint x = QZ_CAMPO;\n",
                              "b.cpp": "#define QZ_OTRO 1\nint y = QZ_OTRO;\n#undef QZ_OTRO\n"})
        self.assertEqual(len(faltas), 1, faltas)
        self.assertIn("QZ_CAMPO", faltas[0])


if __name__ == "__main__":
    unittest.main()

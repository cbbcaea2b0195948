#!/usr/bin/env python3
"""Checks that every C++ source file of a product folder is named in the
README.md of its folder (the nearest one above it).  A README names a file as
`Name.cpp`, `Name.h`, or both at once as `Name.h/.cpp`; a file in a subfolder
without a README of its own is named with its path from the README's folder
(`sqlite/Name.cpp`).  Non-zero exit and one line per unnamed file.
"""
import pathlib
import re
import subprocess
import sys

from informe import informa

ROOT = pathlib.Path(__file__).resolve().parent.parent
PRODUCT = ("platform", "schema", "startup", "grids", "maintenance", "documents", "printing", "worklog",
           "incidents", "equipment", "app")
SUFFIXES = (".cpp", ".h", ".inc")
# `Name.h/.cpp` names Name.h and Name.cpp.
NAME = re.compile(r"([\w/-]+)((?:\.\w+)(?:/\.\w+)*)")


def names_in(readme):
    named = set()
    for base, exts in NAME.findall(readme.read_text()):
        for ext in exts.split("/"):
            named.add(base + ext)
    return named


def readme_for(path):
    folder = path.parent
    while folder != ROOT:
        if (folder / "README.md").is_file():
            return folder / "README.md"
        folder = folder.parent
    return None


def main():
    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard", *PRODUCT]
    tracked = subprocess.run(listing, cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    faults, cache = [], {}
    for rel in tracked:
        path = ROOT / rel
        if path.suffix not in SUFFIXES or not path.is_file():
            continue
        readme = readme_for(path)
        if readme is None:
            faults.append(f"{rel}: no README.md in its folder")
            continue
        if readme not in cache:
            cache[readme] = names_in(readme)
        if path.relative_to(readme.parent).as_posix() not in cache[readme]:
            faults.append(f"{rel}: not named in {readme.relative_to(ROOT)}")
    return informa("check-readmes", faults, "source file(s) missing from their README")


if __name__ == "__main__":
    sys.exit(main())

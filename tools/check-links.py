#!/usr/bin/env python3
"""Checks that each of our libraries links exactly the libraries whose headers
it includes, PUBLIC when one of its own headers includes them (its users see
them too), PRIVATE otherwise, and that no two libraries depend on each other.

Libraries are the folders' qz_folder_library(NAME PUBLIC ... PRIVATE ...) calls
(and a plain add_library in a folder's CMakeLists.txt); links to anything that
is not one of them (Qt, sqlite, ...) are not looked at.  Non-zero exit and one
line per fault when something differs.
"""
import pathlib
import re
import sys

from informe import informa

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKIP = {"tests", "bench", "app", "tools", "docs", "reports"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CALL = re.compile(r"\b(qz_folder_library|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)


def cmake_files():
    for path in sorted(ROOT.rglob("CMakeLists.txt")):
        rel = path.parent.relative_to(ROOT)
        if not rel.parts or rel.parts[0] in SKIP or rel.parts[0].startswith("build"):
            continue
        yield rel, path.read_text()


def read_libraries():
    """{name: folder} and {name: {dependency: PUBLIC|PRIVATE}} (every link, ours or not)."""
    folders, links = {}, {}
    for rel, text in cmake_files():  # the root's function definitions are not libraries
        text = re.sub(r"#.*", "", text)
        for kind, args in CALL.findall(text):
            words = args.split()
            if not words:
                continue
            name, rest = words[0], words[1:]
            if kind == "add_library" and (not rest or rest[0] != "STATIC"):
                continue  # modules (the SQLite extension) are not libraries others link
            if kind in ("qz_folder_library", "add_library"):
                folders[name] = rel.as_posix()
                links.setdefault(name, {})
                if kind == "add_library":
                    continue
            if name not in folders:
                continue
            scope = "PUBLIC" if kind == "qz_folder_library" and not rest[:1] in (["PUBLIC"], ["PRIVATE"]) else None
            for w in rest:
                if w in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    scope = w
                elif scope:
                    links[name][w] = scope
    return folders, links


def owner(path, folders):
    """The library whose folder holds the path (longest folder wins)."""
    best = None
    for name, folder in folders.items():
        if path.startswith(folder + "/") and (best is None or len(folder) > len(folders[best])):
            best = name
    return best


def read_includes(folders):
    """{name: {dependency: PUBLIC|PRIVATE}} from the #include lines of each library's files."""
    needs = {name: {} for name in folders}
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        rel = path.relative_to(ROOT).as_posix()
        lib = owner(rel, folders)
        if lib is None:
            continue
        for included in INCLUDE.findall(path.read_text(errors="replace")):
            dep = owner(included, folders)
            if dep is None or dep == lib:
                continue
            scope = "PUBLIC" if path.suffix == ".h" else "PRIVATE"
            if needs[lib].get(dep) != "PUBLIC":
                needs[lib][dep] = scope
            needs[lib].setdefault("_why", {}).setdefault(dep, rel)
    return needs


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    folders, links = read_libraries()
    needs = read_includes(folders)
    faults = []
    for lib in sorted(folders):
        why = needs[lib].pop("_why", {})
        ours = {dep: scope for dep, scope in links[lib].items() if dep in folders}
        for dep, scope in sorted(needs[lib].items()):
            if dep not in ours:
                faults.append(f"{lib}: includes {dep} ({why[dep]}) but does not link it")
            elif ours[dep] != scope:
                faults.append(f"{lib}: links {dep} {ours[dep]}, its includes want {scope}")
        for dep in sorted(set(ours) - set(needs[lib])):
            faults.append(f"{lib}: links {dep} but includes nothing of it")
    for graph, what in ((needs, "includes"), ({k: {d for d in v if d in folders} for k, v in links.items()}, "links")):
        cycle = find_cycle({k: set(v) for k, v in graph.items()})
        if cycle:
            faults.append(f"cycle in the {what}: " + " -> ".join(cycle))
    return informa("check-links", faults, "difference(s) between includes and links")


if __name__ == "__main__":
    sys.exit(main())

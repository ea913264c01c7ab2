#!/usr/bin/env python3
"""Refuses an #include that points against the project's dependency arrows.

Each source folder may include only itself and the folders listed for it below.
Inside client/ the same holds for its layers (CLIENT_LAYERS), and its feature
folders (each folder whose CMakeLists.txt calls fracas_feature) may include one
another only while no two of them include each other, directly or around a
longer loop. Each client folder's library links what its rows allow and no more, reaches
every client folder its sources include through its links, and no two libraries link each other. A project include is
named by its path from the top, with no '.' or '..' step. Third-party headers are limited too: protocol, sim,
rules and client (its main file aside) may use only fmt and glm besides the
standard library.

A feature's header (the one named for it, which the others include) offers its needs and the few types others
use. Each inner header of its own folder that it includes either declares a name the feature header uses, or is
offered to the other features by name on its line (`#include "client/home/character_menu.h"  // offers
CharacterMenu`), each name one that header declares. Any other inner header is passed on wholesale, and refused:
what several features share belongs in a layer.

A feature's wiring (client/<feature>/wiring/: what the app hands the feature) is the app's code kept beside the
feature: it stands on the app's row and may include anything, while the feature's own files may include neither
their wiring nor the app.

A run manager (a MonoSingleton) is reached through the app's RunManager, RunManagerOrNone or ExistingRunManager
(its own Instance, TryInstance and Existing are private to them) only by the code that wires: client/app/ and the
features' wiring. Anywhere else such a call is refused; a part is handed its managers, and a test places its own
(tests/client/common/placed_manager.h). The base's own test is the one exception.
"""
import collections
import os
import pathlib
import re
import sys

# folder -> folders it may include (besides itself)
ALLOWED = {
    "platform/base": [],
    "platform/lockstep": ["platform/base"],
    "platform/engine": ["platform/base"],
    "platform/realtime": ["platform/base", "platform/lockstep"],
    "platform/backend": ["platform/base"],
    "platform/services": ["platform/base"],
    "protocol": ["platform/base"],
    "sim": ["platform/lockstep", "platform/base"],
    "rules": ["platform/base"],
    "client": ["protocol", "sim", "rules", "platform"],
    "server": ["protocol", "rules", "sim", "platform/base", "platform/lockstep", "platform/realtime", "platform/backend",
               "platform/services"],
    "tools": ["platform", "protocol", "sim", "rules", "client", "server", "tools"],
    "tests": ["platform", "protocol", "sim", "rules", "client", "server", "tools", "tests"],
    "bench": ["platform", "protocol", "sim", "rules", "client", "server", "tools", "bench"],
}
PROJECT_ROOTS = ("platform/", "protocol/", "sim/", "rules/", "client/", "server/", "tools/", "tests/", "bench/")

# The client's inner map, bottom up: each layer -> what it may include besides itself. A layer may also include
# whatever the layers it names may, so the rows list only the nearest ones.
CLIENT_LAYERS = {
    "client/common": ["platform"],
    "client/data": ["client/common", "protocol", "rules", "sim"],
    "client/backend": ["client/data", "client/common"],
    "client/audio": ["client/data", "client/common"],
    "client/ui_kit": ["client/data", "client/common"],
    "client/bundles": ["client/backend", "client/data", "client/common"],
}
# One folder a feature: each may include every layer above and another feature, without a loop between features.
# The features are the folders of client/ whose CMakeLists.txt calls fracas_feature; main() finds them in the tree.
CLIENT_FEATURES = set()
FEATURE_CALL = re.compile(r"^\s*fracas_feature\s*\(", re.M)
# The wiring: everything. A feature's wiring folder is the app's.
CLIENT_APP = "client/app"
WIRING = "wiring"
# Folders whose code must stay free of third-party headers other than these.
RESTRICTED = ("sim", "rules", "protocol", "client")
THIRD_PARTY_OK = ("fmt/", "glm/")

# Who may reach a run manager by its singleton accessors besides the wiring: the test of the singleton base itself.
SINGLETON_CALLERS = ("tests/client/common/mono_singleton_test.cpp",)
SINGLETON_TYPE = re.compile(r"\bMonoSingleton<\s*([A-Za-z_]\w*)\s*>")
RUN_MANAGER_CALL = re.compile(r"\b(?:RunManager|RunManagerOrNone|ExistingRunManager)\s*<")
# What a feature's header offers of an inner header, on the include's line.
OFFERS = re.compile(r"//\s*offers\s+(.*)$")
# The names a header declares at its top: classes, structs, enums, aliases and the functions of its free API.
DECLARED = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:class|struct|enum(?:\s+class)?|using)\s+([A-Za-z_]\w*)\b(?!;)"
                      r"|^(?:inline\s+|constexpr\s+|static\s+)*[A-Za-z_][\w:<>,\s*&]*?[\s*&]([A-Z]\w*)\s*\(")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MODULE = re.compile(r"fracas_module\((.*?)\)", re.S)
CLIENT_LIBRARY = re.compile(r"\bfracas_client_([a-z_]+)\b")


def owner(rel: str) -> str:
    for key in sorted(ALLOWED, key=len, reverse=True):
        if rel == key or rel.startswith(key + "/"):
            return key
    return ""


def is_std(header: str) -> bool:
    # Standard library headers have neither a folder nor an extension: <vector>, <cstdint>.
    return "/" not in header and "." not in header


def sources(root: pathlib.Path):
    """The C++ files of the checked folders; build trees and hidden folders are never entered."""
    for top in sorted({key.split("/")[0] for key in ALLOWED}):
        for folder, dirs, files in os.walk(root / top):
            dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build")))
            for name in sorted(files):
                if name.endswith((".h", ".hpp", ".cpp", ".inl")):
                    yield pathlib.Path(folder, name)


def client_part(rel: str) -> str:
    """The layer, feature or app folder of a path below client/; '' for one on no row of the map."""
    parts = rel.split("/")
    if len(parts) < 3:
        return ""
    if len(parts) > 3 and parts[1] in CLIENT_FEATURES and parts[2] == WIRING:
        return CLIENT_APP
    part = "/".join(parts[:2])
    if part in CLIENT_LAYERS or part == CLIENT_APP or parts[1] in CLIENT_FEATURES:
        return part
    return ""


def feature_folders(root: pathlib.Path) -> set:
    """The names of the client's feature folders: those whose CMakeLists.txt calls fracas_feature."""
    client = root / "client"
    if not client.is_dir():
        return set()
    return {cmake.parent.name for cmake in client.glob("*/CMakeLists.txt")
            if FEATURE_CALL.search(cmake.read_text(encoding="utf-8", errors="replace"))}


def layer_reach(layer: str) -> set:
    """Everything a client layer may include: its row and, through it, the rows of the layers it names."""
    reach, todo = set(), [layer]
    while todo:
        for allowed in CLIENT_LAYERS.get(todo.pop(), []):
            if allowed not in reach:
                reach.add(allowed)
                todo.append(allowed)
    return reach


def within(target: str, folders) -> bool:
    return any(target == f or target.startswith(f + "/") for f in folders)


def client_include_error(root: pathlib.Path, src_part: str, header: str) -> str:
    """Why a file of `src_part` may not include `header` (a client/ header), or '' when it may."""
    target = client_part(header)
    if not target:
        return f"'{header}' lies on no row of the client's map"
    if target == src_part or src_part == CLIENT_APP:
        return ""
    if src_part in CLIENT_LAYERS:
        if target in layer_reach(src_part):
            return ""
        return f"'{src_part}' may not include '{header}' (from '{target}')"
    if target == CLIENT_APP:
        return f"'{src_part}' may not include '{header}': only the app wires the features"
    if target not in CLIENT_LAYERS and not is_feature_header(root, header):
        return f"'{src_part}' may include only the header named for '{target}', not '{header}'"
    return ""  # a feature includes a layer or another feature's header; loops between features are checked apart


def is_feature_header(root: pathlib.Path, header: str) -> bool:
    """The one header a feature offers the others, at the top of its folder: `client/match/match_feature.h`, or
    where the folder has none, the header named for it, `client/home/home.h`."""
    path = pathlib.PurePosixPath(header)
    if path.suffix != ".h" or len(path.parts) != 3:
        return False
    feature_header = path.parent.name + "_feature"
    if path.stem == path.parent.name:
        return not (root / path.parent / (feature_header + ".h")).exists()
    return path.stem == feature_header


def code_lines(path: pathlib.Path):
    """The numbered lines of a file with their // comments dropped, so that an example in a comment is no call."""
    for lineno, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        yield lineno, line.split("//", 1)[0]


def singleton_call_errors(root: pathlib.Path, paths) -> list:
    """Calls of a run manager's singleton accessors, or of RunManager, outside the code that wires."""
    paths = list(paths)
    types = set()
    for path in paths:
        for _, line in code_lines(path):
            types.update(t for t in SINGLETON_TYPE.findall(line) if t != "T")
    if not types:
        return []
    accessor = re.compile(r"\b(" + "|".join(sorted(types)) + r")\s*::\s*(Instance|TryInstance|Existing)\s*\(")
    errors = []
    for path in paths:
        rel = path.relative_to(root).as_posix()
        if (rel.startswith("client/") and client_part(rel) == CLIENT_APP) or rel.startswith(SINGLETON_CALLERS):
            continue
        for lineno, line in code_lines(path):
            call = accessor.search(line)
            if call:
                errors.append(f"{rel}:{lineno}: '{call.group(1)}::{call.group(2)}' is for the code that wires "
                              f"(client/app/, a feature's wiring/); hand the manager in, or place it in a test's "
                              f"scene")
            elif RUN_MANAGER_CALL.search(line):
                errors.append(f"{rel}:{lineno}: RunManager is for the code that wires (client/app/, a feature's "
                              f"wiring/); hand the manager in, or place it in a test's scene")
    return errors


def declared_names(path: pathlib.Path) -> set:
    """The names a header declares at namespace level (lines that start at the left margin)."""
    names = set()
    for _, line in code_lines(path):
        m = DECLARED.match(line)
        if m:
            names.add(m.group(1) or m.group(2))
    return names


def reexport_errors(root: pathlib.Path) -> list:
    """Inner headers that a feature's header includes though it names nothing they declare."""
    errors = []
    client = root / "client"
    if not client.is_dir():
        return errors
    for header in sorted(client.rglob("*.h")):
        rel = header.relative_to(root).as_posix()
        part = client_part(rel)
        if not part or part in CLIENT_LAYERS or part == CLIENT_APP or not is_feature_header(root, rel):
            continue
        own = pathlib.PurePosixPath(rel).parent.as_posix()
        if own != part:
            continue  # a header named like a feature deeper in the folder is one of its inner headers
        text = header.read_text(encoding="utf-8", errors="replace").splitlines()
        lines = list(code_lines(header))
        body = "\n".join(line for _, line in lines if not INCLUDE.match(line))
        for lineno, line in lines:
            m = INCLUDE.match(line)
            if not m or client_part(m.group(2)) != part or not (root / m.group(2)).is_file():
                continue
            names = declared_names(root / m.group(2))
            offer = OFFERS.search(text[lineno - 1])
            if offer:
                offered = [n.strip() for n in offer.group(1).split(",") if n.strip()]
                unknown = [n for n in offered if n not in names]
                if unknown or not offered:
                    errors.append(f"{rel}:{lineno}: '{m.group(2)}' declares no {', '.join(unknown) or 'name'} "
                                  f"to offer")
            elif names and not any(re.search(r"\b" + re.escape(n) + r"\b", body) for n in names):
                errors.append(f"{rel}:{lineno}: '{m.group(2)}' is included for none of its names: a feature's "
                              f"header does not pass its insides on (name what it offers, or move it to a layer)")
    return errors


def feature_cycles(edges) -> list:
    """The loops among feature folders, each as a list of folders from its first back to it, once each."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on_stack, comps = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    cycles = []
    for comp in comps:
        # One loop through the component, by a breadth-first walk back to its first folder.
        start, members = comp[0], set(comp)
        prev, queue = {start: None}, collections.deque([start])
        path = None
        while queue and path is None:
            v = queue.popleft()
            for w in sorted(graph[v] & members):
                if w == start:
                    path = [v]
                    while prev[path[-1]] is not None:
                        path.append(prev[path[-1]])
                    path.reverse()
                    break
                if w not in prev:
                    prev[w] = v
                    queue.append(w)
        cycles.append(path + [start])
    return cycles


def client_links(root: pathlib.Path) -> dict:
    """Each client folder -> the client folders its library links, from its CMakeLists.txt (a CMakeLists.txt
    deeper in a folder counts with the folder it lies in)."""
    modules = []  # (part, the text of one fracas_module or fracas_feature call, whether it is a feature)
    client = root / "client"
    for cmake in sorted(client.glob("*/CMakeLists.txt")) + sorted(client.glob("*/*/CMakeLists.txt")):
        part = "client/" + cmake.relative_to(client).parts[0]
        text = cmake.read_text(encoding="utf-8")
        modules += [(part, module, False) for module in MODULE.findall(text)]
        # fracas_feature is a fracas_module that the app links with every other
        modules += [(part, module, True) for module in re.findall(r"fracas_feature\((.*?)\)", text, re.S)]
    # fracas_client_<name> -> the folder that builds it
    owners = {}
    for part, module, _ in modules:
        name = re.match(r"\s*NAME\s+client_([a-z_]+)", module)
        if name:
            owners["client/" + name.group(1)] = part
    links = {}
    features = set()
    for part, module, feature in modules:
        deps = {owners.get("client/" + name, "client/" + name) for name in CLIENT_LIBRARY.findall(module)}
        links.setdefault(part, set()).update(deps - {part})
        if feature:
            features.add(part)
    if CLIENT_APP in links:
        links[CLIENT_APP] |= features - {CLIENT_APP}
    return links


def link_reach(links: dict, part: str) -> set:
    reach, todo = set(), [part]
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in reach:
                reach.add(dep)
                todo.append(dep)
    return reach


def link_errors(root: pathlib.Path, includes: dict) -> list:
    """Where a client library's links disagree with the rows: a link the rows refuse, a folder included but not
    reached through the links, or two libraries that link each other."""
    links = client_links(root)
    errors = []
    for part, deps in sorted(links.items()):
        cmake = f"{part}/CMakeLists.txt:1"
        for dep in sorted(deps):
            if part in CLIENT_LAYERS and dep not in layer_reach(part):
                errors.append(f"{cmake}: '{part}' links '{dep}', which its row does not allow")
            elif part != CLIENT_APP and dep == CLIENT_APP:
                errors.append(f"{cmake}: '{part}' links the app; only the program does")
        reach = link_reach(links, part)
        for target, where in sorted(includes.get(part, {}).items()):
            if target in links and target not in reach:
                errors.append(f"{where}: '{part}' includes '{target}' but its library does not link it")
    for cycle in feature_cycles({(a, b): None for a, deps in links.items() for b in deps}):
        errors.append(f"client/CMakeLists.txt:1: the client's libraries link each other in a loop: "
                      f"{' -> '.join(cycle)}")
    return errors


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    CLIENT_FEATURES.clear()
    CLIENT_FEATURES.update(feature_folders(root))
    errors = []
    # feature -> feature it includes -> the first include that does it
    feature_edges = {}
    # client folder -> client folder it includes -> the first include that does it
    client_includes = {}
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        src = owner(rel)
        if not src:
            continue
        src_part = client_part(rel) if src == "client" else ""
        if src == "client" and not src_part:
            errors.append(f"{rel}:1: lies on no row of the client's map (a layer, a feature folder or the app)")
            continue
        for lineno, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            if header.startswith(PROJECT_ROOTS):
                # The folder an include is judged by is its path as written: one that steps with '.' or '..' would
                # pass as another folder's.
                if any(segment in (".", "..") for segment in header.split("/")):
                    errors.append(f"{rel}:{lineno}: '{header}' steps through '.' or '..'; name the header by its "
                                  f"path from the top of the tree")
                    continue
                target = owner(header)
                ok = target == src or within(target, ALLOWED[src])
                if not ok:
                    errors.append(f"{rel}:{lineno}: '{src}' may not include '{header}' (from '{target}')")
                elif src_part and target == "client":
                    why = client_include_error(root, src_part, header)
                    if why:
                        errors.append(f"{rel}:{lineno}: {why}")
                    target_part = client_part(header)
                    if target_part and target_part != src_part:
                        client_includes.setdefault(src_part, {}).setdefault(target_part, f"{rel}:{lineno}")
                    if (not why and target_part != src_part and target_part.split("/")[1] in CLIENT_FEATURES
                            and src_part.split("/")[1] in CLIENT_FEATURES):
                        feature_edges.setdefault((src_part, target_part), f"{rel}:{lineno}")
                elif src_part and src_part in CLIENT_LAYERS and not within(target, layer_reach(src_part)):
                    errors.append(f"{rel}:{lineno}: '{src_part}' may not include '{header}' (from '{target}')")
                continue
            if src.split("/")[0] in RESTRICTED and not rel.endswith("client/app/main.cpp"):
                # A quoted third-party header is found on the same search path as a bracketed one.
                if not is_std(header) and not header.startswith(THIRD_PARTY_OK):
                    errors.append(f"{rel}:{lineno}: '{src}' may use only fmt and glm, not <{header}>")
    for cycle in feature_cycles(feature_edges):
        steps = ", ".join(f"{a} -> {b} ({feature_edges[(a, b)]})" for a, b in zip(cycle, cycle[1:]))
        errors.append(f"{feature_edges[(cycle[0], cycle[1])]}: the feature folders include each other in a loop: "
                      f"{steps}")
    errors += link_errors(root, client_includes)
    errors += singleton_call_errors(root, sources(root))
    errors += reexport_errors(root)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} include(s) or call(s) against the dependency arrows", file=sys.stderr)
        return 1
    print("includes follow the dependency arrows")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Refuses an #include that points against the project's dependency arrows.

Each source folder may include only itself and the folders listed for it below.
Third-party headers are limited too: sim, rules and client (its main file aside)
may use only fmt and glm besides the standard library.
"""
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
    "sim": ["platform/lockstep", "platform/base"],
    "rules": ["platform/base"],
    "client": ["sim", "rules", "platform"],
    "server": ["rules", "platform/base", "platform/lockstep", "platform/realtime", "platform/backend",
               "platform/services"],
    "tools": ["platform", "sim", "rules", "client", "server", "tools"],
    "tests": ["platform", "sim", "rules", "client", "server", "tools", "tests"],
    "bench": ["platform", "sim", "rules", "client", "server", "tools", "bench"],
}
PROJECT_ROOTS = ("platform/", "sim/", "rules/", "client/", "server/", "tools/", "tests/", "bench/")
# Folders whose code must stay free of third-party headers other than these.
RESTRICTED = ("sim", "rules", "client")
THIRD_PARTY_OK = ("fmt/", "glm/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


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


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    errors = []
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        src = owner(rel)
        if not src:
            continue
        for lineno, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            if header.startswith(PROJECT_ROOTS):
                target = owner(header)
                ok = target == src or any(target == a or target.startswith(a + "/") for a in ALLOWED[src])
                if not ok:
                    errors.append(f"{rel}:{lineno}: '{src}' may not include '{header}' (from '{target}')")
                continue
            if src.split("/")[0] in RESTRICTED and not rel.endswith("client/main.cpp"):
                if m.group(1) == "<" and not is_std(header) and not header.startswith(THIRD_PARTY_OK):
                    errors.append(f"{rel}:{lineno}: '{src}' may use only fmt and glm, not <{header}>")
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} include(s) against the dependency arrows", file=sys.stderr)
        return 1
    print("includes follow the dependency arrows")
    return 0


if __name__ == "__main__":
    sys.exit(main())

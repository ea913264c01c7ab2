#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy over the C++ sources of the given folders and fails on any finding.
#   tools/build/tidy.sh                  every source folder
#   tools/build/tidy.sh sim platform     those folders only
# Uses the sanitized clang build's compile_commands.json (build-sanitize/, configured when missing; nothing is
# built).
# A header's findings are named once, however many of the sources include it.
# FRACAS_JOBS=N limits the parallel jobs (default: all cores).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$FRACAS_ROOT"

folders=("$@")
[ "${#folders[@]}" -eq 0 ] && folders=(platform sim rules server tools client bench tests)
for f in "${folders[@]}"; do
  [ -d "$f" ] || { echo "tidy: no folder '$f'" >&2; exit 2; }
done
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed" >&2; exit 1; }

build_dir=$(fracas_build_dir sanitize)
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "Configuring the sanitized clang build in ${build_dir#"$FRACAS_ROOT"/}"
  cmake --preset sanitize -S "$FRACAS_ROOT" >/dev/null
fi

# The sources the build compiles (a file the build leaves out has no flags to be read with).
mapfile -t files < <(python3 - "$build_dir/compile_commands.json" "$FRACAS_ROOT" "${folders[@]}" <<'EOF'
import json, os, sys
database, root, folders = sys.argv[1], sys.argv[2], [f.rstrip("/") + "/" for f in sys.argv[3:]]
seen = set()
for entry in json.load(open(database)):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if path.endswith(".cpp") and any(path.startswith(f) for f in folders) and path not in seen:
        seen.add(path)
        print(path)
EOF
)
[ "${#files[@]}" -eq 0 ] && { echo "tidy: the build compiles no source in ${folders[*]}"; exit 0; }

# Headers of the project only, wherever the checkout lies.
header_filter="^$FRACAS_ROOT/(platform|sim|rules|client|server|tools|tests)/"
echo "clang-tidy over ${#files[@]} sources in ${folders[*]}"
status=0
output=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(fracas_jobs)" clang-tidy --quiet -p "$build_dir" --header-filter="$header_filter" 2>&1) ||
  status=$?

# Each finding once, relative to the checkout, sorted by file and line.
findings=$(printf '%s\n' "$output" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' |
  sed "s|^$FRACAS_ROOT/||" | sort -t: -k1,1 -k2,2n -k3,3n -u || true)
if [ -z "$findings" ]; then
  if [ "$status" != 0 ]; then
    # No finding, yet clang-tidy failed: say what it said.
    printf '%s\n' "$output" >&2
    exit 1
  fi
  echo "tidy: no findings"
  exit 0
fi
printf '%s\n' "$findings"
echo
echo "tidy: $(printf '%s\n' "$findings" | wc -l) findings; per folder:"
printf '%s\n' "$findings" | cut -d/ -f1 | sort | uniq -c
exit 1

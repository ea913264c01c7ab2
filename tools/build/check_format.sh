#!/usr/bin/env bash
# Fails, naming the files and lines, when a C++ source differs from .clang-format.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ "${#files[@]}" -eq 0 ] && exit 0
# One clang-format a batch, several batches at once; each names the first line it would change.
status=0
output=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run -Werror 2>&1) || status=$?
[ "$status" = 0 ] && { echo "${#files[@]} files formatted"; exit 0; }
report=$(printf '%s\n' "$output" | grep -E '^[^ ]+:[0-9]+:[0-9]+: error' | sort -t: -k1,1 -u || true)
if [ -z "$report" ]; then
  # Not a formatting difference: clang-format itself failed.
  printf '%s\n' "$output" >&2
  exit 1
fi
echo "These files are not formatted (run: clang-format -i FILE):" >&2
printf '%s\n' "$report" | sed -E 's/^([^:]+:[0-9]+):.*/  \1/' >&2
exit 1

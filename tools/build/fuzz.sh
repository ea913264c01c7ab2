#!/usr/bin/env bash
# Short fuzz runs for ./check --all. A fuzz target is a tests/**/NAME_fuzz.cpp defining
# LLVMFuzzerTestOneInput; it is built with the libraries of its test folder (fuzz preset, clang) and run
# for FRACAS_FUZZ_SECONDS (default 25) on the seeds in tests/**/NAME_fuzz/ when that folder exists.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

mapfile -t targets < <(cd "$FRACAS_ROOT" && find tests -name '*_fuzz.cpp' | sort)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "no fuzz targets yet"
  exit 0
fi
fracas_build fuzz fuzz_targets
seconds="${FRACAS_FUZZ_SECONDS:-25}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$(fracas_build_dir fuzz)/artifacts"
mkdir -p "$artifacts"
# The targets run side by side, as many at once as there are jobs: each is one process on one core.
fuzz_one() {
  local src="$1" name program corpus seeds log
  name=$(basename "$src" .cpp)
  program="$(fracas_build_dir fuzz)/fuzz/$name"
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$FRACAS_ROOT/${src%.cpp}"
  [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
  # A crash keeps its input in build-fuzz/artifacts/, named in libFuzzer's own report, which is shown whole
  # on failure; a clean run shows only its totals.
  log="$work/$name.log"
  if ! "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
      "$corpus" >"$log" 2>&1; then
    touch "$work/$name.failed"
  fi
}
echo "fuzzing ${#targets[@]} targets for ${seconds} s each, $(fracas_jobs) at once"
running=0
for src in "${targets[@]}"; do
  fuzz_one "$src" &
  running=$((running + 1))
  if [ "$running" -ge "$(fracas_jobs)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=0
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  log="$work/$name.log"
  if [ -e "$work/$name.failed" ]; then
    tail -n 80 "$log"
    echo "fuzz: $name failed; see the report above" >&2
    failed=1
  else
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$log" || tail -n 3 "$log")"
  fi
done
exit "$failed"

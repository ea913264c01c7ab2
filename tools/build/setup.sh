# Shared set-up of ./play and ./check: installs missing Debian packages and
# builds what is out of date. Sourced, not run.

FRACAS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

fracas_missing_packages() {
  local pkgs
  pkgs=$(grep -Ev '^\s*(#|$)' "$FRACAS_ROOT/tools/packages.txt")
  # dpkg-query prints one status line a package; anything not "installed" is missing.
  for p in $pkgs; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed'; then
      printf '%s\n' "$p"
    fi
  done
}

fracas_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian system. Install the equivalents of:" >&2
    grep -Ev '^\s*(#|$)' "$FRACAS_ROOT/tools/packages.txt" | tr '\n' ' ' >&2
    echo >&2
    return 0
  fi
  local missing
  missing=$(fracas_missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# fracas_build PRESET [targets...]
fracas_build() {
  local preset="$1"; shift
  local dir="$FRACAS_ROOT/build"
  [ "$preset" != default ] && dir="$FRACAS_ROOT/build-$preset"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/fracas-ccache}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -S "$FRACAS_ROOT" >/dev/null || return 1
  fi
  local jobs="${FRACAS_JOBS:-$(nproc)}"
  cmake --build "$dir" --parallel "$jobs" "$@"
}

# Shared set-up of ./play and ./check: installs missing Debian packages and
# builds what is out of date. Sourced, not run.

FRACAS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
FRACAS_PACKAGES="$FRACAS_ROOT/tools/packages.txt"

fracas_package_list() {
  grep -Ev '^\s*(#|$)' "$FRACAS_PACKAGES" | sed 's/\s*#.*//'
}

# Prints the listed packages that are not installed, one a line. One dpkg-query
# for the whole list: a package it does not know is missing too.
fracas_missing_packages() {
  local wanted installed
  wanted=$(fracas_package_list | sort -u)
  # shellcheck disable=SC2086
  # A foreign-architecture package ("libfmt-dev:arm64") is known by its qualified name.
  installed=$(dpkg-query -W -f='${Package} ${binary:Package} ${Status}\n' $wanted 2>/dev/null |
    awk '$3 == "install" && $4 == "ok" && $5 == "installed" { print $1; print $2 }' | sort -u)
  comm -23 <(printf '%s\n' "$wanted") <(printf '%s\n' "$installed")
}

fracas_install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian system, so nothing is installed. The build needs the equivalents of:" >&2
    fracas_package_list | tr '\n' ' ' >&2
    echo >&2
    return 0
  fi
  local missing
  missing=$(fracas_missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them; as root, run:" >&2
      echo "  apt-get install $missing" >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing missing packages${sudo:+ with sudo}: $missing"
  $sudo apt-get update -qq || return 1
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing </dev/null || return 1
  missing=$(fracas_missing_packages | tr '\n' ' ')
  if [ -n "${missing// /}" ]; then
    echo "Still missing after installing: $missing" >&2
    return 1
  fi
}

# The arm64 cross build's packages (tools/packages-arm64.txt), with the arm64 architecture added first.
fracas_install_cross_packages() {
  command -v dpkg >/dev/null 2>&1 || { echo "No dpkg: the arm64 cross build is skipped." >&2; return 1; }
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture for the cross build"
    $sudo dpkg --add-architecture arm64 || return 1
  fi
  FRACAS_PACKAGES="$FRACAS_ROOT/tools/packages-arm64.txt" fracas_install_packages
}

# Build folder of a preset: build/ for the default one, build-NAME/ for the others.
fracas_build_dir() {
  if [ "$1" = default ]; then echo "$FRACAS_ROOT/build"; else echo "$FRACAS_ROOT/build-$1"; fi
}

fracas_jobs() {
  echo "${FRACAS_JOBS:-$(nproc)}"
}

# fracas_build PRESET [targets...]: configures once, then lets Ninja rebuild
# what is out of date (it re-runs CMake itself when a CMakeLists changes).
fracas_build() {
  local preset="$1"; shift
  local dir
  dir=$(fracas_build_dir "$preset")
  export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/fracas-ccache}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-16G}"
  # Paths relative to the checkout, and the build folder left out of the hash of objects with debug
  # information, so that clones and worktrees share cached objects.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$FRACAS_ROOT}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  # Precompiled headers are cached too, given these (ccache otherwise compiles such sources uncached).
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  # Configured anew when the presets changed since, so a changed flag reaches a build folder made before.
  if [ ! -f "$dir/build.ninja" ] || [ "$FRACAS_ROOT/CMakePresets.json" -nt "$dir/CMakeCache.txt" ]; then
    echo "Configuring $preset build in ${dir#"$FRACAS_ROOT"/}"
    cmake --preset "$preset" -S "$FRACAS_ROOT" >/dev/null || return 1
  fi
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" --parallel "$(fracas_jobs)" "${targets[@]}"
}

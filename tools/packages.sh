# shellcheck shell=bash
# Shared by run.sh and test.sh: the package step, the number of parallel
# jobs, and the build with one line per step.

# The package step installs the Debian packages a command needs. Quiet when
# everything is there. As root it installs them with apt-get; otherwise it
# prints the one command to run and stops. Where Debian's package tool is not
# (another distribution), or HAKONIWA_SKIP_PACKAGES=1 asks so, the step is
# skipped with one line saying so: CMake's own checks then name any library
# that is missing.

missing_packages() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s ' "$p"
    fi
  done
}

ensure_packages() {
  if [ "${HAKONIWA_SKIP_PACKAGES:-0}" = 1 ]; then
    echo "Package step skipped (HAKONIWA_SKIP_PACKAGES=1): CMake will name any library that is missing."
    return 0
  fi
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "Package step skipped: no dpkg-query, so this is not a Debian system; CMake will name any library that is missing (README: Building without Debian)."
    return 0
  fi
  local missing
  missing="$(missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! apt-get install -y -q $missing >/dev/null; then
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q $missing >/dev/null
  fi
}

# Sets the variable NAME to the number of parallel jobs: the value of the
# environment variable SETTING when it is set, else the number of cores.
parallel_jobs() {
  local name=$1 setting=$2 value
  value="${!setting:-}"
  if [ -z "$value" ]; then
    value="$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)"
  elif ! [[ "$value" =~ ^[1-9][0-9]*$ ]]; then
    echo "$setting=$value: give the number of parallel jobs as a whole number from 1 up." >&2
    exit 1
  fi
  printf -v "$name" '%s' "$value"
}

# "4 min 05 s" for a number of seconds.
minutes_and_seconds() {
  if [ "$1" -ge 60 ]; then
    printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
  else
    printf '%d s' "$1"
  fi
}

# Runs a command with its output kept in a log that is shown only on failure.
run_quiet() {
  local log
  log="$(mktemp)"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# Runs a build command and shows one short line per step, with the build's
# own percentage (Makefiles) or step count (Ninja): "[ 42%] src/field/field.cpp",
# "[ 97%] linking hakoniwa_tests". Warnings and errors pass through whole.
run_build() {
  "$@" 2>&1 | sed -u -E \
    -e '/^Consolidate compiler generated dependencies of target /d' \
    -e '/^Scanning dependencies of target /d' \
    -e '/^\[ *[0-9]+(%|\/[0-9]+)\] Built target /d' \
    -e 's#^(\[ *[0-9]+(%|/[0-9]+)\]) Building (C|CXX) object .*\.dir/(.*)\.o$#\1 \4#' \
    -e 's#^(\[ *[0-9]+(%|/[0-9]+)\]) Linking (C|CXX) (static library|executable) (.*)$#\1 linking \5#' \
    -e 's#^(\[ *[0-9]+(%|/[0-9]+)\]) Precompiling (.*)$#\1 precompiling \3#'
}

BUILD_PACKAGES="cmake g++ make pkg-config libsdl2-dev libpng-dev libjpeg-dev zlib1g-dev libogg-dev libvorbis-dev"
# Xvfb and xdotool: the SDL backend's tests on a virtual display (they skip without them);
# openbox: the editor windows' keyboard tried with a window manager too.
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool openbox"

# Shared by run.sh and test.sh: installs the Debian packages a step needs.
# Quiet when everything is there. As root it installs them with apt-get;
# otherwise it prints the one command to run and stops.

missing_packages() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s ' "$p"
    fi
  done
}

ensure_packages() {
  local missing
  missing="$(missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! apt-get install -y -q $missing >/dev/null; then
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q $missing >/dev/null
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

BUILD_PACKAGES="cmake g++ make pkg-config libsdl2-dev libpng-dev libjpeg-dev zlib1g-dev libogg-dev libvorbis-dev"
# Xvfb and xdotool: the SDL backend's tests on a virtual display (they skip without them).
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool"

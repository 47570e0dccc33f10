#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run, when any is missing. Idempotent.
# Runs as root, or as a user who may use sudo. Waits while another program holds the package manager's lock.
#
#   tools/setup.sh [package-checks]   (package-checks: also the tools of tools/check-package.sh)
set -euo pipefail
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
source "$here/apt-wait.sh"

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libmpv-dev libtag1-dev
  libgtest-dev libgmock-dev libbenchmark-dev fuse3 libfuse3-dev
  clang-14 libclang-rt-14-dev
  fonts-liberation fonts-liberation2
  xvfb xauth x11-utils xdotool imagemagick
  dbus-daemon at-spi2-core python3 python3-pyatspi
  shared-mime-info desktop-file-utils
  dbus playerctl libglib2.0-bin
  dpkg-dev file librsvg2-bin
  vlc-bin vlc-plugin-base
)
if [ "${1:-}" = package-checks ]; then
  packages+=(lintian devscripts appstream)
fi

# One dpkg-query for all packages keeps the common case (everything installed) fast. It exits 1 when dpkg
# has never heard of a package, which only means that package is missing.
declare -A installed=()
while read -r want flag state name; do
  [ "$state" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: sudo is not installed; run as root: bash $0" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
apt_get() {
  apt_waiting "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" || {
    local status=$?
    echo "setup: apt-get $1 failed with status $status" >&2
    exit "$status"
  }
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"

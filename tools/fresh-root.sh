#!/usr/bin/env bash
# Proves the README on a machine that has nothing installed: a minimal Debian 12 root (debootstrap
# --variant=minbase bookworm) gets a clean clone of this checkout, and a user who may use sudo runs the
# test command and the run command in it, builds the Debian package and checks it (tools/check-package.sh:
# a second build compared byte for byte, lintian, hardening-check, appstreamcli), installs it with apt-get
# and starts both installed programs. Needs root on the host and the Debian archive that apt already uses.
# Every apt-get waits while another program holds the package manager's lock (tools/apt-wait.sh).
#
#   tools/fresh-root.sh
#
# DI3_FRESH_CACHE (default ~/.cache/di3-fresh) keeps the bootstrapped base root as a tarball, so a second
# run does not bootstrap again; delete it to start from a new one. The log of each step is printed.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
cache=${DI3_FRESH_CACHE:-$HOME/.cache/di3-fresh}
base=$cache/bookworm-minbase.tar.gz
user=dev
source "$checkout/tools/apt-wait.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root: needs root (debootstrap, mount, chroot): sudo $0" >&2
  exit 1
fi
step() { printf '\n== fresh-root: %s (%ds)\n' "$1" "$SECONDS"; }

# The first archive address apt uses on this machine, from either format of its sources.
mirror() {
  local uri
  uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -v security | head -n 1 || true)
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ { print ($2 ~ /^\[/ ? $3 : $2); exit }' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

if ! command -v debootstrap >/dev/null; then
  step "installing debootstrap on the host"
  apt_waiting env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

roots=()
mounted=()
cleanup() {
  local status=$?
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true
  done
  for r in "${roots[@]}"; do rm -rf --one-file-system "$r"; done
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$cache"
if [ ! -s "$base" ]; then
  step "bootstrapping Debian 12 from $(mirror)"
  tmp=$(mktemp -d "$cache/bootstrap.XXXXXX")
  roots+=("$tmp")
  debootstrap --variant=minbase bookworm "$tmp" "$(mirror)"
  tar -C "$tmp" -czf "$base.part" .
  mv "$base.part" "$base"
  rm -rf "$tmp"
fi

# new_root: a fresh root from the base tarball, with the host's archive, name resolution, /proc and /dev,
# and a user who may use sudo. Sets $root.
new_root() {
  root=$(mktemp -d /var/tmp/di3-fresh.XXXXXX)
  roots+=("$root")
  step "unpacking the base root into $root"
  tar -C "$root" -xzf "$base"
  # mktemp made both folders private; the root's user must be able to enter it.
  chmod 755 "$root"
  rm -f "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*
  cp /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
  find /etc/apt/sources.list.d -maxdepth 1 \( -name '*.list' -o -name '*.sources' \) \
    -exec cp {} "$root/etc/apt/sources.list.d/" \;
  find /etc/apt/apt.conf.d -maxdepth 1 -type f -iname '*proxy*' -exec cp {} "$root/etc/apt/apt.conf.d/" \;
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  printf '127.0.0.1 localhost\n127.0.1.1 %s\n' "$(hostname)" >"$root/etc/hosts"

  mount -t proc proc "$root/proc"
  mounted+=("$root/proc")
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mounted+=("$root/dev")

  apt_waiting in_root apt-get update -qq
  apt_waiting in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo >/dev/null
  in_root useradd --create-home --shell /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 0440 "$root/etc/sudoers.d/$user"
}
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin LANG=C.UTF-8 "$@"; }
as_user() { # COMMAND, run by bash in the user's home
  chroot "$root" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i HOME="/home/$user" USER="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 /bin/bash -c "cd && $1"
}

new_root
step "a clean clone of $checkout"
git clone -q --no-local "$checkout" "$root/home/$user/di3"
chroot "$root" chown -R "$user:$user" "/home/$user/di3"

step "the README's test command"
as_user 'cd di3 && ./tools/test.sh'

step "the README's run command"
as_user 'cd di3 && QT_QPA_PLATFORM=offscreen ./tools/run.sh --quit-after-startup'

step "the Debian package"
as_user 'cd di3 && cpack --preset release'
deb=$(ls "$root/home/$user/di3/build/release/package/"*.deb)

step "the package's checks: a second build, lintian, hardening-check, appstreamcli"
as_user 'cd di3 && ./tools/check-package.sh'

# Installed where nothing was built, so the package's own dependencies must bring everything it needs.
new_root
cp "$deb" "$root/home/$user/"
step "installing $(basename "$deb") on a fresh root"
as_user "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./$(basename "$deb")"
for f in man/man1/di3.1.gz man/man1/di3-cli.1.gz doc/di3/copyright doc/di3/changelog.gz \
  icons/hicolor/48x48/apps/di3.png metainfo/org.example.di3.metainfo.xml; do
  test -f "$root/usr/share/$f" || { echo "fresh-root: the installed package has no /usr/share/$f" >&2; exit 1; }
done
as_user '/usr/bin/di3-cli --help >/dev/null && echo "di3-cli --help: ok"'
as_user 'QT_QPA_PLATFORM=offscreen /usr/bin/di3 --quit-after-startup && echo "di3 --quit-after-startup: ok"'

step "passed"

#!/usr/bin/env bash
# Checks the Debian package as a release needs it:
#  - reproducible: the last commit is built again in a clean clone in another folder, a little later and
#    under another umask, and the two packages must be the same bytes;
#  - lintian -EvIL +pedantic finds nothing that is not overridden;
#  - hardening-check passes on both programs (control-flow marks aside: Debian 12 cannot give them);
#  - appstreamcli validate --pedantic, offline, finds nothing in the metainfo and its desktop entry.
#
#   tools/check-package.sh
#
# Builds the package first as the README says (release build, then cpack). Needs a checkout without
# uncommitted changes, since the second build is of the last commit. Installs lintian, devscripts
# (hardening-check) and appstream through tools/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh package-checks

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "check-package: uncommitted changes; the second build is of the last commit, so commit first" >&2
  exit 1
fi
step() { printf '\n== check-package: %s\n' "$1"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/di3-check-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
name=di3_$(dpkg-parsechangelog -l packaging/changelog -S Version)_$(dpkg --print-architecture).deb

# build_package FOLDER LOG: the release build and its package in a checkout, its output in LOG (shown when
# it fails); prints the package's path.
build_package() {
  if ! (cd "$1" && cmake --preset release && cmake --build --preset release && cpack --preset release) >"$2" 2>&1; then
    tail -n 40 "$2" >&2
    echo "check-package: the build in $1 failed" >&2
    return 1
  fi
  echo "$1/build/release/package/$name"
}

step "the package of $(git log -1 --format='%h %s')"
deb=$(build_package "$PWD" "$work/build-one.log")
echo "$deb"

step "the same commit built again in $work, later, under umask 002"
sleep 2
git clone -q --no-local "$PWD" "$work/again"
again=$(umask 002 && build_package "$work/again" "$work/build-two.log")
if cmp "$deb" "$again"; then
  echo "the two packages are the same bytes ($(sha256sum <"$deb" | cut -c1-16)...)"
else
  mkdir "$work/one" "$work/two"
  dpkg-deb -R "$deb" "$work/one"
  dpkg-deb -R "$again" "$work/two"
  echo "check-package: the two builds differ:" >&2
  diff -r "$work/one" "$work/two" >&2 || true
  (cd "$work" && diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again")) >&2 || true
  exit 1
fi

step "lintian -EvIL +pedantic"
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$deb"
echo "no findings but the overridden ones (packaging/lintian-overrides)"

root=$work/root
dpkg-deb -x "$deb" "$root"
step "hardening-check"
hardening-check --nocfprotection "$root/usr/bin/di3" "$root/usr/bin/di3-cli"

step "appstreamcli validate --pedantic --no-net"
report=$(appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml &&
  appstreamcli validate-tree --pedantic --no-net "$root")
echo "$report"
if grep -q '^[EWIP]: ' <<<"$report"; then
  echo "check-package: appstreamcli has findings" >&2
  exit 1
fi

step "passed"

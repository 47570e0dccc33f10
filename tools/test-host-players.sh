#!/usr/bin/env bash
# Runs the dev suite (built by tools/test.sh) on the machine of a user who plays music: players named mpv,
# vlc and audacious on PATH, desktop entries and default associations for MP3 and WAV files, a settings file
# that names the players, a music drive and music types without mp3, a desktop session (display, runtime
# folder), a font setting, a Slovak locale, a larger scale and a looser umask. The tests bring their own
# players, desktop entries, settings and fonts, so none of this may change a result, and none of these
# players may be started.
#
#   tools/test-host-players.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build/dev ] || { echo "test-host-players: build/dev is missing; run tools/test.sh first" >&2; exit 1; }

user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
mkdir -p "$user/bin" "$user/data/applications" "$user/config/di3" "$user/config/fontconfig" "$user/music" \
  "$user/run"
chmod 700 "$user/run"

# Each stand-in notes that it was started, which is what the check at the end looks for.
for player in mpv vlc audacious; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/started"\n' "$player" "$user" >"$user/bin/$player"
  chmod +x "$user/bin/$player"
done
cat >"$user/data/applications/host-mpv.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Host mpv
Exec=mpv --player-operation-mode=pseudo-gui -- %U
MimeType=audio/mpeg;audio/x-wav;audio/x-mpegurl;audio/x-scpls;
Categories=AudioVideo;Audio;Player;
EOF
cat >"$user/data/applications/host-vlc.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Host VLC
Exec=vlc %U
MimeType=audio/mpeg;audio/x-wav;
Categories=AudioVideo;Audio;Player;
EOF
printf '[Default Applications]\naudio/mpeg=host-mpv.desktop;\naudio/x-wav=host-vlc.desktop;\n' \
  >"$user/config/mimeapps.list"
cp "$user/config/mimeapps.list" "$user/config/gnome-mimeapps.list"
cat >"$user/config/di3/di3.ini" <<EOF
[drives]
E=$user/music
[registry]
HKEY_CURRENT_USER\\Software\\winamp=$user/bin
HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Multimedia\\WMPlayer|Player.Path=$user/bin/vlc
HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Multimedia\\MPlayer2|Player.Path=$user/bin/mpv
[media]
types=flac opus
EOF
# The user's own font choice: Arial drawn in a monospaced font, wider than the one the tests measure with.
cat >"$user/config/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>
</fontconfig>
EOF

umask 002
status=0
PATH="$user/bin:$PATH" \
  XDG_DATA_HOME="$user/data" XDG_CONFIG_HOME="$user/config" XDG_CURRENT_DESKTOP=GNOME \
  XDG_RUNTIME_DIR="$user/run" DISPLAY="${DISPLAY:-:0}" WAYLAND_DISPLAY=wayland-0 \
  LANG=sk_SK.UTF-8 QT_SCALE_FACTOR=1.25 \
  ctest --preset dev "$@" || status=$?

if [ -s "$user/started" ]; then
  echo "test-host-players: tests started the machine's players:" >&2
  cat "$user/started" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "test-host-players: the machine's players, desktop entries and settings changed no result"
exit "$status"

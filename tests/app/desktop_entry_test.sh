#!/usr/bin/env bash
# The desktop entry: desktop-file-validate has nothing to say about it, it opens the files it is given,
# and it names the MIME type the shared MIME database gives every extension the program reads.
#   desktop_entry_test.sh path/to/di3.desktop
set -euo pipefail
entry=$1
out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "desktop-file-validate: $out"; exit 1; }

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "di3 %F" ] || { echo "Exec is '$(value Exec)'"; exit 1; }
for key in 'Name\[sk\]' 'Comment\[sk\]' Keywords; do
  [ -n "$(value "$key")" ] || { echo "no $key"; exit 1; }
done

mime=";$(value MimeType)"
globs=/usr/share/mime/globs2
[ -r "$globs" ] || { echo "no shared MIME database at $globs"; exit 1; }
for ext in mp3 wav wma m3u m3u8 pls asx xspf; do
  types=$(awk -F: -v g="*.$ext" 'tolower($3) == g { print $2 }' "$globs")
  [ -n "$types" ] || { echo "the MIME database knows no type of .$ext"; exit 1; }
  for t in $types; do
    case "$mime" in
      *";$t;"*) ;;
      *) echo "MimeType lacks $t (.$ext)"; exit 1 ;;
    esac
  done
done
echo "desktop entry: ok"

#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks it as a player's system
# would: the layout, the desktop files with Debian's validators, a headless
# run of the installed game from another folder, and a clear refusal when
# its asset folder is missing or partial.
#   install_test.sh BUILD_DIR WORK_DIR [EMULATOR...]
# EMULATOR: what runs the installed game in a cross build.
set -euo pipefail
build=$1
work=$2
shift 2
run=("$@")
rm -rf "$work"
mkdir -p "$work/elsewhere"
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for f in bin/zintrel share/zintrel/assets.list share/zintrel/texture_zintrel.png \
         share/applications/org.zintrel.Zintrel.desktop share/metainfo/org.zintrel.Zintrel.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.zintrel.Zintrel.svg share/doc/zintrel/LICENSE \
         share/doc/zintrel/display-font-LICENSE.txt share/doc/zintrel/bitmap-fonts-LICENSE.txt \
         share/doc/zintrel/copyright share/doc/zintrel/changelog.gz; do
  [[ -f $prefix/$f ]] || fail "the install has no $f"
done
for size in 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/org.zintrel.Zintrel.png
  [[ -f $png ]] || fail "no ${size}px icon"
  file -b "$png" | grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is $(file -b "$png")"
done
# Every file the asset list names is installed.
while read -r rel; do
  [[ -z $rel || $rel == \#* ]] && continue
  [[ -f $prefix/share/zintrel/$rel ]] || fail "asset $rel is not installed"
done <"$prefix/share/zintrel/assets.list"

desktop-file-validate "$prefix/share/applications/org.zintrel.Zintrel.desktop"
# A taskbar ties the running window (its class, set by the game) to the entry.
grep -qx 'StartupWMClass=org.zintrel.Zintrel' "$prefix/share/applications/org.zintrel.Zintrel.desktop" \
  || fail "the desktop entry does not name the window's class"

# Debian's documentation files: the copyright file in the machine-readable
# format (read strictly by python3-debian), the changelog readable by dpkg.
doc=$prefix/share/doc/zintrel
/usr/bin/python3 - "$doc/copyright" >"$work/copyright.log" 2>&1 <<'PY' || { cat "$work/copyright.log"; fail "the copyright file is not machine-readable"; }
import sys
from debian import copyright
with open(sys.argv[1], encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)
standalone = {p.license.synopsis for p in c.all_license_paragraphs()}
for p in c.all_files_paragraphs():
    if not p.license.text and p.license.synopsis not in standalone:
        sys.exit(f"{p.files}: licence {p.license.synopsis} has no text")
if not c.find_files_paragraph("usr/bin/zintrel"):
    sys.exit("no paragraph covers the game")
PY
gzip -t "$doc/changelog.gz" || fail "changelog.gz is not gzip"
version=$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) || fail "dpkg cannot read the changelog"
[[ $("$prefix/bin/zintrel" --version) == "zintrel $version" ]] || fail "the changelog's newest entry is $version"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.zintrel.Zintrel.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli rejects the metainfo"; }

# The installed game finds its own assets, wherever it is started from.
printf 'seed 3\nwait 3\ndump\n' >"$work/elsewhere/start.script"
(cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script start.script --trace start.trace) \
  || fail "the installed game did not run"
grep -q '"frame":"splash_bg.png"' "$work/elsewhere/start.trace" || fail "the splash is not drawn from its assets"
if grep -q 'missing' "$work/elsewhere/start.trace"; then fail "the installed game misses assets"; fi
# Its window lives in a module of its own, which a screenshot opens too.
printf 'wait 1\nscreenshot shot.png\n' >"$work/elsewhere/shot.script"
(cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script shot.script) \
  || fail "the installed game cannot open its desktop module"
[[ -s $work/elsewhere/shot.png ]] || fail "the installed game wrote no screenshot"
# Without its module, or with a damaged one, the game says so and fails: the
# window does not open, a screenshot is not written, a headless run without
# one still plays.
module=$(find "$prefix" -name zintrel-desktop.so)
[[ -n $module ]] || fail "the install has no zintrel-desktop.so"
mv "$module" "$work/module.so"
for damage in missing damaged; do
  [[ $damage == damaged ]] && printf 'not a library\n' >"$module"
  set +e
  (cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script shot.script) 2>"$work/module-$damage.err"
  shot=$?
  (cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel") 2>>"$work/module-$damage.err"
  window=$?
  set -e
  [[ $shot -eq 1 && $window -eq 1 ]] || fail "a $damage module gave exits $shot and $window: $(cat "$work/module-$damage.err")"
  want="the desktop module is missing"
  [[ $damage == damaged ]] && want="cannot open the desktop module"
  [[ $(grep -c "$want" "$work/module-$damage.err") -eq 2 ]] || fail "unclear for a $damage module: $(cat "$work/module-$damage.err")"
done
(cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script start.script) \
  || fail "a headless run needed the desktop module"
mv "$work/module.so" "$module"

# A partial or missing asset folder is refused with the folder's name.
rm "$prefix/share/zintrel/texture_zintrel.png"
set +e
(cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script start.script) 2>"$work/partial.err"
code=$?
set -e
[[ $code -eq 1 ]] || fail "a partial asset folder gave exit $code"
grep -q "$prefix/share/zintrel is incomplete" "$work/partial.err" || fail "unclear: $(cat "$work/partial.err")"
grep -q "texture_zintrel.png" "$work/partial.err" || fail "the missing file is not named"
rm -rf "$prefix/share/zintrel"
set +e
(cd "$work/elsewhere" && "${run[@]}" "$prefix/bin/zintrel" --headless --script start.script) 2>"$work/missing.err"
code=$?
set -e
[[ $code -eq 1 ]] || fail "a missing asset folder gave exit $code"
grep -q "$prefix/share/zintrel does not exist" "$work/missing.err" || fail "unclear: $(cat "$work/missing.err")"
echo "install: layout, validators, run and asset checks passed"

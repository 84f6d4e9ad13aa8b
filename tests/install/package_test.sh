#!/usr/bin/env bash
# Builds the Debian package and reads it back: the control data names the
# libraries the game needs, the files are the install layout under /usr,
# and nothing inside holds a path of the build or source tree.
#   package_test.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/zintrel_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libstdc++6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == zintrel ]] || fail "wrong package name"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "wrong section"
# Every Debian package carries these; the changelog's newest entry is this
# version.
listing=$(dpkg-deb -c "$deb")
for f in usr/share/doc/zintrel/copyright usr/share/doc/zintrel/changelog.gz; do
  grep -q " \./$f\$" <<<"$listing" || fail "the package has no /$f"
done

# The package's files are exactly what an install to /usr makes.
cmake --install "$build" --prefix "$work/usr" >/dev/null
(cd "$work" && find usr -type f | sort) >"$work/installed.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt" || fail "the package's files differ from the install layout"

mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
logged=$(gzip -dc "$work/root/usr/share/doc/zintrel/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[[ $logged == "$(dpkg-deb -f "$deb" Version)" ]] || fail "the changelog is at $logged, the package at $(dpkg-deb -f "$deb" Version)"
for path in "$(realpath "$build")" "$(realpath "$source")"; do
  if grep -rlF "$path" "$work/root" >"$work/hits.txt"; then
    fail "these packaged files hold the path $path: $(tr '\n' ' ' <"$work/hits.txt")"
  fi
done
echo "package: $(basename "$deb") with Depends: $depends"

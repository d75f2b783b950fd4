#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as Debian would: lintian without an error
# or a warning (nor a missing hardening), a valid desktop entry and AppStream metainfo, the files a
# desktop needs, and an install and removal into a root folder of its own that leave nothing in /usr.
#
#   check_package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "check_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/zorvik_*.deb)

# lintian: no error and no warning; the informational hardening tags count too.
lintian -I --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
if grep -E "^[EWI]: .*hardening-" "$work/lintian.log"; then fail "lintian: hardening"; fi

# The files a desktop and Debian look for.
dpkg-deb -x "$deb" "$work/contents"
c=$work/contents/usr
for f in bin/zorvik bin/zorvik-batch lib/zorvik/zorvik lib/zorvik/installed \
         share/applications/zorvik.desktop share/mime/packages/zorvik.xml \
         share/metainfo/org.example.zorvik.metainfo.xml \
         share/man/man1/zorvik.1.gz share/man/man1/zorvik-batch.1.gz \
         share/doc/zorvik/copyright share/doc/zorvik/changelog.gz \
         share/doc/zorvik/manual.html share/doc/zorvik/manual.en.html share/doc/zorvik/screenshot.png \
         share/icons/hicolor/scalable/apps/zorvik.svg; do
  [ -e "$c/$f" ] || fail "the package lacks /usr/$f"
done
for size in 16 24 32 48 64 128 256; do
  icon=$c/share/icons/hicolor/${size}x${size}/apps/zorvik.png
  [ -e "$icon" ] || fail "the package lacks the ${size}px icon"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "the ${size}px icon has another size"
done
for manual in manual.html manual.en.html; do
  grep -q '<table>' "$c/share/doc/zorvik/$manual" || fail "$manual holds no rendered manual"
done
desktop-file-validate "$c/share/applications/zorvik.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$c/share/metainfo/org.example.zorvik.metainfo.xml" || fail "appstreamcli validate"
grep -q '^MimeType=application/x-zorvik-calculation;$' "$c/share/applications/zorvik.desktop" \
  || fail "no MIME type in the entry"

# Hardening of both programs: bound at start, read-only relocations, position-independent, fortified.
# (readelf's output goes to a file first: grep -q ending a pipe early would fail it under pipefail.)
for exe in "$c/bin/zorvik-batch" "$c/lib/zorvik/zorvik"; do
  readelf -dlhW --dyn-syms "$exe" > "$work/elf.txt"
  grep -q 'FLAGS.*BIND_NOW' "$work/elf.txt" || fail "$exe: not bound at start (-z now)"
  grep -q 'GNU_RELRO' "$work/elf.txt" || fail "$exe: no read-only relocations (-z relro)"
  grep -q 'DYN (Position-Independent Executable file)' "$work/elf.txt" || fail "$exe: not PIE"
  grep -q '__stack_chk_fail' "$work/elf.txt" || fail "$exe: no stack protector"
  grep -q '_chk@' "$work/elf.txt" || fail "$exe: no fortified calls"
done

# Install and remove into a root of its own (its own dpkg database: the machine's is not touched).
if [ "$(id -u)" -eq 0 ]; then
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
  : > "$root/var/lib/dpkg/status"
  : > "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" > "$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg -i"; }
  [ -x "$root/usr/lib/zorvik/zorvik" ] || fail "not installed"
  version=$("$root/usr/bin/zorvik-batch" --version)
  [ "$version" = "zorvik-batch $(dpkg-deb -f "$deb" Version)" ] || fail "installed zorvik-batch says '$version'"
  dpkg --root="$root" --force-depends --force-script-chrootless -r zorvik >> "$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg -r"; }
  left=$(find "$root/usr" -mindepth 1 2>/dev/null | head -20 || true)
  [ -z "$left" ] || fail "dpkg -r left in /usr: $left"
else
  echo "check_package: not root, the install and removal are left out"
fi
rm -rf "$work"
echo "check_package: the package is sound"

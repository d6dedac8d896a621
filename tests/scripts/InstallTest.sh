#!/usr/bin/env bash
# Installs the built project into a temporary DESTDIR under a prefix of its
# own and checks what a desktop and a software centre need; then builds the
# Debian package and checks its dependencies, its files, and what Debian's
# own checker says of it. Argument: the build folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect_file() { [ -s "$1" ] || fail "missing or empty: $1"; }

prefix=/opt/sge-test
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$work/root$prefix"
[ -x "$root/bin/scene-graph-editor" ] || fail "no program in bin/"
[ -z "$(find "$work/root" -path "$root" -prune -o -type f -print)" ] || fail "files outside the prefix"
desktop="$root/share/applications/scene-graph-editor.desktop"
expect_file "$desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -q '^Exec=scene-graph-editor %f$' "$desktop" || fail "desktop entry does not start the program with a file"
grep -q '^MimeType=.*model/x-osg;' "$desktop" || fail "desktop entry does not name the scene types"
grep -q '^StartupWMClass=scene-graph-editor$' "$desktop" || fail "desktop entry does not name the window's X class"
thumbnailer="$root/share/thumbnailers/scene-graph-editor.thumbnailer"
expect_file "$thumbnailer"
grep -q '^Exec=scene-graph-editor --thumbnail %i %o %s$' "$thumbnailer" || fail "the thumbnailer does not run the program"
grep -q '^MimeType=.*model/x-osgb;' "$thumbnailer" || fail "the thumbnailer does not name the scene types"
expect_file "$root/share/icons/hicolor/scalable/apps/scene-graph-editor.svg"
for size in 16 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/scene-graph-editor.png"
  expect_file "$png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
done
mime="$root/share/mime/packages/scene-graph-editor.xml"
expect_file "$mime"
# Every type the entry opens is known: to the shared database or to ours.
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "the MIME definitions do not compile"
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
  grep -qx "$type" "$work/mime/types" || fail "unknown MIME type $type"
done
grep -q "model/x-osgb" "$work/mime/types" || fail "no type for .osgb"
# The software centre's entry: valid (the screenshot's address is not
# fetched), starting the desktop entry and opening the types it opens.
metainfos=("$root"/share/metainfo/*.metainfo.xml)
if [ ${#metainfos[@]} -ne 1 ] || [ ! -s "${metainfos[0]}" ]; then
  fail "not one metainfo file: ${metainfos[*]}"
else
  metainfo=${metainfos[0]}
  appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
  grep -q '<launchable type="desktop-id">scene-graph-editor.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the desktop entry"
  grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"
  listed=$(sed -n 's:.*<mediatype>\(.*\)</mediatype>.*:\1:p' "$metainfo" | sort)
  opened=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
  [ -n "$listed" ] && [ "$listed" = "$opened" ] || fail "the metainfo lists other types than the desktop entry opens"
fi
man="$root/share/man/man1/scene-graph-editor.1.gz"
expect_file "$man"
MANWIDTH=80 man -l "$man" 2>/dev/null | grep -q -- '--version' || fail "the manual page does not render"
doc="$root/share/doc/scene-graph-editor"
expect_file "$doc/copyright"
gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no compressed changelog"
version=$(env -u DISPLAY "$root/bin/scene-graph-editor" --version)
[[ "$version" =~ ^scene-graph-editor\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "installed program says '$version'"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  fail "no .deb built"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libfox-1.6-0 libopenscenegraph161 libopenthreads21; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = scene-graph-editor ] || fail "package name"
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for file in ./usr/bin/scene-graph-editor ./usr/share/applications/scene-graph-editor.desktop \
              ./usr/share/icons/hicolor/48x48/apps/scene-graph-editor.png \
              ./usr/share/icons/hicolor/scalable/apps/scene-graph-editor.svg \
              ./usr/share/mime/packages/scene-graph-editor.xml ./usr/share/man/man1/scene-graph-editor.1.gz \
              ./usr/share/doc/scene-graph-editor/copyright ./usr/share/doc/scene-graph-editor/changelog.gz; do
    grep -qx -- "$file" <<<"$files" || fail "package lacks $file"
  done
  grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$files" || fail "package lacks the metainfo"
  # Debian's own checker finds nothing to mend.
  lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings"
fi
[ $failures -eq 0 ] && echo "install and package: all checks passed"
exit $((failures > 0))

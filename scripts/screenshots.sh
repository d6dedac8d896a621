#!/usr/bin/env bash
# Remakes the README's pictures: builds the editor, starts it on its own
# Xvfb server with a sample scene, drives it with xdotool and saves
# screenshots of its window in docs/images/.
# Usage: scripts/screenshots.sh [scene]   (default: ../shared/scenes/cow.osg)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-$top/../shared/scenes/cow.osg}
[ -r "$scene" ] || { echo "no sample scene at $scene" >&2; exit 1; }
scene=$(cd "$(dirname "$scene")" && pwd)/$(basename "$scene")

if [ -z "${SGE_ON_XVFB:-}" ]; then
  "$top/scripts/deps.sh"
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" --target scene-graph-editor -j "$(nproc)"
  SGE_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$0" "$scene"
fi

images=$top/docs/images
mkdir -p "$images"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Waits until a window with the name is mapped; its id.
window_named() {
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "no window named '$1'" >&2
  exit 1
}

# Saves the window as docs/images/<name>.png once frames had time to settle.
shoot() {
  sleep 1.5
  import -window "$1" "$images/$2.png"
  echo "wrote docs/images/$2.png"
}

# Clicks at a point given in the window's own pixels.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

drag() {  # window x0 y0 x1 y1
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  xdotool mousemove --window "$1" $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 ))
  xdotool mousemove --window "$1" "$4" "$5" mouseup 1
  sleep 0.5
}

HOME=$home "$top/build/app/scene-graph-editor" "$scene" &
editor=$!
trap 'kill $editor 2>/dev/null || true; rm -rf "$home"' EXIT
main=$(window_named "Scene Graph Editor - ")
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"

# The default window, 850 by 600: the canvas on the left, the tree at the
# top right; the third row is the scene's first geometry, whose vertices
# fill the panel below the tree.
click_at "$main" 600 149
shoot "$main" editor

# A second view, dragged out on the canvas in the Create Viewport mode (V,
# given while the canvas has the focus: the tree would take it as a search).
click_at "$main" 20 560
xdotool key v
sleep 0.3
drag "$main" 250 60 455 250
shoot "$main" views

# The viewport manager (Ctrl-V) lists the views with their rectangles.
xdotool key --window "$main" ctrl+v
dialog=$(window_named "Viewport Manager")
shoot "$dialog" viewport-manager
xdotool key --window "$dialog" Escape

# A drag and drop in the tree: the sample scene and the glider beside it in
# one group (osgconv groups the files it is given); the glider's first
# geometry, dragged onto the cow's geode, now sits there. The first click
# selects the row; the press that starts the drag waits out the toolkit's
# double-click time.
glider=$(dirname "$scene")/glider.osg
if [ -r "$glider" ]; then
  kill "$editor"
  wait "$editor" 2>/dev/null || true
  osgconv "$scene" "$glider" "$home/pair.osgt" >/dev/null
  OSG_FILE_PATH=$(dirname "$scene") HOME=$home "$top/build/app/scene-graph-editor" "$home/pair.osgt" &
  editor=$!
  pair=$(window_named "pair.osgt")
  click_at "$pair" 600 187
  sleep 0.5
  xdotool mousemove --window "$pair" 600 187 mousedown 1
  for y in 180 170 160 150 140 132 130; do
    xdotool mousemove --window "$pair" 602 "$y"
    sleep 0.1
  done
  xdotool mouseup 1
  shoot "$pair" drag-and-drop
fi

#!/usr/bin/env bash
# Builds the editor (installing what is missing) and starts it; arguments go
# to the editor, for instance a scene file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target scene-graph-editor -j "$(nproc)"
exec "$top/build/app/scene-graph-editor" "$@"

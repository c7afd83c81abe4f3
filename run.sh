#!/usr/bin/env bash
# ./run.sh PROGRAM: sets up, builds into build/ and starts the lesson PROGRAM in a window.
set -euo pipefail
cd "$(dirname "$0")"
programs=(boskel trevan helmik lundar gasten nirdel sovant)
name=$(echo "${1:-}" | tr '[:upper:]' '[:lower:]')
scripts/setup.sh build
built=()
for p in "${programs[@]}"; do [ -x "build/bin/$p" ] && built+=("$p"); done
if [ -z "$name" ] || [ ! -x "build/bin/$name" ]; then
  [ -n "$name" ] && echo "There is no program '$1' yet."
  if ((${#built[@]})); then
    echo "Usage: ./run.sh PROGRAM, where PROGRAM is one of: ${built[*]}"
  else
    echo "No lesson program is built yet; the machine layer and its tests are (./test.sh)."
  fi
  exit 2
fi
exec "build/bin/$name"

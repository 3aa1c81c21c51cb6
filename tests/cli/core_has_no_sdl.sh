#!/usr/bin/env bash
# The core never includes SDL: only the window host under src/platform/sdl may.
set -u
cd "$(dirname "$0")/../.."
hits=$(grep -rln --include='*.cpp' --include='*.h' -E '#include\s*[<"]SDL' src tests bench fuzz \
  | grep -v '^src/platform/sdl/')
if [ -n "$hits" ]; then
  echo "SDL included outside the window host:"
  echo "$hits"
  exit 1
fi

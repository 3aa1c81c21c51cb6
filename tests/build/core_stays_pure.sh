#!/usr/bin/env bash
# The core never includes SDL (only the window host under src/hosts/sdl, and its tests
# under tests/window, may), and it reads no files, no environment and no clock of its own,
# and writes to no stream of the process: those come through the host.
set -u
cd "$(dirname "$0")/../.."
status=0
sdl=$(grep -rln --include='*.cpp' --include='*.h' -E '#include\s*[<"]SDL' src tests bench fuzz \
  | grep -v -E '^(src/hosts/sdl|tests/window)/')
if [ -n "$sdl" ]; then
  echo "SDL included outside the window host:"; echo "$sdl"; status=1
fi
core=$(grep -rn --include='*.cpp' --include='*.h' \
  -E '\bgetenv\b|\bfopen\b|std::ifstream|std::ofstream|std::chrono|<ctime>|\blocaltime|#include\s*<(chrono|fstream|iostream|ctime|filesystem|thread)>|#include\s*"hosts/' \
  src | grep -v -E '^src/hosts/')
if [ -n "$core" ]; then
  echo "The core reaches for files, the environment, the clock or a host itself:"; echo "$core"; status=1
fi
exit $status

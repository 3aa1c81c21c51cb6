#!/usr/bin/env bash
# The Debian package that `make deb` builds (CPack, from this build) passes lintian with
# neither errors nor warnings: compressed man pages, a copyright file, a changelog, an
# extended description, a maintainer address lintian accepts.
set -euo pipefail
build="$(cd "$(dirname "$1")/../../.." && pwd)"
for tool in cpack lintian dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 0
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  echo "FAIL cpack:"
  cat "$work/cpack.log"
  exit 1
fi
package=$(find "$work" -maxdepth 1 -name '*.deb' | head -1)
if [[ -z "$package" ]]; then
  echo "FAIL cpack made no .deb:"
  cat "$work/cpack.log"
  exit 1
fi
status=0
lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
if [[ $status -ne 0 ]]; then
  echo "FAIL lintian found errors or warnings in $(basename "$package") (status $status)"
  exit 1
fi
echo "OK lintian: no errors or warnings in $(basename "$package")"

#!/usr/bin/env bash
# What `make test` says when it skips the browser tests: the reason, CI not being true, and
# their tools only when they are missing, whichever of them is missing.
set -u
note=scripts/browser-tests-skipped
lead="Browser tests skipped: CI is not true; run 'make test-web' or 'CI=true make test'"
failed=0
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT

expect() {  # expect "TOOLS ON THE PATH" "LINE"
  rm -f "$tools"/*
  for tool in $1; do
    printf '#!/bin/sh\n' >"$tools/$tool"
    chmod +x "$tools/$tool"
  done
  local got
  got=$(env -u CHROMIUM PATH="$tools" /bin/bash "$note")
  if [[ "$got" != "$2" ]]; then
    echo "FAIL with \"$1\" on the path: got \"$got\", expected \"$2\""
    failed=1
  fi
}

expect "emcc chromium" "$lead."
expect "emcc" "$lead, which install Chromium, missing here."
expect "chromium" "$lead, which install emscripten, missing here."
expect "" "$lead, which install emscripten and Chromium, missing here."
# The Makefile gives this note where it skips them.
if ! grep -q "^	@$note\$" Makefile; then
  echo "FAIL the Makefile's test target does not give $note"
  failed=1
fi
exit $failed

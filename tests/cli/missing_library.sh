#!/usr/bin/env bash
# A library the programs need that is not there stops the configure `make install` runs (the
# release preset) with one error naming it and the Debian package that brings it; SDL2's
# also names the way to build the runner alone, which works. Run from the source folder.
set -u
if ! command -v cmake >/dev/null; then
  echo "SKIP: cmake is not installed"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# configure NAME [CMAKE ARGUMENTS...]: the release preset into a scratch folder of its own.
configure() {
  local name=$1
  shift
  cmake --preset release -B "$work/$name" "$@" >"$work/$name.log" 2>&1
}

# refused LIBRARY PACKAGE [MORE TEXT]: configuring without LIBRARY fails with one error that
# names LIBRARY, PACKAGE and MORE TEXT.
refused() {
  local library=$1 package=$2 more=${3:-}
  if configure "no-$library" "-DCMAKE_DISABLE_FIND_PACKAGE_$library=ON"; then
    echo "FAIL the configure went on without $library"
    failed=1
    return
  fi
  local log="$work/no-$library.log" errors
  errors=$(grep -c '^CMake Error' "$log")
  # The message, its lines joined as CMake wraps them.
  local message
  message=$(sed -n '/^CMake Error/,/^Call Stack/p' "$log" | sed 's/^ *//' | tr '\n' ' ')
  if [[ $errors -ne 1 ]]; then
    echo "FAIL without $library: $errors errors, not one:"
    cat "$log"
    failed=1
  fi
  for text in "$library not found" "install $package" "$more"; do
    if [[ "$message" != *"$text"* ]]; then
      echo "FAIL without $library the message does not say \"$text\":"
      cat "$log"
      failed=1
    fi
  done
}

refused SDL2 libsdl2-dev "-DZNQ_WINDOW=OFF builds the headless runner alone"
refused PNG libpng-dev

if ! configure runner-alone -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DZNQ_WINDOW=OFF; then
  echo "FAIL -DZNQ_WINDOW=OFF without SDL2 does not configure:"
  cat "$work/runner-alone.log"
  failed=1
fi

[[ $failed -eq 0 ]] && echo "OK a missing SDL2 or libpng is one message naming its package"
exit $failed

#!/usr/bin/env bash
# Runs passes_file_reference.py with the system's Python and numpy, or says why it cannot.
set -u
python=/usr/bin/python3
if [[ ! -x "$python" ]]; then
  echo "SKIP: $python is not installed"
  exit 0
fi
if ! "$python" -c 'import numpy' 2>/dev/null; then
  echo "SKIP: numpy is not installed for $python"
  exit 0
fi
if ! "$python" -c 'import zoneinfo; zoneinfo.ZoneInfo("Europe/London")' 2>/dev/null; then
  echo "SKIP: no time-zone data for $python (tzdata)"
  exit 0
fi
exec "$python" "$(dirname "$0")/passes_file_reference.py" "$1"

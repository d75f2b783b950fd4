#!/usr/bin/env bash
# The engine is numbers and their text forms: it includes nothing of the sheet, the windows or the
# program, and of the configuration only the settings record its parsers read their separators from.
set -euo pipefail
cd "$1"
wrong=$(grep -n -E '#include "(sheet|windows|app|panel|config)/' engine/*.h engine/*.cpp |
  grep -v -F '#include "config/core/settings.h"' || true)
if [ -n "$wrong" ]; then
  echo "the engine includes layers above it:"
  echo "$wrong"
  exit 1
fi
echo "the engine includes only itself, the settings record and the standard library"

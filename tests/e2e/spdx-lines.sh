#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in an SPDX line near its top: the C++
# sources and headers, the CMake files, the scripts and the manual pages (the fixtures under
# tests/data and the fuzz corpus are data, and some come under licences of their own).
# Usage: spdx-lines.sh SOURCE-TREE
set -euo pipefail
cd "${1:?the source tree}"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: not a git checkout"
  exit 77
fi
missing=0
while IFS= read -r file; do
  case "$file" in
    tests/data/* | fuzz/corpus/*) continue ;;
    *.cpp | *.h | *.cmake | *CMakeLists.txt | *.sh | *.py | *.1 | .ci/* | debian/rules | cmake/Layers.txt) ;;
    *) continue ;;
  esac
  [ -f "$file" ] || continue
  if ! head -3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no SPDX line at the top of $file"
    missing=$((missing + 1))
  fi
done < <(git ls-files)
[ "$missing" -eq 0 ] || { echo "FAIL: $missing files without their SPDX line"; exit 1; }
echo "PASS: every source file carries its SPDX line"

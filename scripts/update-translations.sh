#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/tolvek_en.ts up to date with the window's texts in the sources, with the
# lupdate options the build's check uses: a new text comes in marked unfinished, a text gone from
# the sources goes. Then runs the check, which names every text still without a translation.
# Translate them (linguist translations/tolvek_en.ts, or in the file itself) and commit the file:
# the build fails until none is left. TOLVEK_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVEK_BUILD_DIR:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target update_translations
cmake --build "$build" --target tolvek_ui_translations_check

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hostile pictures' window cases (tests/ui/BoundedPicturesTest.cpp) on an X server, Xvfb,
# instead of offscreen: each window in a process of its own under a memory limit, painting within
# a second, its event loop never held long. Exit 77 (skipped) where Xvfb is missing.
# Usage: hostile-pictures.sh UI-TESTS
set -euo pipefail
tests=$(realpath "${1:?the window tests program}")
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
exec "$(dirname "$0")/own-xvfb.sh" 1024x768x24 env QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='HostilePictures/*'

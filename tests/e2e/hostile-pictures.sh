#!/usr/bin/env bash
# The hostile pictures' window cases (tests/ui/BoundedPicturesTest.cpp) on an X server, Xvfb,
# instead of offscreen: each window in a process of its own under a memory limit, painting within
# a second, its event loop never held long. Exit 77 (skipped) where Xvfb is missing.
# Usage: hostile-pictures.sh UI-TESTS
set -euo pipefail
tests=$(realpath "${1:?the window tests program}")
for tool in xvfb-run Xvfb xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian packages xvfb, xauth)"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='HostilePictures/*'

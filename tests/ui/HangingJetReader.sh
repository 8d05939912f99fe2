#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for tolvek-jet-reader beside the slow-read tests: notes its process beside the
# catalogue it is asked to read, then never answers, as a helper hung on a damaged file or a
# network share that went away does.
echo $$ >> "$1.readers"
exec sleep 120

# SPDX-License-Identifier: GPL-3.0-or-later
# Fails with the links against the layer table (cmake/Layers.txt) that tolvek_check_layers() wrote down.
file(READ "${FINDINGS}" findings)
if(NOT findings STREQUAL "")
  message(FATAL_ERROR "links against the layer table (cmake/Layers.txt):\n${findings}")
endif()

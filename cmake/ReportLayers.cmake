# Fails with the links against the dependency direction that tolvek_check_layers() wrote down.
file(READ "${FINDINGS}" findings)
if(NOT findings STREQUAL "")
  message(FATAL_ERROR "links against the dependency direction (cmake/TolvekLayers.cmake):\n${findings}")
endif()

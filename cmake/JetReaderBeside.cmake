# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue runs its Jet helper, tolvek-jet-reader, only from the running program's own folder
# or from the installed helpers' folder. So that the programs of the build tree (the editor, the
# tools, the tests, the benchmarks) find it, a copy goes beside every program that links the
# catalogue, kept up to date with the helper. Call once, after every target has been defined.

include("${CMAKE_CURRENT_LIST_DIR}/TolvekTargetGraph.cmake")

function(tolvek_put_jet_reader_beside_its_users)
  _tolvek_targets_below("${PROJECT_SOURCE_DIR}" targets)
  set(folders "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # A test program with a stand-in helper of its own beside it says so.
    get_target_property(stand_in ${target} TOLVEK_JET_READER_STAND_IN)
    if(NOT type STREQUAL "EXECUTABLE" OR target STREQUAL "tolvek-jet-reader" OR stand_in)
      continue()
    endif()
    _tolvek_first_link_matching(${target} "^tolvek_catalogue$" reads_catalogues)
    if(NOT reads_catalogues)
      continue()
    endif()
    get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
      get_target_property(folder ${target} BINARY_DIR)
    endif()
    if(NOT folder IN_LIST folders)
      list(APPEND folders "${folder}")
      string(MAKE_C_IDENTIFIER "${folder}" id)
      add_custom_command(OUTPUT "${folder}/tolvek-jet-reader"
        COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:tolvek-jet-reader>" "${folder}/tolvek-jet-reader"
        DEPENDS tolvek-jet-reader
        COMMENT "Putting tolvek-jet-reader beside the programs of ${folder}"
        VERBATIM)
      add_custom_target("tolvek_jet_reader_in_${id}" DEPENDS "${folder}/tolvek-jet-reader")
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" id)
    add_dependencies(${target} "tolvek_jet_reader_in_${id}")
  endforeach()
endfunction()

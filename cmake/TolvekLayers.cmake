# The dependency direction of our libraries: ini -> picture -> model -> catalogue, rules -> ui,
# tools. ini, picture and catalogue link nothing of ours, and ini no Qt either, so that a program
# using only IniFile links tolvek_ini alone. tolvek_check_layers(), called once every target
# exists, writes down every link against the direction; the test Layers.* fails on one.

# What each library of ours may link of ours; a library not listed here is not checked.
set(TOLVEK_LAYER_tolvek_ini "")
set(TOLVEK_LAYER_tolvek_picture "")
set(TOLVEK_LAYER_tolvek_jet_engine "")
set(TOLVEK_LAYER_tolvek_catalogue tolvek_jet_engine)
set(TOLVEK_LAYER_tolvek_model tolvek_ini tolvek_picture)
set(TOLVEK_LAYER_tolvek_rules tolvek_model tolvek_ini tolvek_picture)
set(TOLVEK_LAYER_tolvek_ui tolvek_ini tolvek_picture tolvek_model tolvek_catalogue tolvek_jet_engine tolvek_rules
    tolvek_sheet)
set(TOLVEK_LAYER_tolvek_test_base "")
set(TOLVEK_LAYER_tolvek_ini_tests tolvek_ini tolvek_test_base)
# The ones that may not link Qt.
set(TOLVEK_WITHOUT_QT tolvek_ini tolvek_jet_engine tolvek_test_base tolvek_ini_tests)

function(tolvek_check_layers)
  set(findings "")
  get_cmake_property(variables VARIABLES)
  foreach(variable IN LISTS variables)
    if(NOT variable MATCHES "^TOLVEK_LAYER_(.+)$")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^tolvek_" AND NOT link IN_LIST ${variable})
        list(APPEND findings "${target} links ${link}")
      elseif(link MATCHES "^Qt6?::" AND target IN_LIST TOLVEK_WITHOUT_QT)
        list(APPEND findings "${target} links ${link}")
      endif()
    endforeach()
  endforeach()
  list(JOIN findings "\n" text)
  file(WRITE "${CMAKE_BINARY_DIR}/layer-findings.txt" "${text}")
  add_test(NAME Layers.EveryLibraryLinksOnlyTheLibrariesBelowIt
    COMMAND "${CMAKE_COMMAND}" -DFINDINGS=${CMAKE_BINARY_DIR}/layer-findings.txt
            -P "${PROJECT_SOURCE_DIR}/cmake/ReportLayers.cmake")
endfunction()

# SPDX-License-Identifier: GPL-3.0-or-later
option(TOLVEK_WERROR "Make the warnings on our own code errors (on in CI)" OFF)

# Our own code compiles with every warning on; third-party headers come in as system headers.
function(tolvek_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
  if(TOLVEK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 gives a known false -Wrestrict inside std::string at -O3; it stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

if(TOLVEK_SANITIZE)
  add_compile_options(-fsanitize=${TOLVEK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${TOLVEK_SANITIZE})
endif()

# A GoogleTest program of one layer, registered test by test with CTest.
function(tolvek_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tolvek_strict(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TOLVEK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

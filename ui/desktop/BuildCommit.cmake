# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ file that defines the program's version and the commit it is built from,
# and touches it only when its text changes, so that a build without changes rebuilds nothing.
# Run as: cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... [-DCOMMIT=...] -P BuildCommit.cmake
# The commit: COMMIT when given; else `git describe --always --dirty` when SOURCE_DIR is the top
# of a git work tree (not a folder inside another project's tree); else the first line of
# SOURCE_DIR/.commit, which a source tarball may carry; else empty.
set(commit "${COMMIT}")
if(commit STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND "${GIT_EXECUTABLE}" --no-optional-locks -C "${SOURCE_DIR}" describe --always --dirty
        OUTPUT_VARIABLE commit RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT status EQUAL 0)
        set(commit "")
      endif()
    endif()
  endif()
endif()
if(commit STREQUAL "" AND EXISTS "${SOURCE_DIR}/.commit")
  file(STRINGS "${SOURCE_DIR}/.commit" commit LIMIT_COUNT 1)
endif()
# Only the characters of a commit name reach the C++ string.
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" commit "${commit}")
string(REGEX REPLACE "[^0-9.]" "" version "${VERSION}")

set(text "// Written by the build from BuildCommit.cmake.
#include \"ui/desktop/BuildCommit.h\"

namespace tolvek {

const char kProgramVersion[] = \"${version}\";
const char kBuildCommit[] = \"${commit}\";

}  // namespace tolvek
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()

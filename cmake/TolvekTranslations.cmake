# SPDX-License-Identifier: GPL-3.0-or-later
# The window's texts in other languages: Qt Linguist's translation files (.ts) under
# translations/, Russian being the language of the sources. lupdate reads the texts out of the
# sources, lrelease builds each file into the program as a resource (":/i18n/NAME.qm"), and the
# build fails when a file is not up to date with the sources or has a text without a finished
# translation. Locations stay out of the files, so that moving code leaves them as they are.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# The options of every lupdate run on our files: the update a developer makes and the check.
set(TOLVEK_LUPDATE_OPTIONS -locations none -no-obsolete -source-language ru -target-language en)

# Translates the texts of the sources (.cpp and .h) of the folders (from the top of the tree) for
# the target, with the .ts file ts_file. Adds the target update_translations, which brings the
# file up to date, and TARGET_translations_check, built with everything, which checks it.
function(tolvek_add_translations target ts_file)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp"
         "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${folder_sources})
  endforeach()
  list(SORT sources)
  qt_add_translations(${target}
    TS_FILES "${ts_file}"
    SOURCES ${sources}
    INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}"
    LUPDATE_OPTIONS ${TOLVEK_LUPDATE_OPTIONS})

  # The check runs lupdate as the update does, on a copy: the command, one argument a line.
  set(command_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_lupdate_command.txt")
  list(JOIN TOLVEK_LUPDATE_OPTIONS "\n" options)
  list(JOIN sources "\n" source_lines)
  file(GENERATE OUTPUT "${command_file}"
       CONTENT "$<TARGET_FILE:Qt6::lupdate>\n${options}\n-I${PROJECT_SOURCE_DIR}\n${source_lines}\n")
  set(TOLVEK_LUPDATE_COMMAND_FILE "${command_file}" CACHE INTERNAL "How the translation check runs lupdate")

  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_translations_checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND tolvek-translations-check "${ts_file}" "${command_file}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS tolvek-translations-check "${ts_file}" "${command_file}" ${sources}
    COMMENT "Checking the translation ${ts_file} against the sources"
    VERBATIM)
  add_custom_target(${target}_translations_check ALL DEPENDS "${stamp}")
endfunction()

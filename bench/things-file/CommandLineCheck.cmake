# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tolvek_make_things_file as a user would, in a fresh folder, and fails unless it refuses
# what it does not know without writing any file and prints its usage for --help.
#   cmake -D PROGRAM=<tolvek_make_things_file> -D FOLDER=<scratch folder> -P CommandLineCheck.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")

function(expect_run expectedCode expectedOut)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expectedCode}")
    message(FATAL_ERROR "${ARGN}: exit ${code}, not ${expectedCode}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expectedOut}")
    message(FATAL_ERROR "${ARGN}: no \"${expectedOut}\" in\n${out}${err}")
  endif()
endfunction()

expect_run(0 "^Usage: .* \\[--\\] FILE \\[THINGS\\] \\[SEED\\]\n" --help)
expect_run(0 "^Usage: " -h)
expect_run(2 "unknown option --hlep\nUsage: " --hlep)
expect_run(2 "unknown option -x" things.prt -x)
expect_run(2 "10k is not a whole number" things.prt 10k)
expect_run(2 "-5 is not a whole number" things.prt -- -5)
expect_run(2 "^Usage: ")
expect_run(2 "^Usage: " a.prt 1 2 3)
file(GLOB left "${FOLDER}/*" "${FOLDER}/.*")
if(left)
  message(FATAL_ERROR "files written: ${left}")
endif()

expect_run(0 "^2 things, [0-9]+ bytes\n$" -- -a.prt 2 7)
if(NOT EXISTS "${FOLDER}/-a.prt")
  message(FATAL_ERROR "-- -a.prt wrote no file -a.prt")
endif()
file(REMOVE_RECURSE "${FOLDER}")

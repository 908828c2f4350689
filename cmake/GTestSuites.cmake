# Run after a test binary is built (cmake -P): lists its GoogleTest cases and writes the CTest
# file that registers them, one test per suite, so a suite's cases share one process and its
# start (the sanitizers, the GL drivers, a suite's shared set-up). A case named in ALONE
# ("Suite.Case", "Suite.*" for every case of a suite, "*" for every case) keeps a process of
# its own.
#
# Variables: EXECUTABLE, WORKING_DIR, CTEST_FILE, LABELS, COST (the estimated seconds of one
# case, so that ctest starts the long tests first), SECONDS ("Suite=seconds" for the suites
# whose cases take longer) and ALONE, both comma-separated, and ENVIRONMENT ("NAME=value"
# entries separated by '|', set for every test).

cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ALONE "${ALONE}")
string(REPLACE "," ";" SECONDS "${SECONDS}")
string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                TIMEOUT 120
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# "Suite." lines, each followed by its "  Case" lines; "  # GetParam() = ..." comments go.
string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(line MATCHES "^  (.+)$")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(DEFAULT_COST ${COST})
set(script "")
# A process that hangs fails at its time instead of holding the run to CI's limit.
macro(pm_add_test name filter count)
  math(EXPR cost "${COST} * ${count}")
  string(APPEND script
         "add_test([=[${name}]=] [=[${EXECUTABLE}]=] [=[--gtest_filter=${filter}]=])\n"
         "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIR}]=] "
         "LABELS [=[${LABELS}]=] COST ${cost} TIMEOUT 900 ENVIRONMENT [=[${ENVIRONMENT}]=])\n")
endmacro()

foreach(suite IN LISTS suites)
  set(COST ${DEFAULT_COST})
  foreach(estimate IN LISTS SECONDS)
    if(estimate MATCHES "^${suite}=([0-9]+)$")
      set(COST ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(shared "")
  foreach(case IN LISTS cases_${suite})
    # A parameterised case "Name/3" is alone when "Suite.Name" is.
    string(REGEX REPLACE "/.*" "" base "${case}")
    if("*" IN_LIST ALONE OR "${suite}.*" IN_LIST ALONE OR "${suite}.${base}" IN_LIST ALONE)
      pm_add_test("${suite}.${case}" "${suite}.${case}" 1)
    else()
      list(APPEND shared "${case}")
    endif()
  endforeach()
  list(LENGTH shared count)
  if(count GREATER 0)
    # The cases left, by name: a suite with a case alone must not run that case twice.
    list(TRANSFORM shared PREPEND "${suite}.")
    list(JOIN shared ":" filter)
    list(LENGTH cases_${suite} all)
    if(count EQUAL all)
      set(filter "${suite}.*")
    endif()
    pm_add_test("${suite}" "${filter}" ${count})
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")

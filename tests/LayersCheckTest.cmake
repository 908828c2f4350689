# usage: cmake -DCHECK=<scripts/layers.cmake> -DWORK=<empty folder> -P tests/LayersCheckTest.cmake
# The layer check on small trees made here: a sound tree passes, and an include running up or
# two classes including each other fail it, each for its own reason.
cmake_minimum_required(VERSION 3.20)

# Writes a tree of the given "<file>=<include>" pairs ("-" for none) and runs the check on it.
function(check_tree name expect_rc expect_text)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 file)
    list(GET parts 1 target)
    set(text "#pragma once\n")
    if(NOT target STREQUAL "-")
      string(APPEND text "#include \"${target}\"\n")
    endif()
    file(APPEND ${root}/${file} "${text}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if((rc EQUAL 0) EQUAL (expect_rc EQUAL 0) AND out MATCHES "${expect_text}")
    message(STATUS "${name}: as expected")
  else()
    message(SEND_ERROR "${name}: exit ${rc}, wanted ${expect_rc} with \"${expect_text}\":\n${out}")
  endif()
endfunction()

check_tree(sound 0 "No unknown circle and no include running up"
           "platform/Base.h=-" "framework/core/A.h=platform/Base.h"
           "framework/core/B.h=framework/core/A.h")
check_tree(up 1 "platform/Up.h includes framework/core/A.h of framework/core, above platform"
           "platform/Base.h=-" "platform/Up.h=framework/core/A.h" "framework/core/A.h=-")
check_tree(circle 1 "circle the table does not know: framework/core/A framework/core/B"
           "platform/Base.h=-" "framework/core/A.h=framework/core/B.h"
           "framework/core/B.h=framework/core/A.h")

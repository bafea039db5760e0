# Registers a GoogleTest program's tests with CTest in groups: the tests of
# one test suite (fixture) run in one process, at most GROUP_SIZE of them.
#
# Under the sanitizers, starting a test program (the toolkit, GStreamer and
# Mesa loaded, the leak check at exit) costs half a CPU-second: one process
# per test spent more of the suite's time starting programs than testing.
# Grouping by suite keeps a failing group small and named after what it
# tests; a group's output names each failing test as GoogleTest prints it.
#
#   morfello_add_test_groups(<target> LABEL <label> [FILTER <gtest filter>]
#       [GROUP_SIZE <n>] [COST <n>] [RUN_SERIAL <bool>] [TIMEOUT <seconds per test>])
#
# The tests are listed when CTest starts (the programs need the test display
# to start at all), again only when the program is newer than the last list.
# A group is named "<suite>" or, when the suite is split, "<suite>#<k>";
# scripts/test-one.sh also takes a single test's full name.
set(MORFELLO_TEST_GROUPS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/add_test_groups.cmake")

function(morfello_add_test_groups target)
  cmake_parse_arguments(ARG "" "LABEL;FILTER;GROUP_SIZE;COST;RUN_SERIAL;TIMEOUT" "" ${ARGN})
  if(NOT ARG_FILTER)
    set(ARG_FILTER "*")
  endif()
  if(NOT ARG_GROUP_SIZE)
    set(ARG_GROUP_SIZE 12)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 1)
  endif()
  if(NOT ARG_RUN_SERIAL)
    set(ARG_RUN_SERIAL FALSE)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
  string(MD5 key "${target}${ARG_FILTER}")
  string(SUBSTRING "${key}" 0 8 key)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_${key}")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(GROUPS_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(GROUPS_EMULATOR [==[${emulator}]==])
set(GROUPS_WORKING_DIR [==[${CMAKE_BINARY_DIR}]==])
set(GROUPS_FILTER [==[${ARG_FILTER}]==])
set(GROUPS_SIZE ${ARG_GROUP_SIZE})
set(GROUPS_LABEL ${ARG_LABEL})
set(GROUPS_COST ${ARG_COST})
set(GROUPS_RUN_SERIAL ${ARG_RUN_SERIAL})
set(GROUPS_TIMEOUT ${ARG_TIMEOUT})
set(GROUPS_LIST_FILE [==[${base}_list.txt]==])
include([==[${MORFELLO_TEST_GROUPS_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

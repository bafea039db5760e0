# Run by CTest when it starts (through a directory's TEST_INCLUDE_FILES, see
# test_groups.cmake): lists a test program's tests and adds one CTest test
# per group of them. Takes the GROUPS_* variables set before it.
if(NOT EXISTS "${GROUPS_PROGRAM}")
  get_filename_component(name "${GROUPS_PROGRAM}" NAME)
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
  return()
endif()

# The list is made again only when the program changed since.
if(NOT EXISTS "${GROUPS_LIST_FILE}" OR "${GROUPS_PROGRAM}" IS_NEWER_THAN "${GROUPS_LIST_FILE}")
  execute_process(
    COMMAND ${GROUPS_EMULATOR} "${GROUPS_PROGRAM}" --gtest_list_tests "--gtest_filter=${GROUPS_FILTER}"
    WORKING_DIRECTORY "${GROUPS_WORKING_DIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    # A program that cannot even list its tests fails as one test, with why.
    get_filename_component(name "${GROUPS_PROGRAM}" NAME)
    string(REPLACE "\n" " " errors "${errors}")
    add_test(${name}_CANNOT_LIST_ITS_TESTS "${CMAKE_COMMAND}" -E echo "${errors}")
    set_tests_properties(${name}_CANNOT_LIST_ITS_TESTS PROPERTIES WILL_FAIL TRUE LABELS "${GROUPS_LABEL}")
    return()
  endif()
  file(WRITE "${GROUPS_LIST_FILE}" "${listing}")
endif()
file(STRINGS "${GROUPS_LIST_FILE}" lines)

# GoogleTest lists a suite as "Suite." (a parameterised one "Prefix/Suite.")
# and then its tests indented by two spaces, each maybe followed by a comment
# on its parameter ("  Name/0  # GetParam() = ..."). Names hold no spaces.
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" suite_key)
    list(APPEND suites "${suite}")
    set(tests_${suite_key})
  elseif(line MATCHES "^  ([^ ]+)")
    list(APPEND tests_${suite_key} "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" suite_key)
  list(LENGTH tests_${suite_key} count)
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR groups "(${count} + ${GROUPS_SIZE} - 1) / ${GROUPS_SIZE}")
  # Groups of equal size, as near as can be.
  math(EXPR size "(${count} + ${groups} - 1) / ${groups}")
  set(index 0)
  set(group 1)
  while(index LESS count)
    list(SUBLIST tests_${suite_key} ${index} ${size} members)
    list(LENGTH members taken)
    list(JOIN members ":" filter)
    if(groups EQUAL 1)
      set(name "${suite}")
    else()
      set(name "${suite}#${group}")
    endif()
    add_test("${name}" ${GROUPS_EMULATOR} "${GROUPS_PROGRAM}" "--gtest_filter=${filter}")
    math(EXPR timeout "${GROUPS_TIMEOUT} * ${taken}")
    math(EXPR cost "${GROUPS_COST} * ${taken}")
    set_tests_properties("${name}" PROPERTIES
      WORKING_DIRECTORY "${GROUPS_WORKING_DIR}"
      LABELS "${GROUPS_LABEL}"
      TIMEOUT ${timeout}
      COST ${cost}
      RUN_SERIAL ${GROUPS_RUN_SERIAL})
    math(EXPR index "${index} + ${taken}")
    math(EXPR group "${group} + 1")
  endwhile()
endforeach()

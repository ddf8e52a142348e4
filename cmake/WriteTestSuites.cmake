# Run after a test program is linked (cmake -P): lists its GoogleTest suites and writes one ctest
# test per suite. A suite runs in one process: under the sanitizers a process start costs far more
# than most tests, and ctest still shows which suite failed, with the failing test in its output.
#   -D PROGRAM=<test program> -D OUT=<file to write> -D SOURCE_DIR=<project source folder>
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(content "")
set(suite "")
set(count 0)
macro(close_suite)
  if(NOT suite STREQUAL "")
    # Generous time: each test may take a slow machine's minute or two.
    math(EXPR timeout "300 + 120 * ${count}")
    string(APPEND content
      "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[VX_SOURCE_DIR=${SOURCE_DIR}]==]"
      " TIMEOUT ${timeout} COST ${count} LABELS [==[${count} tests]==])\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    close_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
close_suite()
file(WRITE "${OUT}" "${content}")

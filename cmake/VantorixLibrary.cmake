# vx_sources_of(OUT dir...): every .cpp directly inside the folders, found again when files are added.
function(vx_sources_of out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vx_add_library(NAME DIRS dir... [DEPS target...])
# One static library per component; its sources are every .cpp directly inside the listed folders,
# so adding a class means adding its files, not editing a list.
function(vx_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  vx_sources_of(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vx_flags ${ARG_DEPS})
endfunction()

# vx_add_test(NAME DIRS dir... DEPS target...): one GoogleTest executable for a component's tests.
function(vx_add_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  vx_sources_of(sources ${ARG_DIRS})
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  add_executable(${name} ${sources} ${support}/SourceFolder.cpp ${support}/PackedArchive.cpp
    ${support}/SanitizerDefaults.cpp)
  # Run directly, outside ctest, a test program still finds the bundled data of its source folder.
  # The folders are compiled into these two files alone: every other test object stays the same
  # from one checkout to another, and the compiler cache serves it to each.
  set_property(SOURCE ${support}/SourceFolder.cpp TARGET_DIRECTORY ${name}
    PROPERTY COMPILE_DEFINITIONS VX_BUILT_FROM="${PROJECT_SOURCE_DIR}")
  set_property(SOURCE ${support}/PackedArchive.cpp TARGET_DIRECTORY ${name}
    PROPERTY COMPILE_DEFINITIONS VX_PACKED_ARCHIVE_PATH="${PROJECT_BINARY_DIR}/Vantorix.bar")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  # Whole-archive so that classes registering themselves during static initialisation stay linked.
  target_link_libraries(${name} PRIVATE vx_flags GTest::gtest GTest::gtest_main GTest::gmock
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_DEPS}>")
  # One ctest test per suite, listed from the program once it is linked (cmake/WriteTestSuites.cmake).
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D OUT=${suites_file}
      -D SOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/WriteTestSuites.cmake
    BYPRODUCTS ${suites_file} VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE ${include_file}
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vx_add_program(NAME SOURCES file... DEPS target...): a program of ours. Its libraries are linked
# whole-archive like the tests', because persistent classes register their prototypes from static
# objects that nothing else refers to, and a plain static link would drop them.
function(vx_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE vx_flags "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_DEPS}>")
endfunction()

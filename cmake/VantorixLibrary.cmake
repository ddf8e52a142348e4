# vx_sources_of(OUT dir...): every .cpp directly inside the folders, found again when files are added.
function(vx_sources_of out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Precompiled headers: what nearly every file of a target parses again (the standard library, the
# persistence headers, the window) is compiled once per target instead. Each target takes only
# headers of its own layer or below, so no file sees a header its library may not include.
set(VX_PCH_STD <algorithm> <cstdint> <functional> <map> <memory> <string> <string_view> <unordered_map>
  <vector>)
set(VX_PCH_CORE ${VX_PCH_STD} ${PROJECT_SOURCE_DIR}/src/brask/io/ObjectBinder.h
  ${PROJECT_SOURCE_DIR}/src/brask/Trace.h)
set(VX_PCH_UI ${VX_PCH_CORE} ${PROJECT_SOURCE_DIR}/src/ui/Window.h)
set(VX_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# vx_precompile(TARGET LEVEL): LEVEL is STD, CORE or UI (the sets above); C sources are left alone.
function(vx_precompile target level)
  set(headers)
  foreach(header IN LISTS VX_PCH_${level} ARGN)
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# vx_add_library(NAME DIRS dir... [DEPS target...] [PCH level])
# One static library per component; its sources are every .cpp directly inside the listed folders,
# so adding a class means adding its files, not editing a list.
function(vx_add_library name)
  cmake_parse_arguments(ARG "" "PCH" "DIRS;DEPS" ${ARGN})
  vx_sources_of(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vx_flags ${ARG_DEPS})
  if(ARG_PCH)
    vx_precompile(${name} ${ARG_PCH})
  endif()
  # Most of a library file's time goes to the inline code of the headers it shares with its
  # neighbours, as for the tests: in batches that code is generated once per batch.
  if(VX_UNITY_LIBRARIES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VX_UNITY_LIBRARIES_BATCH})
  endif()
endfunction()

# The options every test program's own sources compile with; its shared precompiled headers and
# shared support files (below) are compiled with the same ones.
function(vx_test_compile_options target)
  # Threaded, as SDL's flags make the programs that link the desktop platform: -pthread defines
  # _REENTRANT, and GCC uses no precompiled header made without a macro that is now defined, so a
  # level's programs share one header only if all of them compile so.
  target_compile_options(${target} PRIVATE -pthread)
  if(VX_SANITIZE)
    # The dynamic-type check is most of what the undefined-behaviour sanitizer adds to a test's
    # compile time (a fifth of the whole), and a test's own calls are not what it guards: the
    # libraries under test keep it, and every other check stays on in the tests as well.
    target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
  endif()
  if(VX_UNITY_TESTS)
    # A test file's fixture in its anonymous namespace with its tests outside it is sound: the
    # file is still compiled once. Only its inclusion into the batch makes the warning take it for
    # a header shared between translation units.
    target_compile_options(${target} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
  endif()
endfunction()

# vx_test_precompiled(LEVEL LIBRARY): the precompiled headers (LEVEL's and GoogleTest's) that every
# test program of that level reuses, compiled once instead of once per program (each is a hundred
# megabytes or more of sanitized compiler state, which every file compiled with it reads again).
# Made on the first call for a level; LIBRARY, of that level's layer, brings the include folders
# its headers need.
function(vx_test_precompiled level library)
  set(owner vx_test_pch_${level})
  if(NOT TARGET ${owner})
    set(source ${PROJECT_BINARY_DIR}/tests/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Made by the build: what the precompiled headers are made for.\n")
    add_library(${owner} OBJECT ${source})
    target_include_directories(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${owner} PRIVATE vx_flags GTest::gtest GTest::gmock ${library})
    vx_test_compile_options(${owner})
    vx_precompile(${owner} ${level} ${VX_PCH_TESTS})
  endif()
endfunction()

# What every test program links beyond its tests: where to find the bundled data when run directly,
# where the packed archive is, and the sanitizers' defaults. Compiled once for all of them.
function(vx_test_support_objects)
  if(TARGET vx_test_support)
    return()
  endif()
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(vx_test_support OBJECT ${support}/SourceFolder.cpp ${support}/PackedArchive.cpp
    ${support}/SanitizerDefaults.cpp)
  # Run directly, outside ctest, a test program still finds the bundled data of its source folder.
  # The folders are compiled into these two files alone, so that moving a folder rebuilds only them.
  set_property(SOURCE ${support}/SourceFolder.cpp TARGET_DIRECTORY vx_test_support
    PROPERTY COMPILE_DEFINITIONS VX_BUILT_FROM="${PROJECT_SOURCE_DIR}")
  set_property(SOURCE ${support}/PackedArchive.cpp TARGET_DIRECTORY vx_test_support
    PROPERTY COMPILE_DEFINITIONS VX_PACKED_ARCHIVE_PATH="${PROJECT_BINARY_DIR}/Vantorix.bar")
  target_include_directories(vx_test_support PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vx_test_support PRIVATE vx_flags)
  vx_test_compile_options(vx_test_support)
endfunction()

# vx_add_test(NAME DIRS dir... DEPS target... [PCH level]): one GoogleTest executable for a
# component's tests; its precompiled headers add GoogleTest's to the level's (CORE by default),
# shared with the other test programs of that level.
function(vx_add_test name)
  cmake_parse_arguments(ARG "" "PCH" "DIRS;DEPS" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH CORE)
  endif()
  vx_sources_of(sources ${ARG_DIRS})
  vx_test_support_objects()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vx_test_support)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  # The level's headers come from the lowest layer that holds them.
  set(pch_library_STD vx_flags)
  set(pch_library_CORE vx_brask)
  set(pch_library_UI vx_ui)
  vx_test_precompiled(${ARG_PCH} ${pch_library_${ARG_PCH}})
  set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM vx_test_pch_${ARG_PCH})
  vx_test_compile_options(${name})
  # At -O0 with the sanitizers most of a test file's time goes to generating the inline code of
  # the headers it shares with its neighbours (the standard library, GoogleTest, the fixtures);
  # in batches that code is generated once per batch. Files keep their own anonymous namespaces
  # honest: two tests in one batch that define the same name fail to compile.
  if(VX_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VX_UNITY_TESTS_BATCH})
  endif()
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

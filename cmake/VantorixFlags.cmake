# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The sloppiness lets files built with the precompiled headers be cached too. Paths stay absolute
  # in the hash: a precompiled header records the absolute paths of the headers it holds, and one
  # served to another checkout would make that checkout include its own headers a second time.
  set(vx_ccache env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${vx_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${vx_ccache})
endif()

add_library(vx_flags INTERFACE)
target_compile_options(vx_flags INTERFACE
  -Wall -Wextra -Wformat=2 -Wformat-security -Wno-format-zero-length
  # The game rules must give the same float results on every machine.
  -ffp-contract=off -fno-fast-math)
if(VX_WERROR)
  target_compile_options(vx_flags INTERFACE -Werror)
endif()
if(VX_SANITIZE)
  target_compile_options(vx_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(vx_flags INTERFACE -fsanitize=address,undefined)
  # Sanitized programs carry hundreds of megabytes of instrumentation data full of addresses: at a
  # fixed address a program is not relocated at every start (every test process), and gold links
  # such programs in two thirds of the time.
  target_link_options(vx_flags INTERFACE -no-pie -fuse-ld=gold)
endif()
if(NOT VX_SANITIZE AND NOT VX_FUZZ)
  # A position-independent program's relative relocations, packed: the loader reads a few
  # kilobytes at every start in place of over a megabyte of them.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VX_LINKER_PACKS_RELOCATIONS)
  if(VX_LINKER_PACKS_RELOCATIONS)
    target_link_options(vx_flags INTERFACE -Wl,-z,pack-relative-relocs)
  endif()
endif()
if(VX_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's main.
  target_compile_options(vx_flags INTERFACE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  target_link_options(vx_flags INTERFACE -fsanitize=address)
endif()

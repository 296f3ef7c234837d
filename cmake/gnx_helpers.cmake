# Unity builds: each target compiles its sources in batches of GNX_UNITY_BATCH
# files, one translation unit per batch, which saves parsing the same headers
# once per file; the netlist library batches within each of its folders. A
# file-local name must then be unique within its folder (or test program).
option(GNX_UNITY_BUILD "Compile the sources in batches (unity build)" ON)
set(GNX_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
if(GNX_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${GNX_UNITY_BATCH})
  # A batched source is an included file to the compiler, which then takes a
  # class of the source with a member of a file-local type for one of a header.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name order.
function(gnx_add_subdirectories dir)
  file(GLOB _subs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT _subs)
  foreach(sub IN LISTS _subs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub}/CMakeLists.txt)
      add_subdirectory(${dir}/${sub})
    endif()
  endforeach()
endfunction()

# A platform stand-in: platform/<name>/ becomes the shared library lib<name>.so.
# Its headers are included as <name/header.h>.
#   gnx_platform_library(NAME <name> [LINKS <targets>...])
# Sources are every .cpp file of the folder.
function(gnx_platform_library)
  cmake_parse_arguments(A "" "NAME" "LINKS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_empty_auto.cpp)
    file(WRITE ${_stub} "// No sources yet.\n")
    set(_srcs ${_stub})
  endif()
  add_library(${A_NAME} SHARED ${_srcs})
  target_include_directories(${A_NAME} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>)
  if(A_LINKS)
    target_link_libraries(${A_NAME} PUBLIC ${A_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY GNX_PLATFORM_LIBS ${A_NAME})
endfunction()

# The netlist library from its subsystem folders: all their .cpp files, each
# folder on the include path, and each folder's own CMakeLists.txt if any.
function(gnx_add_kelt_library name)
  set(_srcs "")
  foreach(dir IN LISTS ARGN)
    file(GLOB _s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND _srcs ${_s})
  endforeach()
  if(NOT _srcs)
    set(_stub ${PROJECT_BINARY_DIR}/gnx_kelt_empty_auto.cpp)
    file(WRITE ${_stub} "// The library has no sources yet.\n")
    set(_srcs ${_stub})
  endif()
  add_library(${name} SHARED ${_srcs})
  gnx_unity_by_folder(${name} ${ARGN})
  foreach(dir IN LISTS ARGN)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${dir}>)
  endforeach()
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
                                            ${Boost_INCLUDE_DIRS} ${GSL_INCLUDE_DIR})
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir})
    endif()
  endforeach()
endfunction()

# One GoogleTest program per tests/<folder>: every .cpp file of the folder but
# those a library of the folder compiles (SHARED, for a file that other
# programs use too and that is compiled once).
#   gnx_test_program(NAME <name> LINKS <targets>... [SHARED <files>...])
function(gnx_test_program)
  cmake_parse_arguments(A "" "NAME" "LINKS;SHARED" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(f IN LISTS A_SHARED)
    list(REMOVE_ITEM _srcs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  add_executable(${A_NAME} ${_srcs})
  target_link_libraries(${A_NAME} PRIVATE gnx_test_support ${A_LINKS} GTest::gtest GTest::gmock)
  # The precompiled header of tests/support; -Winvalid-pch says if it stops matching.
  set_target_properties(${A_NAME} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_precompile_headers(${A_NAME} REUSE_FROM gnx_test_support)
  target_compile_options(${A_NAME} PRIVATE -Winvalid-pch)
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "GNX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# One benchmark program per source file of bench/.
function(gnx_bench_program name src)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARGN})
endfunction()

# A libFuzzer target, only with a compiler that has libFuzzer (clang); its
# corpus is replayed by a test of the same folder in every build.
#   gnx_fuzz_target(NAME <name> SOURCES <files>... LINKS <targets>...)
function(gnx_fuzz_target)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LINKS" ${ARGN})
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles([=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]=] GNX_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT GNX_HAVE_LIBFUZZER)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS})
endfunction()

# The netlist library's batches stay within a folder: the sources of folder F
# go into the unity groups F_0, F_1, ... of GNX_UNITY_BATCH files each (a file
# without a group, such as a generated one, compiles on its own).
function(gnx_unity_by_folder target)
  if(NOT GNX_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(dir IN LISTS ARGN)
    file(GLOB _s ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(SORT _s)
    set(_i 0)
    foreach(src IN LISTS _s)
      math(EXPR _group "${_i} / ${GNX_UNITY_BATCH}")
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${dir}_${_group})
      math(EXPR _i "${_i} + 1")
    endforeach()
  endforeach()
endfunction()

# Workloads of the tests that the benchmarks use too, each compiled once as a
# static library for whichever of tests/ and bench/ this build has:
# gnx_pdb_test_graph (the persistence tests' object graph) and
# gnx_sweep_workload (the seeded netlists of the sweep digest test).
function(gnx_shared_test_libraries)
  if(TARGET gnx_pdb_test_graph)
    return()
  endif()
  set(_dir ${PROJECT_SOURCE_DIR}/tests/persist_layer)
  add_library(gnx_pdb_test_graph STATIC ${_dir}/pdb_test_graph.cpp)
  target_include_directories(gnx_pdb_test_graph PUBLIC ${_dir})
  target_link_libraries(gnx_pdb_test_graph PUBLIC orvo_persist)
  set(_dir ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(gnx_sweep_workload STATIC ${_dir}/gnx_sweep_workload.cpp)
  target_include_directories(gnx_sweep_workload PUBLIC ${_dir})
  target_link_libraries(gnx_sweep_workload PUBLIC db_gnx_kelt)
endfunction()

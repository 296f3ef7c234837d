# cmake -DBUILD_DIR= -DWORK_DIR= -DCALLER_DIR= -DSCRIPTS_DIR= -DCXX_COMPILER=
#       [-DCXX_LAUNCHER=] [-DCXX_FLAGS=] -P install_and_call.cmake
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The program runs from the installed tree, with every internal Tcl script beside it.
run("the installed velmora_gnx --help" ${prefix}/bin/velmora_gnx --help)
file(GLOB scripts RELATIVE ${SCRIPTS_DIR} ${SCRIPTS_DIR}/*.tcl)
foreach(script IN LISTS scripts)
  if(NOT EXISTS ${prefix}/common/tcl/internal/${script})
    message(FATAL_ERROR "the internal Tcl script ${script} is not installed")
  endif()
endforeach()

# The caller uses the build's compiler cache only where the build has one.
set(launcher "")
if(CXX_LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER})
endif()
run("configuring the caller" ${CMAKE_COMMAND} -S ${CALLER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${launcher}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}")
run("building the caller" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run("the caller" ${WORK_DIR}/build/caller)
message(STATUS "${last_output}")

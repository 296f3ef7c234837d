# `cmake --install <build> --prefix <dir>` lays out the same tree as the build:
#   bin/velmora_gnx, common/ (its internal Tcl scripts and help files, see tool/),
#   lib/ (the netlist libraries with the stand-ins they load at run time),
#   include/gnx_kelt/ (the headers a caller includes), and
#   lib/cmake/gnx_kelt/ (find_package(gnx_kelt) with the imported targets
#   gnx_kelt::db_gnx_kelt, gnx_kelt::db_gnx_kelt_generic and the stand-ins).
# Headers follow the library folders (GNX_KELT_FOLDERS), so a header that moves
# between folders or a new folder needs no change here.
#   gnx_install_kelt(FOLDERS <folder>... LIBRARIES <target>...)
function(gnx_install_kelt)
  cmake_parse_arguments(A "" "" "FOLDERS;LIBRARIES" ${ARGN})
  set(_inc include/gnx_kelt)
  get_property(_platform GLOBAL PROPERTY GNX_PLATFORM_LIBS)
  install(TARGETS ${A_LIBRARIES} ${_platform} gnx_tcl EXPORT gnx_kelt_targets
          LIBRARY DESTINATION lib ARCHIVE DESTINATION lib RUNTIME DESTINATION bin
          INCLUDES DESTINATION ${_inc})

  # The library folders' headers and the generated ones are included by bare
  # name; the stand-ins' as <library/header.h>.
  foreach(dir IN LISTS A_FOLDERS)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${_inc}
              FILES_MATCHING PATTERN "*.h" PATTERN "CMakeFiles" EXCLUDE)
    endif()
  endforeach()
  install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/ DESTINATION ${_inc}
          FILES_MATCHING PATTERN "*.h" PATTERN "tool" EXCLUDE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/ DESTINATION ${_inc} FILES_MATCHING PATTERN "*.h")
  get_property(_generated GLOBAL PROPERTY GNX_GENERATED_INCLUDE_DIRS)
  foreach(dir IN LISTS _generated)
    install(DIRECTORY ${dir}/ DESTINATION ${_inc} FILES_MATCHING PATTERN "*.h")
  endforeach()

  install(EXPORT gnx_kelt_targets NAMESPACE gnx_kelt:: DESTINATION lib/cmake/gnx_kelt
          FILE gnx_kelt-targets.cmake)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/gnx_kelt-config.cmake DESTINATION lib/cmake/gnx_kelt)
endfunction()

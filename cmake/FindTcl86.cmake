# Tcl 8.6, its header and library, and nothing of Tk: CMake's FindTCL also
# requires Tk, which nothing here uses, and does not check the version.
#   find_package(Tcl86 8.6 EXACT REQUIRED)
# Sets TCL_INCLUDE_PATH, TCL_LIBRARY and Tcl86_VERSION (from tcl.h), and
# defines the interface target gnx_tcl that the users of Tcl link.
find_path(TCL_INCLUDE_PATH tcl.h PATH_SUFFIXES tcl8.6)
find_library(TCL_LIBRARY NAMES tcl8.6 tcl86)

unset(Tcl86_VERSION)
if(TCL_INCLUDE_PATH AND EXISTS ${TCL_INCLUDE_PATH}/tcl.h)
  file(STRINGS ${TCL_INCLUDE_PATH}/tcl.h _tcl_version REGEX "^#define[ \t]+TCL_VERSION[ \t]+\"")
  string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" Tcl86_VERSION "${_tcl_version}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Tcl86
  REQUIRED_VARS TCL_LIBRARY TCL_INCLUDE_PATH
  VERSION_VAR Tcl86_VERSION
  REASON_FAILURE_MESSAGE "Tcl 8.6 comes from the Debian package tcl8.6-dev (scripts/dev.sh setup installs it).")

if(Tcl86_FOUND AND NOT TARGET gnx_tcl)
  add_library(gnx_tcl INTERFACE)
  target_include_directories(gnx_tcl INTERFACE ${TCL_INCLUDE_PATH})
  target_link_libraries(gnx_tcl INTERFACE ${TCL_LIBRARY})
endif()

# find_package(gnx_kelt): the imported targets of an installed gnx_kelt, with
# the packages whose targets the stand-ins link (Boost's headers, OpenSSL).
include(CMakeFindDependencyMacro)
find_dependency(Boost)
find_dependency(OpenSSL)
include(${CMAKE_CURRENT_LIST_DIR}/gnx_kelt-targets.cmake)

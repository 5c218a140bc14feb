# What a host benchmark takes from the host's own build: the compiler
# settings, the dependencies, the common headers and libraries, and the
# modules it names:
#   include(${CMAKE_CURRENT_SOURCE_DIR}/../host_modules.cmake)
#   morvenna_bench_modules(url folder_access media_access)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
include(${ROOT}/cmake/dependencies.cmake)
add_library(morvenna_common INTERFACE)
target_include_directories(morvenna_common INTERFACE ${ROOT}/src ${ROOT}/config)
target_link_libraries(morvenna_common INTERFACE Threads::Threads)
add_subdirectory(${ROOT}/src/common common)

macro(morvenna_bench_modules)
  foreach(module ${ARGN})
    add_subdirectory(${ROOT}/src/${module} ${module})
  endforeach()
endmacro()

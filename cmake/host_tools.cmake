# Programs the build runs (the skin packer) are built for the build machine in a tree of their
# own, so a Windows build never starts a Windows program and needs no Wine. A native build uses
# its own targets instead.
include(ExternalProject)

set(PLUMO_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools
    CACHE PATH "Build tree of the host tools a cross build runs")
set(PLUMO_HOST_SKINART ${PLUMO_HOST_TOOLS_DIR}/tools/skinart/skinart)

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PLUMO_HOST_TOOLS_DIR}
  # The compiler of the native build, whose warnings the sources are kept clean of.
  CMAKE_ARGS -DPLUMO_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang
             -DCMAKE_CXX_COMPILER=clang++
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target skinart
  INSTALL_COMMAND ""
  # The host tree tracks its own sources; asking it costs one no-op build.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${PLUMO_HOST_SKINART})

# Fails when a file under src/<layer>/ includes "<other>/..." of a layer that it does not see: one above it
# or one beside it (cmake/Layers.cmake). The layers' include roots refuse such an include in the layer's own
# sources, but not in a header that only the layers above include.
#   cmake -DSOURCE_DIR=<repo> -P layers_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Layers.cmake)
set(violations "")
set(files_read 0)
foreach(layer IN LISTS DI3_LAYERS)
  di3_layer_reach(${layer} reach)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    math(EXPR files_read "${files_read} + 1")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" used "${line}")
      if(used IN_LIST DI3_LAYERS AND NOT used IN_LIST reach)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        string(APPEND violations "\n  ${name}: ${line}   (${layer} sees only ${reach})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_read EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}/src for the layers ${DI3_LAYERS}")
endif()
if(violations)
  message(FATAL_ERROR "includes from a layer above or beside:${violations}")
endif()
message(STATUS "${files_read} files include only their own layer and the layers below it")

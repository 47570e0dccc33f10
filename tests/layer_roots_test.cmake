# Compiles probes with each library's include directories: every layer the library's own layer sees
# (cmake/Layers.cmake) is found, every other one, above or beside, is not, and an include of each of those
# fails to compile.
#   cmake -DCOMPILER=<c++> -DSOURCE_DIR=<repo> -DINFO_DIR=<dir> -DWORK_DIR=<dir> -P layer_roots_test.cmake
# INFO_DIR holds <library>.txt per library: its layer on the first line, its include directories after it.

cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Layers.cmake)
file(GLOB infos ${INFO_DIR}/*.txt)
if(NOT infos)
  message(FATAL_ERROR "no library include lists in ${INFO_DIR}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# One header of each layer to look for.
set(layers "")
foreach(layer IN LISTS DI3_LAYERS)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${layer}/*.h)
  if(headers)
    list(SORT headers)
    list(GET headers 0 header_${layer})
    list(APPEND layers ${layer})
  endif()
endforeach()

set(failures "")
set(refused 0)
foreach(info IN LISTS infos)
  get_filename_component(library ${info} NAME_WE)
  file(STRINGS ${info} lines)
  list(POP_FRONT lines layer)
  set(flags "")
  foreach(dir IN LISTS lines)
    list(APPEND flags -I${dir})
  endforeach()
  di3_layer_reach(${layer} reach)

  set(probe "")
  set(unseen "")
  foreach(other IN LISTS layers)
    if(other IN_LIST reach)
      set(expected 1)
    else()
      set(expected 0)
      list(APPEND unseen ${other})
    endif()
    string(APPEND probe "#if __has_include(\"${header_${other}}\") != ${expected}\n"
                        "#error \"${library} (${layer}) finds ${header_${other}}: ${expected} expected\"\n#endif\n")
  endforeach()
  file(WRITE ${WORK_DIR}/${library}_reach.cpp "${probe}")
  execute_process(COMMAND ${COMPILER} -std=c++20 -E ${flags} ${WORK_DIR}/${library}_reach.cpp
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n${err}")
  endif()

  # An include of a layer above or beside does not compile.
  foreach(other IN LISTS unseen)
    set(header ${header_${other}})
    file(WRITE ${WORK_DIR}/${library}_${other}.cpp "#include \"${header}\"\n")
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${WORK_DIR}/${library}_${other}.cpp
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(rc EQUAL 0 OR NOT err MATCHES "${header}: No such file or directory")
      string(APPEND failures "\n  ${library} (${layer}) compiles an include of ${header}: ${err}")
    endif()
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "include roots let a layer reach the wrong layers:${failures}")
endif()
list(LENGTH infos count)
message(STATUS "${count} libraries reach only the layers they see; ${refused} includes from above or beside refused")

# Compiles probes with each library's include directories: every layer at or below the library's own is
# found, every layer above it is not, and an include of the layer just above fails to compile.
#   cmake -DCOMPILER=<c++> -DSOURCE_DIR=<repo> -DLAYERS=platform,core,... -DINFO_DIR=<dir> -DWORK_DIR=<dir>
#         -P layer_roots_test.cmake
# INFO_DIR holds <library>.txt per library: its layer on the first line, its include directories after it.

string(REPLACE "," ";" layers "${LAYERS}")
file(GLOB infos ${INFO_DIR}/*.txt)
if(NOT infos)
  message(FATAL_ERROR "no library include lists in ${INFO_DIR}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# One header of each layer to look for.
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${layer}/*.h)
  list(SORT headers)
  list(GET headers 0 header_${layer})
endforeach()

set(failures "")
foreach(info IN LISTS infos)
  get_filename_component(library ${info} NAME_WE)
  file(STRINGS ${info} lines)
  list(POP_FRONT lines layer)
  set(flags "")
  foreach(dir IN LISTS lines)
    list(APPEND flags -I${dir})
  endforeach()
  list(FIND layers ${layer} rank)

  set(probe "")
  set(above "")
  foreach(other IN LISTS layers)
    list(FIND layers ${other} other_rank)
    if(other_rank GREATER rank)
      set(expected 0)
      if(NOT above)
        set(above ${header_${other}})
      endif()
    else()
      set(expected 1)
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

  if(above)
    file(WRITE ${WORK_DIR}/${library}_upward.cpp "#include \"${above}\"\n")
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${WORK_DIR}/${library}_upward.cpp
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(rc EQUAL 0 OR NOT err MATCHES "${above}: No such file or directory")
      string(APPEND failures "\n  ${library} (${layer}) compiles an include of ${above}: ${err}")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "include roots let a layer reach the wrong layers:${failures}")
endif()
list(LENGTH infos count)
message(STATUS "${count} libraries reach only their own layer and the layers below it")

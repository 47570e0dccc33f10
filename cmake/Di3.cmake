# One way to declare every library and test, so all targets share warnings, defines and include rules.

set(DI3_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(DI3_WERROR)
  list(APPEND DI3_WARNINGS -Werror)
endif()

function(di3_common target)
  target_compile_options(${target} PRIVATE ${DI3_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
  # rcc's later formats store each file's modification time, which differs between two checkouts of the
  # same commit; the first stores none, and the program never asks a resource for its time.
  set_target_properties(${target} PROPERTIES AUTORCC_OPTIONS --format-version=1)
endfunction()

# di3_layer_root(LAYER OUT): the include root of a layer, made in the build tree: a folder holding links to
# src/<layer> and to the folders of the layers it sees (di3_layer_reach in cmake/Layers.cmake), and nothing
# else, so that an include of a layer above or beside it is not found. Includes stay "<layer>/<file>.h" as
# under src/.
function(di3_layer_root layer out)
  di3_layer_reach(${layer} reach)
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  set(allowed "")
  foreach(name IN LISTS reach)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${name})
      list(APPEND allowed ${name})
      if(NOT IS_SYMLINK ${root}/${name})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
      endif()
    endif()
  endforeach()
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST allowed)
      file(REMOVE ${root}/${entry})
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# di3_add_library(NAME SOURCES ... LINKS ...): a layer library whose include root is its layer's
# (di3_layer_root); the layer is the first folder under src/ of the calling CMakeLists.
function(di3_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  di3_layer_root(${layer} root)
  add_library(${name} STATIC ${ARG_SOURCES})
  di3_common(${name})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY DI3_LIBRARIES ${name})
  set_property(TARGET ${name} PROPERTY DI3_LAYER ${layer})
endfunction()

# di3_add_test(NAME SOURCES ... LINKS ...): a GoogleTest binary with the shared Qt-aware main.
function(di3_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  di3_common(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE di3_test_support ${ARG_LINKS})
  # gtest_discover_tests keeps only the first entry of an ENVIRONMENT list, so the environment reaches the
  # test (and its discovery) through a launcher instead.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
               QT_QPA_PLATFORM=offscreen DI3_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}
               LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
               ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

if(DI3_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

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
endfunction()

# di3_add_library(NAME SOURCES ... LINKS ...): a layer library under the include root src/.
function(di3_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  di3_common(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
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

# Every manual page in docs/ (docs/NAME.SECTION), compressed as Debian keeps them: gzip -9n, the best
# compression and neither the file's name nor its time in the header, so that two builds give the same bytes.
find_program(DI3_GZIP gzip REQUIRED)
file(GLOB di3_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.[1-9])
set(di3_compressed_pages "")
foreach(page IN LISTS di3_manual_pages)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(copy ${PROJECT_BINARY_DIR}/man/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
                     COMMAND ${DI3_GZIP} -9nf ${copy}
                     DEPENDS ${page} VERBATIM)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND di3_compressed_pages ${copy}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${di3_compressed_pages})

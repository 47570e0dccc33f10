# The Debian package: `cpack --preset release` after the release build writes build/release/package/*.deb;
# tools/check-package.sh checks it. Beside the programs, what Debian's policy asks of a package: the
# copyright file, the changelog, the AppStream metainfo and the overrides of lintian's false findings.
include(cmake/Changelog.cmake)

# Installing with --strip, as cpack does, strips the programs' symbols; the compilers' .comment section and
# the bare .note section go too, as dh_strip removes them from Debian's own packages.
install(CODE "set(di3_objcopy \"${CMAKE_OBJCOPY}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program di3 di3-cli)
      execute_process(COMMAND "${di3_objcopy}" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/${program}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

set(di3_changelog_gz ${PROJECT_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${di3_changelog_gz}.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${DI3_CHANGELOG} ${di3_changelog_gz}
                   COMMAND ${DI3_GZIP} -9nf ${di3_changelog_gz}
                   DEPENDS ${DI3_CHANGELOG} VERBATIM)
add_custom_target(changelog ALL DEPENDS ${di3_changelog_gz}.gz)
install(FILES ${di3_changelog_gz}.gz ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME di3)

set(DI3_APPSTREAM_ID org.example.di3)
configure_file(${PROJECT_SOURCE_DIR}/resources/di3.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${DI3_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${DI3_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME di3)
set(CPACK_PACKAGE_VENDOR "DI3 vozavidavuv")
set(CPACK_PACKAGE_CONTACT "DI3 vozavidavuv <di3@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinned music collection browser and player with a Slovak interface")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Browse drives and folders, see their music files and playlists, unfold a
playlist into the files it references, play files in the built-in player or
hand them to another program, copy, move, rename and delete files, search a
folder tree for music, and build and edit playlists.

Paths are Windows drive paths mapped onto host folders, so playlists made on
Windows keep working. di3-cli runs the same core without windows.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the libraries' own dependencies do not name them: the window system plug-ins,
# the fonts the pixel layout is measured in, Qt's Slovak translation of its own dialogs, and libmpv, which
# the player opens at the first play.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n, libmpv2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackRepack.cmake)
set(CPACK_DI3_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)

# The Debian package: `cpack --preset release` after the release build writes build/release/package/*.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME di3)
set(CPACK_PACKAGE_VENDOR "DI3 vozavidavuv")
set(CPACK_PACKAGE_CONTACT "DI3 vozavidavuv <di3@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinned music collection browser and player with a Slovak interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Browse drives and folders, see music files and playlists, unfold a playlist into the
files it references, play files in the built-in player or hand them to another
program, copy, move, rename and delete files, search a folder tree for music and
build and edit playlists. Paths are Windows drive paths mapped onto host folders, so
playlists made on Windows keep working. di3-cli runs the same core without windows.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the libraries' own dependencies do not name them: the window system plug-ins,
# the fonts the pixel layout is measured in, Qt's Slovak translation of its own dialogs, and libmpv, which
# the player opens at the first play.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n, libmpv2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
set(CPACK_STRIP_FILES ON)
include(CPack)

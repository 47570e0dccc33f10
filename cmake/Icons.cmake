# PNGs of the program's icon beside its SVG (installed with the program), rendered from the SVG at build time
# for desktops that look up a fixed size (menus, task bars, software centres). rsvg-convert writes no time
# into a PNG.
set(DI3_ICON_SIZES 16 22 24 32 48 64 128 256)
find_program(DI3_RSVG_CONVERT rsvg-convert REQUIRED)
set(di3_icon_svg ${PROJECT_SOURCE_DIR}/resources/di3.svg)
set(di3_icon_pngs "")
foreach(size IN LISTS DI3_ICON_SIZES)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/di3.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                     COMMAND ${DI3_RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${png}
                             ${di3_icon_svg}
                     DEPENDS ${di3_icon_svg} VERBATIM)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND di3_icon_pngs ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${di3_icon_pngs})

# The hicolor icons: the scalable logo and PNGs at every usual size, rendered from it at build
# time (rsvg-convert, Debian's librsvg2-bin).
find_program(VEXIL_RSVG_CONVERT rsvg-convert)
if(NOT VEXIL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian's librsvg2-bin); run scripts/install-deps")
endif()

set(logo ${CMAKE_SOURCE_DIR}/assets/ui/logo.svg)
set(pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${VEXIL_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
                     COMMAND ${VEXIL_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
                             --output ${png} ${logo}
                     DEPENDS ${logo} VERBATIM)
  list(APPEND pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vexil_icons ALL DEPENDS ${pngs})
install(FILES ${logo} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VEXIL_APP_ID}.svg)

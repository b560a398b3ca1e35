# Installation: `make install` (PREFIX=/usr/local by default, DESTDIR honoured) or
# `cmake --install BUILD --prefix PREFIX`; `make uninstall` with the same PREFIX and DESTDIR
# removes it again (cmake/Uninstall.cmake). Everything the installed game needs goes here, in one
# place; the program finds its assets beside itself in PREFIX/share/vexil (engine/app/AssetRoot).
#
#   PREFIX/bin/vexil
#   PREFIX/share/vexil/assets/...                  the game's data
#   PREFIX/share/vexil/config/*.json               deployment and remote settings
#   PREFIX/share/locale/CODE/LC_MESSAGES/vexil.mo  the interface's translations
#   PREFIX/share/applications/APPID.desktop        the desktop entry
#   PREFIX/share/metainfo/APPID.metainfo.xml       what software centres show
#   PREFIX/share/icons/hicolor/{scalable,NxN}/apps/APPID.{svg,png}
#   PREFIX/share/man/man6/vexil.6
#   PREFIX/share/doc/vexil/                        LICENSE, ATTRIBUTION.md, the assets' licences
#   PREFIX/{lib,share}/systemd/user/vexil-remind.{service,timer}  (packaging/systemd)
#
# APPID is VEXIL_APP_ID (CMakeLists.txt).
include(GNUInstallDirs)

set(VEXIL_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/vexil)
set(VEXIL_INSTALL_DOC ${CMAKE_INSTALL_DATADIR}/doc/vexil)

install(TARGETS vexil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${VEXIL_INSTALL_DATA})
install(FILES ${CMAKE_SOURCE_DIR}/config/game.json ${CMAKE_SOURCE_DIR}/config/remote-settings.json
        DESTINATION ${VEXIL_INSTALL_DATA}/config)
# The interface's translations, compiled at build time (cmake/VexilTranslations.cmake).
install(DIRECTORY ${VEXIL_LOCALE_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})

# The licences: the program's own, and the full text of every bundled asset set's.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/assets/ATTRIBUTION.md
        DESTINATION ${VEXIL_INSTALL_DOC})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/licenses DESTINATION ${VEXIL_INSTALL_DOC})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/fonts/ DESTINATION ${VEXIL_INSTALL_DOC}/licenses
        FILES_MATCHING PATTERN "OFL-*.txt")

# The desktop: entry, metainfo, icons, man page.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VEXIL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VEXIL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VEXIL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VEXIL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(${CMAKE_SOURCE_DIR}/packaging/icons/Install.cmake)
configure_file(${CMAKE_SOURCE_DIR}/packaging/vexil.6.in ${CMAKE_BINARY_DIR}/packaging/vexil.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vexil.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Further installed files are added here, one install() or include each.
include(${CMAKE_SOURCE_DIR}/packaging/systemd/Install.cmake)  # the reminders' user timer

# Installation: `make install` (PREFIX=/usr/local by default, DESTDIR honoured) or
# `cmake --install BUILD --prefix PREFIX`. Everything the installed game needs goes here, in one
# place; the program finds its assets beside itself in PREFIX/share/vexil (engine/app/AssetRoot).
#
#   PREFIX/bin/vexil
#   PREFIX/share/vexil/assets/...                the game's data
#   PREFIX/share/vexil/config/*.json             deployment and remote settings
#   PREFIX/share/applications/vexil.desktop      the desktop entry
#   PREFIX/share/icons/hicolor/scalable/apps/vexil.svg
#   PREFIX/share/locale/<code>/LC_MESSAGES/vexil.mo   the interface's translations
#   PREFIX/lib/systemd/user/vexil-remind.{service,timer}
include(GNUInstallDirs)

set(VEXIL_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/vexil)

install(TARGETS vexil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${VEXIL_INSTALL_DATA})
install(FILES ${CMAKE_SOURCE_DIR}/config/game.json ${CMAKE_SOURCE_DIR}/config/remote-settings.json
        DESTINATION ${VEXIL_INSTALL_DATA}/config)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vexil.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/ui/logo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vexil.svg)
install(DIRECTORY ${VEXIL_LOCALE_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
# Further installed files are added here, one install() or include each.
include(${CMAKE_SOURCE_DIR}/packaging/systemd/Install.cmake)  # the reminders' user timer

# `make install`: the user timer that shows due reminders (installed disabled; see the timer file).
include(GNUInstallDirs)
set(VEXIL_REMIND_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}/vexil)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vexil-remind.service.in
               ${CMAKE_BINARY_DIR}/packaging/vexil-remind.service @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vexil-remind.service
              ${CMAKE_CURRENT_LIST_DIR}/vexil-remind.timer
        DESTINATION lib/systemd/user)

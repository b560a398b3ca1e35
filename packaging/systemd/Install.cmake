# `make install`: the user timer that shows due reminders (installed disabled; see the timer file).
#
# Both the folder and the service's ExecStart are settled when installing, not when configuring,
# because the prefix is given then (`cmake --install BUILD --prefix P`, DESTDIR on top):
#   - ExecStart is P/bin/vexil, the installed program, whatever DESTDIR stages it under;
#   - the units go where the user's systemd looks for them: under a prefix in the home folder
#     (make install PREFIX=$HOME/.local) P/share/systemd/user; under the prefix of systemd's own
#     pkg-config file (/usr) the folder that file names (systemduserunitdir); anywhere else
#     P/lib/systemd/user (found for /usr/local). VEXIL_SYSTEMD_USER_UNIT_DIR, relative to the
#     prefix or absolute, overrides the choice.
include(GNUInstallDirs)
find_package(PkgConfig QUIET)
set(systemd_prefix "")
set(systemd_user_dir "")
if(PkgConfig_FOUND)
  pkg_get_variable(systemd_prefix systemd prefix)
  pkg_get_variable(systemd_user_dir systemd systemduserunitdir)
endif()
set(VEXIL_SYSTEMD_USER_UNIT_DIR "" CACHE STRING
    "Where the reminders' user units are installed (empty: chosen from the prefix)")

install(CODE "
  set(vexil_unit_dir \"${VEXIL_SYSTEMD_USER_UNIT_DIR}\")
  get_filename_component(vexil_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(vexil_home \"\$ENV{HOME}\")
  if(vexil_unit_dir STREQUAL \"\")
    string(FIND \"\${vexil_prefix}/\" \"\${vexil_home}/\" vexil_at)
    if(NOT vexil_home STREQUAL \"\" AND NOT vexil_home STREQUAL \"/\" AND vexil_at EQUAL 0)
      set(vexil_unit_dir share/systemd/user)
    elseif(NOT \"${systemd_user_dir}\" STREQUAL \"\" AND vexil_prefix STREQUAL \"${systemd_prefix}\")
      set(vexil_unit_dir \"${systemd_user_dir}\")
    else()
      set(vexil_unit_dir lib/systemd/user)
    endif()
  endif()
  if(NOT IS_ABSOLUTE \"\${vexil_unit_dir}\")
    set(vexil_unit_dir \"\${vexil_prefix}/\${vexil_unit_dir}\")
  endif()
  set(VEXIL_REMIND_PROGRAM \"\${vexil_prefix}/${CMAKE_INSTALL_BINDIR}/vexil\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/vexil-remind.service.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/systemd/vexil-remind.service\" @ONLY)
  file(INSTALL DESTINATION \"\${vexil_unit_dir}\" TYPE FILE FILES
       \"${CMAKE_BINARY_DIR}/packaging/systemd/vexil-remind.service\"
       \"${CMAKE_CURRENT_LIST_DIR}/vexil-remind.timer\")
")

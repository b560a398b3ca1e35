# cmake -DBUILD=... -DPREFIX=... -DSOURCE=... -DAPP_ID=... -P install_check.cmake
#
# What a packager checks: the build installs into a prefix every file the package needs (each
# language's translations among them), the validators accept the desktop entry, the metainfo and
# the reminders' units (a validator that is not installed is skipped with a message), the units'
# ExecStart is the installed program for a plain, a home and a staged (DESTDIR) install, the
# installed game runs from its prefix alone (its translations too), and `make uninstall` removes
# everything again.

cmake_minimum_required(VERSION 3.25)

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Installs BUILD into PREFIX, with HOME and DESTDIR as given ("" for none).
function(install_into prefix home destdir)
  set(environment HOME=${home})
  if(destdir)
    list(APPEND environment DESTDIR=${destdir})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${environment}
                          ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE installed OUTPUT_QUIET)
  if(NOT installed EQUAL 0)
    fail("cmake --install --prefix ${prefix} failed")
  endif()
endfunction()

function(uninstall_from prefix home destdir)
  set(environment HOME=${home})
  if(destdir)
    list(APPEND environment DESTDIR=${destdir})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${environment}
                          ${CMAKE_COMMAND} -DBUILD=${BUILD} -DPREFIX=${prefix}
                          -P ${SOURCE}/cmake/Uninstall.cmake
                  RESULT_VARIABLE removed OUTPUT_QUIET)
  if(NOT removed EQUAL 0)
    fail("uninstalling ${prefix} failed")
  endif()
endfunction()

# The service's ExecStart must be `program --remind`.
function(expect_exec_start service program)
  if(NOT EXISTS ${service})
    fail("not installed: ${service}")
  endif()
  file(STRINGS ${service} exec REGEX "^ExecStart=")
  if(NOT exec STREQUAL "ExecStart=${program} --remind")
    fail("${service}: '${exec}', not 'ExecStart=${program} --remind'")
  endif()
endfunction()

# Runs a validator when it is installed; its complaints fail the test.
function(validate name)
  find_program(tool ${name})
  if(NOT tool)
    message(STATUS "SKIPPED: ${name} is not installed (scripts/install-deps installs it)")
    return()
  endif()
  # systemd-analyze --user needs a runtime folder, which a CI machine's root may lack.
  file(MAKE_DIRECTORY ${PREFIX}-runtime)
  file(CHMOD ${PREFIX}-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND env XDG_RUNTIME_DIR=${PREFIX}-runtime ${tool} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT "${err}" STREQUAL "")
    string(REPLACE ";" " " command "${name};${ARGN}")
  fail("${command} (exit ${code}):\n${out}${err}")
  endif()
  message(STATUS "${name}: passed")
  unset(tool CACHE)
endfunction()

set(home ${PREFIX}-home)
file(REMOVE_RECURSE ${PREFIX} ${home} ${PREFIX}-stage ${PREFIX}-runtime)
file(MAKE_DIRECTORY ${home})
install_into(${PREFIX} ${home} "")
file(REAL_PATH ${PREFIX} prefix)

set(expected bin/vexil share/vexil/assets/catalogue.json share/vexil/config/game.json
    share/vexil/config/remote-settings.json share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man6/vexil.6 share/doc/vexil/LICENSE share/doc/vexil/ATTRIBUTION.md
    lib/systemd/user/vexil-remind.service lib/systemd/user/vexil-remind.timer)
foreach(licence ODbL-world-countries MIT-flag-icons MIT-tabler-icons MIT-country-json
        ISC-world-atlas OFL-Fredoka OFL-NotoSans LGPL-iso-codes Unicode-CLDR)
  list(APPEND expected share/doc/vexil/licenses/${licence}.txt)
endforeach()
# Each language's compiled translations.
file(GLOB translations RELATIVE ${SOURCE}/po ${SOURCE}/po/*.po)
foreach(po ${translations})
  string(REGEX REPLACE "\\.po$" "" code ${po})
  list(APPEND expected share/locale/${code}/LC_MESSAGES/vexil.mo)
endforeach()
foreach(size 16 24 32 48 64 128 256 512)
  set(png share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  list(APPEND expected ${png})
  if(EXISTS ${prefix}/${png})
    # The PNG's header: its width and height, big-endian, at bytes 16 and 20.
    file(READ ${prefix}/${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width)
    math(EXPR width "0x${width}")
    if(NOT width EQUAL size)
      fail("${png} is ${width} pixels wide")
    endif()
  endif()
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    fail("not installed: ${file}")
  endif()
endforeach()

# The ids agree, and the metainfo's release is the version the program prints.
execute_process(COMMAND ${prefix}/bin/vexil --version OUTPUT_VARIABLE version RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT version MATCHES "^vexil ([0-9]+\\.[0-9]+)")
  fail("--version said '${version}' (exit ${code})")
endif()
set(number ${CMAKE_MATCH_1})
file(READ ${prefix}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${number}\"")
  fail("the metainfo has no release ${number}")
endif()
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
  fail("the metainfo does not launch ${APP_ID}.desktop")
endif()
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=${APP_ID}")
  fail("the desktop entry's ${icon} is not the application id")
endif()

expect_exec_start(${prefix}/lib/systemd/user/vexil-remind.service ${prefix}/bin/vexil)
validate(desktop-file-validate ${prefix}/share/applications/${APP_ID}.desktop)
validate(appstreamcli validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
validate(systemd-analyze --user verify ${prefix}/lib/systemd/user/vexil-remind.service
         ${prefix}/lib/systemd/user/vexil-remind.timer)

# Run from elsewhere, with no hint of where the sources are.
execute_process(COMMAND env -u VEXIL_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${prefix}/bin/vexil --headless --frames 120 --data-dir ${prefix}-data
                WORKING_DIRECTORY /
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
file(REMOVE_RECURSE ${prefix}-data)
file(REAL_PATH ${prefix}/share/vexil/assets assets)
if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "assets: ${assets}")
  fail("the installed game did not run from its own assets (exit ${code}):\n${out}${err}")
endif()
file(REAL_PATH ${PREFIX}/share/locale expected_locale)
if(NOT "${out}${err}" MATCHES "translations: ${expected_locale}")
  fail("the installed game did not read its own translations:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "cannot read")
  fail("the installed game missed a file:\n${out}${err}")
endif()

# A prefix in the home folder puts the units where the user's systemd finds them.
install_into(${home}/.local ${home} "")
expect_exec_start(${home}/.local/share/systemd/user/vexil-remind.service ${home}/.local/bin/vexil)
if(EXISTS ${home}/.local/lib/systemd)
  fail("a home prefix installed units under lib/systemd, where systemd does not look")
endif()
# A staged install names the program where it will be, not where it is staged.
install_into(/usr ${home} ${PREFIX}-stage)
expect_exec_start(${PREFIX}-stage/usr/lib/systemd/user/vexil-remind.service /usr/bin/vexil)

# Uninstalling leaves nothing behind, in every case.
uninstall_from(${prefix} ${home} "")
uninstall_from(${home}/.local ${home} "")
uninstall_from(/usr ${home} ${PREFIX}-stage)
foreach(root ${prefix} ${home}/.local ${PREFIX}-stage/usr)
  file(GLOB_RECURSE left LIST_DIRECTORIES true ${root}/*)
  if(left)
    fail("left after uninstalling:\n${left}")
  endif()
endforeach()
file(REMOVE_RECURSE ${prefix} ${home} ${PREFIX}-stage ${PREFIX}-runtime)

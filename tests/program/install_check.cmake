# cmake -DBUILD=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/vexil share/vexil/assets/catalogue.json share/vexil/config/game.json
        share/vexil/config/remote-settings.json share/applications/vexil.desktop
        share/icons/hicolor/scalable/apps/vexil.svg share/locale/de/LC_MESSAGES/vexil.mo
        share/locale/pt_BR/LC_MESSAGES/vexil.mo)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/vexil --version OUTPUT_VARIABLE version RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT version MATCHES "^vexil [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version said '${version}' (exit ${code})")
endif()

# Run from elsewhere, with no hint of where the sources are.
execute_process(COMMAND env -u VEXIL_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${PREFIX}/bin/vexil --headless --frames 120 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY /
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
file(REAL_PATH ${PREFIX}/share/vexil/assets expected)
if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "assets: ${expected}")
  message(FATAL_ERROR "the installed game did not run from its own assets (exit ${code}):\n${out}${err}")
endif()
file(REAL_PATH ${PREFIX}/share/locale expected_locale)
if(NOT "${out}${err}" MATCHES "translations: ${expected_locale}")
  message(FATAL_ERROR "the installed game did not read its own translations:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "cannot read")
  message(FATAL_ERROR "the installed game missed a file:\n${out}${err}")
endif()

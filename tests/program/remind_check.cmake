# cmake -DPROGRAM=... -DFOLDER=... -P remind_check.cmake
# Due reminders, and a session bus that is not there: `vexil --remind` must fail, say why, and
# leave every reminder in the book for the next run.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(book "{\"nextId\": 3, \"channels\": [], \"shown\": [], \"scheduled\": [
  {\"id\": 1, \"title\": \"Vexil\", \"body\": \"first\", \"group\": \"\", \"smallIcon\": \"\", \"largeIcon\": \"\", \"deliveryTime\": \"2001-01-01 12:00:00\", \"badgeNumber\": -1, \"shownId\": 0},
  {\"id\": 2, \"title\": \"Vexil\", \"body\": \"second\", \"group\": \"\", \"smallIcon\": \"\", \"largeIcon\": \"\", \"deliveryTime\": \"2001-01-01 21:00:00\", \"badgeNumber\": -1, \"shownId\": 0}]}")
file(WRITE ${FOLDER}/reminders.json "${book}")
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY
                        DBUS_SESSION_BUS_ADDRESS=unix:path=${FOLDER}/no-bus
                        ${PROGRAM} --remind --data-dir ${FOLDER}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
if(code EQUAL 0)
  message(FATAL_ERROR "--remind showed nothing and still exited 0:\n${out}${err}")
endif()
if(NOT err MATCHES "cannot be shown" OR NOT err MATCHES "2 due and none could be shown")
  message(FATAL_ERROR "--remind did not say why nothing was shown:\n${out}${err}")
endif()
file(READ ${FOLDER}/reminders.json after)
if(NOT after MATCHES "first" OR NOT after MATCHES "second")
  message(FATAL_ERROR "--remind lost reminders it could not show:\n${after}")
endif()
file(REMOVE_RECURSE ${FOLDER})

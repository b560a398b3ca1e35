# cmake -DPROGRAM=... -DFOLDER=... -P copied_check.cmake
# The program copied into a folder of its own, started from there: no data beside it, so it
# says so and fails, rather than playing from the build's sources.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(COPY ${PROGRAM} DESTINATION ${FOLDER})
get_filename_component(name ${PROGRAM} NAME)
execute_process(COMMAND env -u VEXIL_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${FOLDER}/${name} --headless --frames 5 --data-dir ${FOLDER}/data
                WORKING_DIRECTORY ${FOLDER}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
file(REMOVE_RECURSE ${FOLDER})
if(code EQUAL 0)
  message(FATAL_ERROR "a copy with no data beside it played:\n${out}${err}")
endif()
if(NOT err MATCHES "no game data was found beside the program")
  message(FATAL_ERROR "a copy with no data did not say so:\n${out}${err}")
endif()

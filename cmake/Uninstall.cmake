# `make uninstall`: cmake -DBUILD=build/release -DPREFIX=P -P cmake/Uninstall.cmake, DESTDIR
# from the environment as `make install` takes it.
#
# Removes exactly what `cmake --install BUILD --prefix P` puts in place. The list is learnt by
# installing the same build with the same prefix into a scratch folder (so it holds even when
# several prefixes were installed from one build), then each of those files is removed from
# DESTDIR/P, and each folder on their paths that is left empty goes too, up to P itself.
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILD=BUILD_FOLDER -DPREFIX=PREFIX -P Uninstall.cmake")
endif()
if(NOT EXISTS ${BUILD}/cmake_install.cmake)
  message(FATAL_ERROR "${BUILD} holds no build to uninstall (run make install first)")
endif()
get_filename_component(BUILD "${BUILD}" ABSOLUTE)
get_filename_component(prefix "${PREFIX}" ABSOLUTE)
set(root "$ENV{DESTDIR}${prefix}")

string(RANDOM LENGTH 8 tag)
set(scratch ${BUILD}/uninstall-${tag})
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${scratch}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE staged OUTPUT_QUIET)
if(NOT staged EQUAL 0)
  file(REMOVE_RECURSE ${scratch})
  message(FATAL_ERROR "cannot learn what ${BUILD} installs")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${scratch}${prefix}
     ${scratch}${prefix}/*)
file(REMOVE_RECURSE ${scratch})

set(folders)
foreach(file ${installed})
  if(EXISTS "${root}/${file}" OR IS_SYMLINK "${root}/${file}")
    message(STATUS "Removing: ${root}/${file}")
    file(REMOVE "${root}/${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# The deepest folders first, so a parent is looked at after its children.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  file(GLOB left "${root}/${folder}/*" "${root}/${folder}/.*")
  if(IS_DIRECTORY "${root}/${folder}" AND NOT left)
    file(REMOVE_RECURSE "${root}/${folder}")
  endif()
endforeach()

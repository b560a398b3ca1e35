# Shared helpers for the library-per-folder layout.
#
# vexil_library(NAME <target> [DEPS ...] [PUBLIC_DEPS ...])
#   A static library from every .cpp in the current folder (globbed, so adding a file needs no
#   CMake edit). Headers are included as "engine/core/Object.h" from the source root.
# vexil_test(NAME <target> [DEPS ...] [LABELS ...])
#   A GoogleTest executable from every *_test.cpp in the current folder, registered with CTest.
#   LABELS tag its tests (e.g. "threads": the tests the ThreadSanitizer preset runs).

set(VEXIL_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# GCC 12 at -O3 reports overlapping copies inside std::string's own operator+ that cannot happen
# (a known false positive of that release); later releases are quiet.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VEXIL_WARNINGS -Wno-restrict)
endif()

function(vexil_apply_common target)
  target_compile_options(${target} PRIVATE ${VEXIL_WARNINGS})
  if(VEXIL_FUZZ)
    # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(VEXIL_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
  if(VEXIL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

function(vexil_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${ARG_NAME} STATIC ${sources} ${headers})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  vexil_apply_common(${ARG_NAME})
endfunction()

function(vexil_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE VEXIL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  vexil_apply_common(${ARG_NAME})
  include(GoogleTest)
  set(labels)
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  # Each property takes one value here (the discovery splits lists), so the data folder comes
  # in by ENVIRONMENT_MODIFICATION.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ${labels} ENVIRONMENT "SDL_VIDEODRIVER=dummy"
                       ENVIRONMENT_MODIFICATION "VEXIL_ASSETS=set:${CMAKE_SOURCE_DIR}/assets")
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(vexil_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

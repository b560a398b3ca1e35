# The interface's translations (GNU gettext, domain "vexil"):
#   po/LINGUAS              the languages, one code a line
#   po/<code>.po            one language's translations; the English texts of the code are the ids
#   po/vexil.pot            the template, extracted from the code by `cmake --build B -t pot`
# Every build compiles each .po into B/locale/<code>/LC_MESSAGES/vexil.mo (checked by msgfmt),
# which the game reads in a developer's build and `install` puts in PREFIX/share/locale.
find_program(VEXIL_MSGFMT msgfmt REQUIRED)
find_program(VEXIL_XGETTEXT xgettext)
find_program(VEXIL_MSGMERGE msgmerge)

set(VEXIL_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS VEXIL_LANGUAGES REGEX "^[a-zA-Z_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)

set(mo_files)
foreach(code IN LISTS VEXIL_LANGUAGES)
  set(po ${CMAKE_SOURCE_DIR}/po/${code}.po)
  set(mo ${VEXIL_LOCALE_DIR}/${code}/LC_MESSAGES/vexil.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXIL_LOCALE_DIR}/${code}/LC_MESSAGES
    COMMAND ${VEXIL_MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po}
    COMMENT "msgfmt po/${code}.po"
    VERBATIM)
  list(APPEND mo_files ${mo})
endforeach()
add_custom_target(vexil_translations ALL DEPENDS ${mo_files})

# The template: every text marked with Tr, TrN or N_ in game/ and engine/ (the engine marks its
# few player-facing texts, such as the save toasts, with N_ from engine/core/TextMark.h).
if(VEXIL_XGETTEXT)
  file(GLOB_RECURSE translated_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
       ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h)
  list(SORT translated_sources)
  add_custom_target(
    pot
    COMMAND ${VEXIL_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrN:1,2
            --keyword=N_ --add-comments=TRANSLATORS: --sort-by-file --package-name=Vexil
            --package-version=${PROJECT_VERSION} --msgid-bugs-address= --output=po/vexil.pot
            ${translated_sources}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "xgettext -> po/vexil.pot"
    VERBATIM)
  if(VEXIL_MSGMERGE)
    # Brings every po/<code>.po up to the template (new texts arrive untranslated).
    set(merge_commands)
    foreach(code IN LISTS VEXIL_LANGUAGES)
      list(APPEND merge_commands COMMAND ${VEXIL_MSGMERGE} --quiet --update --backup=none
           --no-fuzzy-matching po/${code}.po po/vexil.pot)
    endforeach()
    add_custom_target(po-update ${merge_commands} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                      DEPENDS pot VERBATIM)
  endif()
endif()

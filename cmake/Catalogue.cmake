# The learner's words: one gettext catalogue a language in po/, the
# languages in the order po/LINGUAS names them. tools/catalogue.py checks
# each against the template (msgfmt --check, every message there, the same
# placeholders) and writes the core's tables of them into the build folder
# as MORVANE_CATALOGUE_SOURCE, with the tests' pseudo-language (en-XA); a
# catalogue that fails stops the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(MSGFMT msgfmt REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS MORVANE_LANGUAGES REGEX "^[^#]")
string(REPLACE " " ";" MORVANE_LANGUAGES "${MORVANE_LANGUAGES}")
set(MORVANE_CATALOGUES)
foreach(language ${MORVANE_LANGUAGES})
    list(APPEND MORVANE_CATALOGUES ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()
set(MORVANE_TEMPLATE ${PROJECT_SOURCE_DIR}/po/morvane.pot)
set(MORVANE_CATALOGUE_SOURCE ${CMAKE_BINARY_DIR}/generated/Catalogues.cpp)
add_custom_command(OUTPUT ${MORVANE_CATALOGUE_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/catalogue.py compile
        --template ${MORVANE_TEMPLATE} --msgfmt ${MSGFMT} --out ${MORVANE_CATALOGUE_SOURCE} --pseudo ${MORVANE_CATALOGUES}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/catalogue.py ${MORVANE_TEMPLATE} ${MORVANE_CATALOGUES}
    COMMENT "Checking and compiling the catalogues in po/"
    VERBATIM)

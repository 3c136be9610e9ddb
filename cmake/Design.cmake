# Writes Design.h into the build folder from src/design/design.json, the one
# place the window's design is kept, and names the folder it is in as
# MORVANE_DESIGN_INCLUDE. The page's build reads the same file
# (tools/web-page.mjs).
set(design_file ${PROJECT_SOURCE_DIR}/src/design/design.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${design_file})
file(READ ${design_file} design)

# "{a, b, c}" from a JSON array at a path.
function(design_list out)
    string(JSON length LENGTH "${design}" ${ARGN})
    math(EXPR last "${length} - 1")
    set(items)
    foreach(i RANGE ${last})
        string(JSON item GET "${design}" ${ARGN} ${i})
        list(APPEND items "${item}")
    endforeach()
    list(JOIN items ", " joined)
    set(${out} "{${joined}}" PARENT_SCOPE)
endfunction()

# The label's font families, as C++ string literals.
string(JSON fonts_length LENGTH "${design}" label fonts)
math(EXPR last "${fonts_length} - 1")
set(fonts)
foreach(i RANGE ${last})
    string(JSON font GET "${design}" label fonts ${i})
    list(APPEND fonts "u8\"${font}\"")
endforeach()
list(JOIN fonts ", " DESIGN_LABEL_FONTS)

string(JSON DESIGN_WINDOW_WIDTH GET "${design}" window width)
string(JSON DESIGN_WINDOW_HEIGHT GET "${design}" window height)
design_list(DESIGN_WINDOW_COLOUR window colour)
foreach(element Image2 Picture1 Label1 Image1)
    design_list(DESIGN_${element} elements ${element})
endforeach()
foreach(colour background outline fill)
    design_list(DESIGN_CANVAS_${colour} canvas ${colour})
endforeach()
string(JSON DESIGN_LABEL_TEXT GET "${design}" label text)
design_list(DESIGN_LABEL_BACKGROUND label background)
string(JSON DESIGN_LABEL_PIXEL_SIZE GET "${design}" label pixelSize)
string(JSON DESIGN_STATEMENT_INTERVAL GET "${design}" statementInterval)
string(JSON DESIGN_SMALLEST_SCALE GET "${design}" scale smallest)
string(JSON DESIGN_LARGEST_SCALE GET "${design}" scale largest)
design_list(DESIGN_ZOOM_STEPS zoomSteps)
string(JSON DESIGN_REPLAY_STEPS_PER_SECOND GET "${design}" replay stepsPerSecond)
design_list(DESIGN_REPLAY_PACES replay paces)
string(JSON DESIGN_REPLAY_FIRST_HOLD GET "${design}" replay firstHold)
string(JSON DESIGN_REPLAY_LAST_HOLD GET "${design}" replay lastHold)

set(MORVANE_DESIGN_INCLUDE ${PROJECT_BINARY_DIR}/design)
configure_file(${PROJECT_SOURCE_DIR}/src/design/Design.h.in ${MORVANE_DESIGN_INCLUDE}/design/Design.h @ONLY)

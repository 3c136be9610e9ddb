#pragma once

// Tells screen readers what the window's elements are, where a plain widget
// would say nothing useful: the window is a frame, the canvas a canvas, the
// pictures graphics and the instruction static text. The title picture,
// whose text is the window's own name, is left out, so that the name is not
// read twice. Installed once, when the program starts.
void InstallAccessibility();

#pragma once

#include <cstdint>

// Where the moving figure is and what it is. A plain value: the main window
// owns the one instance for the life of the program.
struct SweepState {
    float CenterX = 0;       // canvas units; always a whole number
    float CenterY = 0;       // canvas units, downwards; always a whole number
    int16_t Radius = 20;     // of the circle; half the side of the square
    int16_t StepSize = 5;    // one move along each axis
    int16_t ShapeMode = 0;   // 0 = circle, 1 = square
};

#pragma once

#include <cstdint>

// What ShapeMode holds.
inline constexpr int16_t CircleMode = 0;
inline constexpr int16_t SquareMode = 1;

// The figure's fixed size and step, in canvas units.
inline constexpr int16_t StartRadius = 20;
inline constexpr int16_t StartStepSize = 5;

// Where the moving figure is and what it is. A plain value: the front end
// owns the one instance for the life of the program.
struct SweepState {
    float CenterX = 0;                 // canvas units; always a whole number
    float CenterY = 0;                 // canvas units, downwards; always a whole number
    int16_t Radius = StartRadius;      // of the circle; half the side of the square
    int16_t StepSize = StartStepSize;  // one move along each axis
    int16_t ShapeMode = CircleMode;    // CircleMode or SquareMode
};

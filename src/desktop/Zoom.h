#pragma once

#include "design/Design.h"

// The steps the window's zoom goes through, in percent: the window, its
// pictures, its instruction and its canvas all grow together.
inline constexpr auto ZoomSteps = Design::ZoomSteps;
inline constexpr int SmallestZoom = ZoomSteps.front();
inline constexpr int LargestZoom = ZoomSteps.back();

// The next step up or down from a zoom, which need not be a step itself;
// the zoom itself at either end.
inline int ZoomStepAbove(int percent)
{
    for (int step : ZoomSteps)
        if (step > percent)
            return step;
    return percent;
}
inline int ZoomStepBelow(int percent)
{
    for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step)
        if (*step < percent)
            return *step;
    return percent;
}

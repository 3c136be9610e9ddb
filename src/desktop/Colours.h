#pragma once

#include "design/Design.h"

#include <QColor>

// The design's colours as Qt's.
constexpr QColor ColourOf(Design::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The contrast ratio of two colours, from 1 : 1 to 21 : 1, as WCAG defines it.
double Contrast(const QColor &a, const QColor &b);

// Text in the system's colour where that stays readable on this background,
// at a contrast of at least 4.5 : 1 (WCAG 1.4.3), else black: under a dark
// theme the system's text is light.
QColor ReadableText(const QColor &system, const QColor &background);

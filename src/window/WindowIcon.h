#pragma once

#include <QByteArrayView>
#include <QImage>

// The window's icon is a paletted .ico. Reading it here rather than through
// Qt's image plugin keeps start-up light: the plugin applies the icon's
// transparency mask with a colour-managed conversion whose gamma tables
// cost a third of a megabyte of resident memory for a 32 x 32 picture.
//
// Decodes the first image of an .ico whose pixels are palette indices
// (1, 4 or 8 bits each) with a transparency mask. Returns a null image for
// anything else, or for a file that is damaged.
QImage DecodeIcon(QByteArrayView ico);

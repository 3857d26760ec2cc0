#pragma once
// The palettes' picture lists, drawn by code: music glyphs for the note,
// rest, accidental and clef tools, words and signs for the names, and the
// program's eraser. Pictures are numbered from 1 per palette as the toolbar
// buttons' Image members count them; the intervals palette keeps its number
// pictures at 2-9 and the quality signs of the three terminologies at 10-14,
// 15-18 (with 14) and 19-23.
#include <QPixmap>
#include <QSize>

namespace tq {

enum class PaletteId;

// Picture `image` of the palette at the given size (transparent background);
// an index the list does not hold gives an empty picture of that size.
QPixmap PalettePicture(PaletteId palette, int image, QSize size);

// The same picture on a disabled button: its shape in a light grey, etched
// with white a pixel down and right, and no colour or dark ink left, so that
// a student sees at a glance that the tool cannot be chosen.
QPixmap DisabledPalettePicture(PaletteId palette, int image, QSize size);

// The note-value picture (code 1 half .. 5 thirty-second) that the
// time-signature builder's value buttons show.
QPixmap NoteValuePicture(int code, QSize size);

}  // namespace tq

#pragma once
// The template layouts the chord lessons share: one for the lessons in which
// the student writes chords and one for those in which given chords are
// named, solved or completed. Both lay out a short staff segment, a
// chord-note model and a column of text templates under it, and show no
// template. The standard layout, which the lessons of several families take,
// is built of the same pieces.
#include "layout/template_writes.h"

namespace tq {

// The whole-note model of a chord, `width` wide: Width, Height, Top, Left,
// then the head's offsets (where a press on a line or space writes that
// step) and the value.
Block ChordNote(double width);

// A label template: Left, Top, Height 330, Width 660, font size 12.
Block LabelAt(Tpl tpl, double left, double top);

// The writing layout's sentences (captions, key names, degrees, words, the
// accidental model beside them) and its answer line stand this much lower
// than the naming layout's: their words two white pixels under a note in
// the space below the staff's third leger line, the lowest place a press
// writes, the faint lower edge of its head counted as ink. Whatever stands
// over the staff measured from the caption template rises as much more.
inline constexpr double kWritingSentenceDrop = 90;

// Writing chords: a wider note model, short bar lines, one key-signature
// sign at a time, the accidental model beside the key name; the key name
// keeps the width and mode word of the reset.
const TemplateLayout& ChordWritingLayout();

// Naming chords: the standard layout with a narrower key name that shows its
// mode word and a whole key signature; the bar line keeps the reset's width.
const TemplateLayout& ChordNamingLayout();

// The standard layout: staff, note model, key name and degree under it, one
// key-signature sign at a time, a tall bar line.
const TemplateLayout& StandardLayout();

}  // namespace tq

#pragma once
// A row of places whose room follows what stands between its notes, as an
// engraver spaces a tight line: each note stands a base step after the one
// before, further where its accidental would otherwise come nearer to the
// ink before it than the row's clear white. The base step is the widest (up
// to the row's step) with which every place of the row still fits the
// staff's lines; where even the narrowest sound step leaves too little room,
// every sign gives up the same whole pixels of white, so that none stands
// closer to its neighbour than the others.
#include <QRectF>
#include <optional>
#include <vector>

#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

// The shown ink of a chord, and that of its accidentals alone.
struct ChordInk {
    QRectF all;
    QRectF signs;
};
ChordInk InkOf(const std::vector<Note*>& chord);

// Whether a chord's signs share a row with the ink before them, and so must
// keep clear of it.
bool SignsFace(const ChordInk& ink, const QRectF& before);

// A staff's row of places: place p stands p steps right of `origin`, and
// the places past `placesBeforeBar` (when not 0) the bar line's room
// further, the bar line standing in that room.
struct PlaceRow {
    double origin = 0;        // the staff's Left plus the first-note offset: place 0
    int step = 0;             // the widest step from one place to the next
    int placesBeforeBar = 0;  // 0: no bar line among the places
    int barLineRoom = 0;
    int signClearance = 0;    // twips of white a sign keeps from the ink before it
    // When not 0, the right edge of the room kept for a clef: place 1 then
    // stands where a plain note, leger lines included, keeps the sign
    // clearance from it (origin unused), and the first note's sign keeps it too.
    double clefRight = 0;
};

// Re-places the written notes of one staff (`notes`, their places their
// ends over their values) and the bar line among them. Nothing moves when
// the staff holds no note.
void PlaceBySigns(const std::vector<Note*>& notes, ControlArray<BarLine>& bars, const Staff& staff,
                  const PlaceRow& row);

// The Left at which a plain note like `added` goes into `place`, after the
// staff's written notes (`notes`, none of them `added`) as PlaceBySigns
// places them: the base step after the last one, with no extra. None past
// the row's last place, even where the notes' earlier start leaves room on
// the lines.
std::optional<double> NextPlaceLeft(const std::vector<Note*>& notes, const Note& added, double place,
                     const ControlArray<BarLine>& bars, const Staff& staff, const PlaceRow& row);
// The same for each of `places` at once, the row measured once: a place a
// note stands in gives that note's Left, an empty one between notes the
// base step after the note before it.
std::vector<std::optional<double>> PlaceLefts(const std::vector<Note*>& notes, const Note& added,
                                              const std::vector<double>& places, const ControlArray<BarLine>& bars,
                                              const Staff& staff, const PlaceRow& row);

// The right edge of a staff's lines in the frame: no note's head may pass it.
double LinesRight(const Staff& staff);

}  // namespace tq

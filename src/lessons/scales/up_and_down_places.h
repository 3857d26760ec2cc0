#pragma once
// Where the notes of a scale written up an octave and down again stand, and
// how far its staff's lines reach. The fifteen places start as near the
// signature as the lesson's longest signature allows and stand far enough
// apart that a sign keeps clear of the note before, leger lines and flags
// included; the lines end where the fifteenth note's ink does, so a
// sixteenth press finds no room. Steps are whole multiples of 15 twips, so
// that the places stand whole pixels apart. Where a sign is wider than the
// step allows, the row is spaced by its signs instead: that note stands
// further right and the others close up so that the fifteenth still ends
// on the lines.
#include <array>

#include "common/lesson_set.h"

namespace tq {

struct ScalePlaces {
    int noteLeft = 0;   // from the staff's Left to one step before the first place
    int step = 0;       // from one place to the next
    int lineWidth = 0;  // the lines' length in pixels
    // When not 0, the room between two notes follows their signs, each
    // keeping this many twips of white from the ink before it.
    int signClearance = 0;
};

// The lessons whose scales are written up and down on staves of their own.
inline constexpr std::array<int, 13> kUpAndDownLessons = {18, 19, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32, 33};

inline ScalePlaces UpAndDownPlaces(int lesson) {
    using lesson_sets::L;
    // A signature of up to four signs lets the first place stand 405 twips
    // further left than one of seven; a flag after a stem that points up
    // needs 30 twips more than a leger line.
    static const struct {
        LessonSet lessons;
        ScalePlaces places;
    } kRows[] = {
        {L({18}), {.noteLeft = 455, .step = 570, .lineWidth = 641}},       // every value, up to four signs
        {L({19}), {.noteLeft = 860, .step = 570, .lineWidth = 668}},       // every value, four to seven signs
        {L({24, 25}), {.noteLeft = 455, .step = 540, .lineWidth = 605}},   // whole notes, up to four signs
        {L({21, 22}), {.noteLeft = 860, .step = 540, .lineWidth = 632}},  // whole notes, up to seven signs
        // The same, where the palette also offers double signs and
        // natural-sharps: a note carrying one stands further right.
        {L({27, 33}), {.noteLeft = 860, .step = 540, .lineWidth = 632, .signClearance = 30}},
        // Minor scales in up to seven sharps: a natural-sharp cancels the
        // raised sixth or seventh going down, beside leger lines too, and
        // needs more room than any step that lets fifteen notes fit.
        {L({26, 28, 29, 31, 32}), {.noteLeft = 860, .step = 555, .lineWidth = 647, .signClearance = 30}},
    };
    for (const auto& row : kRows)
        if (row.lessons.Has(lesson)) return row.places;
    return {};
}

}  // namespace tq

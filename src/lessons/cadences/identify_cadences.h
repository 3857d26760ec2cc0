#pragma once
// Lessons 67 and 69, identifying cadences: three two-bar cadences on the
// cadence grand staff (cadence_staves.h), each in its own key and metre,
// named by the student with a kind tile and a key name (and in lesson 69
// the Roman-numeral pair of its chords) under it.
#include <array>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What the student names of each cadence: its kind (lesson 67), or its
// kind and the numerals of its chords as a separate pair tile (lesson 69).
enum class CadenceAnswers { Kind, KindAndNumerals };

// The two chords of a cadence: their degrees, and the position of the
// second chord's upper voices from the first's draw r (the first chord's
// upper voices stand in position (r + 1) mod 3, the second's in
// (r + secondShift) mod 3), so that the two never share a position.
struct CadenceKind {
    int firstDegree;
    int secondDegree;
    int secondShift;
};
// By the draw: perfect (V-I), plagal (IV-I), imperfect (I-V), imperfect
// (IV-V). Lesson 67 draws the first two only.
inline constexpr std::array<CadenceKind, 4> kCadenceKinds = {{
    {5, 1, 0},
    {4, 1, 2},
    {1, 5, 2},
    {4, 5, 0},
}};

// The metres a cadence is drawn in: the Metre's noteValue and Pulses codes.
struct CadenceMetre {
    int noteValue;
    int pulses;
};
inline constexpr std::array<CadenceMetre, 3> kCadenceMetres = {{
    {1, 1},  // 2/2
    {2, 2},  // 3/4
    {2, 1},  // 2/4
}};

// Lays out one exercise: the grand staff, and for each cadence a key of
// -4..4 (major or its relative minor at random) with its signature and
// metre on both staves, the rests that lead to the first chord on the first
// bar's last beat, and the two root-position four-part chords (the upper
// voices by the triad writer, the root alone on the bass staff; the second
// fills its bar); then the row labels and one answer line per cadence and
// row. Draws come from the program's one random generator.
void SetupIdentifyCadences(frmTonquill& frm, CadenceAnswers answers, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<Note>& NoteSymbol,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines,
                           ControlArray<BarLine>& Bar, ControlArray<Line>& LineBase, ControlArray<Label>& lblMusic,
                           ControlArray<Line>& lnLeger, ControlArray<Label>& lblPunc,
                           ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                           ControlArray<Line>& lnThird);

}  // namespace tq

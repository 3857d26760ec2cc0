#pragma once
// Lessons 74 and 78, solving dominant sevenths: seven dominant sevenths of
// seven different keys, major or minor, a chord a bar. Under each the student
// names the root (a root tile on the "Root:" row), the key with its mode (a
// key tile on the "key:" row) and the position (a label on the "Position:"
// row).
//
// Lesson 74 writes the chords in close position on one staff: exercises 1-4
// under the treble, bass, alto and tenor clef with the accidentals on the
// notes, 5-8 the same under the chords' key signatures. Lesson 78 spreads
// them in open position over a grand staff under key signatures, the four
// members in a random order upward from a low root, split at middle C.
//
// Each chord's key stays on the frame for the checker: KeySign(c) holds its
// number (KeyNewMajor) and its mode (Tag "major" or "minor"), shown or not.
#include <array>
#include <optional>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The in-use column of the position tiles (lblMusic) of lessons 74 and 78.
constexpr int kSeventhPositionColumn = 3;

// What a chord's notes read until a check has judged them.
inline const QString kMissingDom7thDefinition = QStringLiteral("Missing Dominant 7th definition");

void SetupSolveDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                      ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                      ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc);

void SetupSolveOpenDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                          ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                          ControlArray<Label>& lblPunc);

// Lesson 78's voicing of one chord: the steps (0 middle C, -1 the B below
// it, 7 the C above) of its members stacked in a vertical order, split
// between the staves at middle C.
struct OpenVoicing {
    // Per slot, lowest first: the member in it (0 root, 1 third, 2 fifth,
    // 3 seventh), its staff (true: the treble staff) and its step counted
    // as the staff writes it (the bass staff from middle C, the treble staff
    // from the C above it).
    struct Slot {
        int member;
        bool upper;
        int step;
    };
    std::array<Slot, 4> places;
};
// The root lies between the G on the bass staff's bottom line and the F
// below middle C; member j goes to slot order[j] (1..4, 1 the lowest) and
// each slot is raised an octave while it lies under the slot before; the
// first slot above middle C and all after it go to the treble staff, an
// octave down.
OpenVoicing VoiceOpenDom7th(int key, bool major, const std::array<int, 4>& order);

// Grades lessons 74 and 78. Chord c (on segment c + 1 of the upper row) is
// judged in the position its position label in front names (the previous
// chord's when it has none, root position for the first), against the
// dominant seventh of its own key. The root tile in front in its column
// scores 7.1429 when it shows the root's letter and mark and the chord
// passes; the key tile in front when the chord is its key's dominant
// seventh.
// Notes are read with the chord's signature where it is shown, and keep the
// verdict of their own key whatever the tiles name. Further tiles of a
// column are red and earn nothing.
void CalculateSolveDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Accidental>& KeySign, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnThird, ControlArray<Label>& lblMusic,
                          ControlArray<MusicKey>& ChordRoman);

}  // namespace tq

#pragma once
// Solving triads. Lesson 57: seven tonic triads of different keys, major or
// minor, in any position, one a bar (written accidentals in exercises 1-2,
// the bars' key signatures in 3-4). Lesson 59: seven four-voice triads of
// different keys on a grand staff, major, augmented, minor or diminished.
// Under each triad the student names the root, the kind and the position
// with tiles on three answer lines.
#include <array>
#include <vector>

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

// The in-use columns of the student's tiles in lessons 57 and 59: kind
// tiles (lblAs) and position tiles (lblMusic).
constexpr int kTriadKindTileColumn = 3;
constexpr int kTriadPositionTileColumn = 4;

// What an unanswered triad's notes read until it is answered.
inline const QString kMissingTriadIdentification = QStringLiteral("Missing triad identification.");

// A given triad in close position on staff t, as the chord tools write it:
// the root at staff step `step` (counted as StepTop counts), `noteLeft`
// twips into the staff, then the other two members pressed into its column
// with the whole-note tool (position 0: third and fifth above; 1: sixth and
// fourth below; 2: third above and fourth below). No tool the student left
// pressed reaches the notes. The caller lays the column out again after
// giving the notes their accidentals. Returns the root's element, 0 when
// the staff had no room.
int WriteClosedTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines, int t,
                     int step, int position, int noteLeft);

// Lays out one exercise of lesson 57.
void SetupSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                      ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger,
                      ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc);

// Grades lesson 57: a triad scores 14.286 when its root, kind and position
// tiles name its notes.
void CalculateSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Accidental>& KeySign);

// Lays out one exercise of lesson 59.
void SetupSolveOpenTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc);

// Grades lesson 59 as lesson 57, with four notes a triad on the two staves
// of the grand staff and all four kinds of triad.
void CalculateSolveOpenTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                              ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                              ControlArray<Accidental>& KeySign);

// The four notes of one triad of lesson 59 as its draws spread them: the
// first draw (0-3: root, root, third or fifth aimed at the bass), the layout
// (0-11), the distribution D (0: one note on the lower staff, 3: three, 1
// and 2: two each) and, for D 1 or 2, the third draw (below
// OpenTriadThirdDrawCount). Each note is given by its staff step (0 the
// bottom line of its own staff); the first `lowerCount` notes stand on the
// lower staff, the first of each staff is written first and the others are
// added to it in order, the upper staff's before the lower staff's when
// `upperAddedFirst`.
struct OpenTriadVoicing {
    std::array<int, 4> steps{};
    int lowerCount = 1;
    bool upperAddedFirst = false;
};
OpenTriadVoicing VoiceOpenTriad(int key, bool minorMode, int firstDraw, int layout, int distribution, int thirdDraw);
// How many voicings the third draw chooses among for a first draw and a D
// of 1 or 2.
int OpenTriadThirdDrawCount(int firstDraw, int distribution);

// Shared by the generators of lessons 57 and 59: one answer line of chord
// m, 900 twips long, in the chord's bar counted from the line template's X1
// `x0`.
void PlaceSolveAnswerLine(Line& line, double x0, int m, double y);

}  // namespace tq

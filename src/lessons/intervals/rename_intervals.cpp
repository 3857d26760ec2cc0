// Lessons 40, 41, 44, 46 and 47: the exercise of intervals to name and
// change (invert, or respell enharmonically).
#include "lessons/intervals/rename_intervals.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/random_interval_names.h"
#include "lessons/intervals/write_intervals.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {
namespace {

constexpr int kRenameItems = 13;
constexpr int kSegmentsARow = 14;
constexpr double kRenameItemStep = 1000;  // twips from one item to the next
// Twips from the given row to the student's: between a note on the space
// under the given staff's third leger line and one on the space over the
// answer staff's, room for the given row's answer lines and tiles (or
// lesson 41's names) with two white pixels either side.
constexpr double kGivenToAnswerRow = 2250;

// How a lesson changes its given intervals.
enum class Change {
    Invert,          // 40
    WriteAndInvert,  // 41: the upper note is the student's to write
    InvertNewClef,   // 44
    Enharmonic,      // 46
    Compound,        // 47
};

Change ChangeOf(int lesson) {
    switch (lesson) {
        case 41: return Change::WriteAndInvert;
        case 44: return Change::InvertNewClef;
        case 46: return Change::Enharmonic;
        case 47: return Change::Compound;
        default: return Change::Invert;
    }
}

// The alteration table: what draw r makes of the accidental the key gives
// the upper note (columns: sharp, none, flat). Row 2 diminishes only the
// imperfect numbers; for the perfect ones it keeps the key's accidental.
struct AlterationRow {
    std::array<int, 3> perfect;
    std::array<int, 3> imperfect;
};
constexpr std::array<AlterationRow, 4> kAlterations = {{
    {{accSharp, accNone, accFlat}, {accSharp, accNone, accFlat}},                // major or perfect
    {{accNone, accFlat, accDoubleFlat}, {accNone, accFlat, accDoubleFlat}},      // minor, or diminished
    {{accSharp, accNone, accFlat}, {accFlat, accDoubleFlat, accFlat}},           // diminished
    {{accDoubleSharp, accSharp, accNone}, {accDoubleSharp, accSharp, accNone}},  // augmented
}};

bool ImperfectInAnyOctave(int distance) {
    const int m = distance % 7;
    return m == 1 || m == 2 || m == 5 || m == 6;
}

size_t AccidentalColumn(int accidental) { return accidental == accSharp ? 0 : accidental == accFlat ? 2 : 1; }

// C, E, F and B: the letters a natural note can be respelled from.
bool NaturalRespells(int letter) { return letter == 1 || letter == 3 || letter == 4 || letter == 7; }

// Lesson 44's instruction names the inversion's clef (draw c1).
constexpr std::array<const char*, 4> kClefWords = {"Tenor", "Treble", "Bass", "Alto"};

}  // namespace

int AlteredUpperAccidental(int fromKey, int distance, int r) {
    if (r < 0 || r >= static_cast<int>(kAlterations.size())) return fromKey;
    const AlterationRow& row = kAlterations[static_cast<size_t>(r)];
    return (ImperfectInAnyOctave(distance) ? row.imperfect : row.perfect)[AccidentalColumn(fromKey)];
}

int EnharmonicUpperAccidental(int letter, int distance, int r1, int r2) {
    int a = r1 == 1 ? (distance == 7 ? accFlat : accSharp) : accFlat;
    if (NaturalRespells(letter)) {
        if (distance == 3)
            a = r2 == 1 ? accFlat : accSharp;
        else if (distance == 4)
            a = r2 == 1 ? accNone : accSharp;
        else if (r2 == 1)
            a = accNone;
    }
    return a;
}

int CompoundDistance(int d, int letter, double rnd) {
    if (d + letter > 8) return Int((8 - letter) * rnd + 8);
    if (d == 0) d = 7;
    return d + letter <= 8 ? d + 7 : 15 - letter;
}

QString InversionClefWord(int c1) {
    return c1 >= 0 && c1 < static_cast<int>(kClefWords.size()) ? QString::fromLatin1(kClefWords[static_cast<size_t>(c1)])
                                                                  : QString();
}

void SetupRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                          ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Line>& objLine,
                          ControlArray<Label>& objTile, ControlArray<Staff>& objStaff, ControlArray<Label>* objWords,
                          ControlArray<Clef>* objGivenClef) {
    const Change change = ChangeOf(g.nLesson);
    const bool newClef = change == Change::InvertNewClef && objGivenClef;
    const bool writeUpper = change == Change::WriteAndInvert;

    objNote2(0).AccidentalOffset = 0;
    BeginExercise(frm);
    if (change == Change::Enharmonic)
        WriteInstruction(frm,
                         QStringLiteral("Name the following intervals, change the UPPER note enharmonically and re-name."));
    if (change == Change::InvertNewClef)
        WriteInstruction(frm, QStringLiteral("Name the following intervals. Invert them in the ") +
                                  InversionClefWord(Int(Rnd() * 4)) + QStringLiteral(" clef and rename them."));

    ExerciseClef clef{};
    if (newClef) {
        clef = DrawnGivenClef(Int(Rnd() * 4));
        (*objGivenClef)(0).Clef = clef.clef;
        (*objGivenClef)(0).Top = clef.top;
        ClearExercise({{kRenameTileColumn, &objTile}, {kNoteColumn, &objNote}, {kClefColumn, &objClef}, {kRomanColumn},
                       {kMetreColumn}},
                      {&objNote2, &objBar, &objLine, &objStaff, objGivenClef});
    } else {
        clef = WrittenIntervalClef(frm.nExerciseCounter - 1);
        objClef(0).Clef = clef.clef;
        objClef(0).Top = clef.top;
        ClearExercise({{kRenameTileColumn, &objTile}, {kNoteColumn, &objNote}},
                      {&objNote2, &objBar, &objLine, &objClef, &objStaff, objWords});
    }

    for (int j = 1; j <= 2 * kSegmentsARow; ++j) {
        const int c = (j - 1) % kSegmentsARow;
        Staff& staff = objStaff.Load(j);
        staff.Left = objStaff(0).Left + kRenameItemStep * c - (c > 0 ? 150 : 0);
        staff.Top = objStaff(0).Top + kGivenToAnswerRow * ((j - 1) / kSegmentsARow);
        ShowInFront(staff);
    }
    if (newClef) {
        ShowInFront(objGivenClef->Load(1));
    } else {
        ShowInFront(objClef.Load(1));
        Clef& lowerClef = objClef.Load(2);
        lowerClef.Top = objClef(0).Top + kGivenToAnswerRow;
        ShowInFront(lowerClef);
    }

    UsedIntervalNames used(kRenameItems + 2);
    for (int i = 1; i <= kRenameItems; ++i) {
        const double shift = kRenameItemStep * (i - 1);
        int key = Int(Rnd() * 15 - 7);

        BarLine& bar = objBar.Load(i);
        bar.Left = objBar(0).Left + shift - kItemBarLineLead;
        AddSegmentAt(bar, objStaff(i + 1), RowRounding::Down);
        AddSegmentAt(bar, objStaff(i + kSegmentsARow + 1), RowRounding::Down);
        ShowInFront(bar);

        if (writeUpper && objWords) {
            Label& name = objWords->Load(i);
            name.Left = (*objWords)(0).Left + shift + 130;
            SetRandomIntervalName(i, used, false, objWords);
            used[static_cast<size_t>(i)] = name.Caption.v();
            ShowInFront(name);
            // A name no accidental can spell on the tonic (a diminished third
            // above G flat) has no right answer: the key is drawn again.
            while (!IntervalWritableOnTonic(key, name.Caption.v(), false, g.nIntervalTerm)) key = Int(Rnd() * 15 - 7);
        }
        const int letter = TonicLetterOfMajor(key);

        const int lowerIndex = writeUpper ? i : 2 * i - 1;
        Note& lower = objNote2.Load(lowerIndex);
        lower.AccidentalName = change == Change::Enharmonic ? accNone : TonicAccidentalOfMajor(key);
        lower.Left = objNote2(0).Left + shift;
        lower.Top = StepTop(objNote2(0), clef.stepOffset + letter);
        lower.Tag = QString::number(i + 1);
        SnapOntoStaff(frm, lowerIndex, objNote2, objStaff(i + 1));
        ShowInFront(lower);

        // The distance and alteration are drawn in lesson 41 too, unused.
        int d = 0;
        int upperLetter = 0;
        int a = accNone;
        for (;;) {
            d = Int(Rnd() * 8);
            if (change == Change::Enharmonic && d == 0) d = 7;
            if (change == Change::Compound) d = CompoundDistance(d, letter, d + letter > 8 ? Rnd() : 0.0);
            upperLetter = ((letter + d - 1) % 7) + 1;
            a = EffectiveAccidental(objNote2(0), upperLetter, key);
            if (change != Change::Enharmonic) {
                a = AlteredUpperAccidental(a, d, Int(Rnd() * 4));
                break;
            }
            const int r1 = Int(Rnd() * 2);
            const int r2 = Int(Rnd() * 2);
            a = EnharmonicUpperAccidental(upperLetter, d, r1, r2);
            // The student names the given interval with the palette: one it
            // cannot name (F to B sharp, a doubly augmented fourth) is drawn
            // again. The lower note is natural.
            if (QualityOfPitches(d, PitchOfLetter(letter, accNone), PitchOfLetter(upperLetter, a), a == accNone) !=
                kNoQuality)
                break;
        }
        if (writeUpper) continue;

        Note& upper = objNote2.Load(2 * i);
        // A unison's upper note sounds as the lower one: it carries none.
        upper.AccidentalName = d > 0 ? a : accNone;
        upper.Left = objNote2(0).Left + shift;
        upper.Top = StepTop(objNote2(0), clef.stepOffset + letter + d);
        upper.Tag = QString::number(i + 1);
        // Heads of a unison or second stand side by side; accidentals of
        // close notes step apart.
        lower.AccidentalOffset = 2;
        upper.AccidentalOffset = 2;
        if (upper.AccidentalName != accNone) {
            if (d == 1) {
                upper.NoteLeft = 44;
                lower.AccidentalOffset = 15;
                upper.AccidentalOffset = 16;
            } else if (d >= 2 && d <= 5) {
                lower.AccidentalOffset = 11;
            }
        } else if (d <= 1) {
            upper.NoteLeft = 44;
        }
        SnapOntoStaff(frm, 2 * i, objNote2, objStaff(i + 1));
        ShowInFront(upper);
    }
    std::vector<const Note*> given;
    for (int k = 1; k <= objNote2.UBound(); ++k)
        if (objNote2.IsLoaded(k) && objNote2(k).Visible) given.push_back(&objNote2(k));
    CentreBarLinesBetweenIntervals(objBar, given);

    const int lines = writeUpper ? kRenameItems : 2 * kRenameItems;
    const int f = writeUpper ? kRenameItems : 0;
    for (int m = 1; m <= lines; ++m) {
        Line& line = objLine.Load(m);
        const double x = kRenameItemStep * ((m - 1 + f) % kRenameItems);
        const double y = kGivenToAnswerRow * ((m - 1 + f) / kRenameItems);
        line.SetEnds(objLine(0).X1 + x, objLine(0).Y1 + y, objLine(0).X2 + x, objLine(0).Y2 + y);
        ShowInFront(line);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq

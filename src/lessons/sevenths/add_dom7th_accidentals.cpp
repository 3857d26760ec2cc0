/*
 * Sets up and grades a row of seven dominant seventh chords that are shown without their
 * accidentals, which the student adds along with a key name on the line for each chord. Setup
 * draws one mode for the whole exercise, then a key and an inversion for each chord. Grading does
 * not go back to the drawn key: it tests whether the notes are the dominant seventh of the key the
 * student named, in the mode asked for. Chord c stands on staff c + 1 and has answer line c, and
 * both halves rely on that numbering.
 */
#include "lessons/sevenths/add_dom7th_accidentals.h"

#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/sevenths/chord_row.h"
#include "lessons/sevenths/create_dom7th.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kAccidentalChords = 7;
constexpr double kChordNoteWidth = 1500;
constexpr int kAccidentalChordNoteLeft = 65;
constexpr double kLineTemplateX1 = 800;
constexpr double kChordLineStart = 800;  // a chord's answer line, from the line template's X1
constexpr double kChordLineEnd = 1900;
// Four notes to a chord, with their accidentals hidden, since adding those is the student's task.
constexpr Dom7thLayout kBareChord{.nNoteLimit = 4, .nSpacing = 500, .nOffset = 300, .nNoteOffset = 150,
                                  .fHideAcc = true};
// Root position and three inversions. Setup draws from them and the check tries them in turn, so
// both use this one count.
constexpr int kSeventhPositions = 4;
// Seven chords at 14.2858 come to 100.0006, so a faultless exercise does not fall short of 100.
constexpr double kChordWeight = 14.2858;

const QString kInstruction = QStringLiteral("Add accidentals to the following to make them Dominant sevenths. ");

// Whether chord b's notes are the dominant seventh of `key` in any
// position, the accidentals read as written on them.
bool SpellsDom7thOf(frmTonquill& frm, int b, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                    ControlArray<Staff>& StaffLines, MusicKey& key) {
    // The student is not asked for the position, so one match is enough and the loop stops there.
    for (int p = 0; p < kSeventhPositions; ++p)
        if (CheckDom7th(frm, b, NoteSymbol, ClefSymbol, StaffLines, key, p)) return true;
    return false;
}

// Whether chord b's notes are the dominant seventh of any key of the mode.
bool SpellsSomeDom7th(frmTonquill& frm, int b, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                      ControlArray<Staff>& StaffLines, bool minor) {
    // A scratch key that belongs to no control array, so trying out keys leaves the student's
    // names alone.
    MusicKey any;
    any.ScaleMode = minor ? 1 : 0;
    for (int key = -7; key <= 7; ++key) {
        any.KeyScale = key;
        // Has to be repeated after each change of KeyScale, because the check works from the
        // dominant described for the current key. At worst this makes 15 keys times 4 positions,
        // 60 checks.
        DescribeDominantOf(any);
        if (SpellsDom7thOf(frm, b, NoteSymbol, ClefSymbol, StaffLines, any)) return true;
    }
    return false;
}

}  // namespace

void SetupAddDom7thAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                               ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<Staff>& StaffLines, ControlArray<Line>& LineBase,
                               ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign) {
    // Changes to element 0 come before the loading further down, because the new notes and lines
    // start from these templates.
    NoteSymbol(0).Width = kChordNoteWidth;
    NoteSymbol(0).NoteLeft = kAccidentalChordNoteLeft;
    Line& lineModel = LineBase(0);
    lineModel.SetEnds(kLineTemplateX1, lineModel.Y1, lineModel.X2, lineModel.Y2);
    BeginExercise(frm);

    // One draw for all seven chords. The grader finds the mode by looking for "minor" in the text
    // of lblLessonName, so neither kInstruction nor the major sentence may contain that word.
    const bool major = Int(2 * Rnd()) == 1;
    WriteInstruction(frm, kInstruction + (major ? QStringLiteral("Name the major key for each. ")
                                                : QStringLiteral("Name the minor key for each. ")));
    const ExerciseClef clef = ClefOfExercise(frm.nExerciseCounter);
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.kind;
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kClefColumn}, {kRomanColumn}, {kMetreColumn}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &lblAs, &KeySign});

    // Chord c takes staff c + 1, so the seven chords fill staves 2 to 8 and staff 1 comes before
    // them.
    LayOutChordRow(StaffLines, 1, kAccidentalChords + 1, 0);
    ShowInFront(ClefSymbol.Load(kClefElement));
    Label& caption = lblAs.Load(1);
    caption.Caption = QStringLiteral("Key:");
    ShowInFront(caption);

    DistinctKeys keys(15, 7);
    for (int c = 1; c <= kAccidentalChords; ++c) {
        const Staff& staff = StaffLines(c + 1);
        BarLine& bar = LoadChordBar(Bar, c);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);

        // Seven sharps only ever comes from a redraw.
        const int key = keys.Draw(Int(Rnd() * 14 - 7));
        // Gives 0 to 3, one of the four positions.
        const int inversion = Int(Rnd() * kSeventhPositions);

        Line& line = LineBase.Load(c);
        // The template's X1 was set to 800 above, so the first line runs from 1600 to 2700, and
        // each further one lies a bar width to the right.
        const double across = lineModel.X1 + kChordBarWidth * (c - 1);
        line.SetEnds(across + kChordLineStart, lineModel.Y1, across + kChordLineEnd, lineModel.Y1);
        ShowInFront(line);

        // An invisible element that carries the drawn key and mode of chord c.
        Accidental& holder = KeySign.Load(c);
        holder.KeyNewMajor = key;
        holder.Tag = major ? QStringLiteral("major") : QStringLiteral("minor");
        holder.Visible = false;

        CreateDom7th(frm, c, StaffLines, ClefSymbol(kClefElement), NoteSymbol, key, inversion, major, false,
                     kAccidentalChordNoteLeft, kBareChord);
        // Needs the chord's notes and its bar line in place, so it comes after both are made.
        KeepChordClearOfItsBarLine(NoteSymbol, Bar, c, {QString::number(c + 1)}, ClefSymbol(kClefElement), {});
    }
    FinishExerciseLayout(frm);
}

void CalculateAddDom7thAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                   ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                   ControlArray<tq::Clef>& ClefSymbol, ControlArray<Line>& LineBase) {
    BeginGrading(frm);
    const bool minorAsked =
        (*frm.lblLessonName)->toPlainText().contains(QLatin1String("minor"), Qt::CaseInsensitive);
    // A chord that passes its check turns its notes black again.
    for (int i = 1; i <= NoteSymbol.UBound(); ++i)
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kIncorrectDom7thOrMissingKey);
    // Clears the marks of an earlier grading; names found wrong below are marked afresh.
    for (int i : InUseIndexes(ChordSymbol, kKeyNameColumn))
        if (ChordSymbol.IsLoaded(i)) MarkItem(ChordSymbol(i), true, QString());

    // Staff 1 holds no chord, so grading starts at 2 and takes answer line b - 1.
    for (int b = 2; b <= StaffLines.UBound(); ++b) {
        const int c = b - 1;
        if (!StaffLines.IsLoaded(b)) continue;
        const std::vector<int> names = TilesOn(ChordSymbol, kKeyNameColumn, LineBase, c);
        // One key a chord: a further name earns nothing.
        for (size_t k = 1; k < names.size(); ++k)
            MarkItem(ChordSymbol(names[k]), false, kIncorrectDom7thOrMissingKey);
        // A chord without a name is not checked at all: it earns nothing and its notes stay red
        // from the loop above.
        if (names.empty()) continue;

        MusicKey& name = ChordSymbol(names.front());
        const bool modeRight = (name.ScaleMode != 0) == minorAsked;
        bool right = false;
        if (modeRight) {
            // The name asks for its own dominant seventh, the sign on its
            // letter tested: a G marked sharp is no key of G.
            DescribeDominantOf(name);
            name.ForcedKey = true;
            right = SpellsDom7thOf(frm, b, NoteSymbol, ClefSymbol, StaffLines, name);
        }
        if (right) {
            frm.ExerciseScore += kChordWeight;
            continue;
        }
        // Notes that spell a dominant seventh of the asked mode are right
        // whatever the name says: the fault is the name's, and only it
        // turns red.
        const bool notesRight = SpellsSomeDom7th(frm, b, NoteSymbol, ClefSymbol, StaffLines, minorAsked);
        if (!modeRight) {
            MarkItem(name, false, kIncorrectMode);
        } else if (notesRight) {
            MarkItem(name, false, kIncorrectKeyOrDom7th);
        }
    }
    FinishGrading(frm);
}

}  // namespace tq

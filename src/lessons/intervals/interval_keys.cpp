/*
 * Draws three intervals on staff segments and grades the numeral and key-name tiles the student
 * sets out for them. Setup and grading share KeysHoldingInterval: setup uses it to turn down an
 * interval with too many answers, grading to list the answers it then looks for row by row. The
 * drawn keys are not stored, so grading reads each interval back from its two notes. Both sides
 * therefore depend on the same numbering of notes, segments and rows. Results end up in the marks
 * on the items and in frm.ExerciseScore.
 */
#include "lessons/intervals/interval_keys.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/key_columns.h"
#include "lessons/scales/key_name_check.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kKeyItems = 3;
constexpr double kKeySegmentStep = 1000;
constexpr double kKeySegmentOverlap = 150;
// Three full columns add up to 100.002, so the rounded third does not leave the total short of
// 100.
constexpr double kKeyItemWeight = 33.334;

// How the two heads and their accidentals stand apart, by the interval's
// distance in steps (1 second .. 7 octave): the upper head's NoteLeft (0
// keeps the template's) and the accidental offsets of the lower and upper
// note when the upper note carries an accidental (plain place 2 otherwise).
struct Spacing {
    int upperNoteLeft;
    int lowerOffset;
    int upperOffset;
};
constexpr int kPlainOffset = 2;
constexpr std::array<Spacing, 7> kSpacing = {{
    {44, 15, 16},  // second: the heads side by side
    {0, 11, 2},
    {0, 11, 2},
    {0, 11, 2},
    {0, 11, 2},
    {0, 2, 2},  // seventh
    {0, 2, 2},  // octave
}};

const QString kWrongKeyNameCount = QStringLiteral("Incorrect number of key names.");
const QString kMissingChordName = QStringLiteral("Missing chord name.");
const QString kMissingNumeral = QStringLiteral("Missing technical name.");

int Written(int accidental) { return accidental == accNatural ? accNone : accidental; }

// The accidental a drawn key's tonic is written with: flat from two flats,
// sharp from six sharps.
int TonicAccidental(int key) { return key < -1 ? accFlat : key > 5 ? accSharp : accNone; }

}  // namespace

// Tries all 15 signatures in both modes and keeps a key when both accidentals agree with it. The
// upper letter needs no degree check, since a seven-note scale has every letter. The fifth C to G,
// both plain, is held by six major keys (four flats to one sharp) and four minor ones; D minor and
// A minor drop out because their raised sevenths are C sharp and G sharp.
std::vector<KeyOfInterval> KeysHoldingInterval(int lowerLetter, int lowerAccidental, int upperLetter,
                                               int upperAccidental) {
    std::vector<KeyOfInterval> keys;
    for (int key = -7; key <= 7; ++key) {
        for (int mode : {0, 1}) {
            const bool major = mode == 0;
            for (int degree = 1; degree <= 7; ++degree) {
                // The helpers take the mode in opposite senses: ScaleDegreeLetter is passed true
                // for minor, KeyAccidental true for major.
                if (ScaleDegreeLetter(key, !major, degree) != lowerLetter) continue;
                if (KeyAccidental(lowerLetter, key, major) != Written(lowerAccidental)) continue;
                if (KeyAccidental(upperLetter, key, major) != Written(upperAccidental)) continue;
                keys.push_back({key, mode, degree});
            }
        }
    }
    return keys;
}

// Works from the templates at index 0. The clef template is set before ClefSymbol.Load(1) so that
// the loaded copy shows this exercise's clef.
void SetupNameIntervalKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                           ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                           ControlArray<Line>& LineBase, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic) {
    BeginExercise(frm);
    frm.NoteSymbol2(0).AccidentalOffset = 0;
    // With the counter at 3 the lookup gets 2 and picks the bass clef.
    const ExerciseClef clef = KeyIntervalClef(frm.nExerciseCounter - 1);
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.clef;
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kClefColumn}, {kRomanColumn, &ChordRoman},
                   {kMetreColumn}},
                  {&lblAs, &NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &lblMusic});

    StartKeyNamesMajor(frm, ChordSymbol);

    for (int k = 1; k <= kKeyItems + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = StaffLines(0).Top;
        // Segments after the first all move left by the same overlap, so they start 0, 850, 1850
        // and 2850 twips from the template: only the first step is shorter.
        staff.Left = StaffLines(0).Left + kKeySegmentStep * (k - 1) - (k > 1 ? kKeySegmentOverlap : 0);
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    const Note& model = NoteSymbol(0);
    for (int i = 1; i <= kKeyItems; ++i) {
        // An interval that more keys hold than a column has rows (an octave
        // on a tonic from three flats up) could never be answered whole:
        // draw it again.
        int key = 0, t = 0, d = 0;
        // Ten keys still fit the ten rows, so only eleven or more cause a new draw. The test uses
        // the same letters and signs the notes will show, which are what grading reads back.
        do {
            // Int(Rnd() * 15) gives 0 to 14, hence keys -7 to 7. The distance below runs from 1 to
            // 7 steps, so a unison is never drawn.
            key = Int(Rnd() * 15) - 7;
            t = TonicLetterOfMajor(key);
            d = Int(Rnd() * 7) + 1;
        } while (KeysHoldingInterval(t, TonicAccidental(key), LetterAbove(t, d),
                                     KeyAccidental(LetterAbove(t, d), key, true))
                     .size() > static_cast<size_t>(kIntervalKeyRows));
        const int u = LetterAbove(t, d);
        const Staff& staff = StaffLines(i + 1);
        const double left = model.Left + kKeySegmentStep * (i - 1);

        BarLine& bar = Bar.Load(i);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kKeySegmentStep * (i - 1);
        ShowBarOnStaff(bar, staff);

        Note& lower = NoteSymbol.Load(2 * i - 1);
        lower.AccidentalName = TonicAccidental(key);
        lower.Top = StepTop(model, t + clef.stepOffset);
        lower.Left = left;
        lower.Tag = QString::number(i + 1);
        Note& upper = NoteSymbol.Load(2 * i);
        // The sign comes from the major scale on the lower note, so the interval is always major
        // or perfect.
        upper.AccidentalName = KeyAccidental(u, key, true);
        // The height uses t + d, not the letter u, which has lost its octave: with t = 6 and d = 4
        // the letter is 3, but the note must stand four steps above the lower one.
        upper.Top = StepTop(model, t + d + clef.stepOffset);
        upper.Left = left;
        upper.Tag = QString::number(i + 1);

        const Spacing& spacing = kSpacing[static_cast<size_t>(d - 1)];
        lower.AccidentalOffset = kPlainOffset;
        upper.AccidentalOffset = kPlainOffset;
        // A second needs its heads side by side with or without a sign, so this does not wait for
        // the accidental test below. For D to F sharp (d = 2) NoteLeft stays as it is and the
        // offsets become 11 and 2.
        if (spacing.upperNoteLeft) upper.NoteLeft = spacing.upperNoteLeft;
        if (upper.AccidentalName != accNone) {
            lower.AccidentalOffset = spacing.lowerOffset;
            upper.AccidentalOffset = spacing.upperOffset;
        }
        SnapOntoStaff(frm, 2 * i - 1, NoteSymbol, staff);
        ShowInFront(lower);
        SnapOntoStaff(frm, 2 * i, NoteSymbol, staff);
        ShowInFront(upper);
    }

    // Grading finds a column's rows by the same kIntervalKeyRows, so the count passed here must
    // match.
    LayOutKeyColumns(lblMusic, LineBase, lblAs, kIntervalKeyRows, 0);
    FinishExerciseLayout(frm);
}

// An interval scores all or nothing, and tiles are judged only after every column has been
// searched.
void CalculateNameIntervalKeys(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Staff>& StaffLines,
                               ControlArray<MusicKey>& ChordRoman, ControlArray<MusicKey>& ChordSymbol) {
    BeginGrading(frm);
    frm.nGrabX = 0;
    frm.nGrabY = 0;

    // Every tile is judged afresh: reset once, before any column looks at it.
    std::vector<int> numerals, names;
    // Only loaded tiles enter the two lists, so the loops below can use their indexes without
    // asking again.
    for (int i : InUseIndexes(ChordRoman, kRomanColumn))
        if (ChordRoman.IsLoaded(i)) numerals.push_back(i);
    for (int i : InUseIndexes(ChordSymbol, kKeyNameColumn))
        if (ChordSymbol.IsLoaded(i)) names.push_back(i);
    for (int i : numerals) MarkItem(ChordRoman(i), true, {});
    for (int i : names) MarkItem(ChordSymbol(i), true, {});
    // Indexed directly by tile index, hence UBound + 1. The flags outlive the column loop because
    // the final marking needs the result of all three columns.
    std::vector<bool> numeralAnswered(static_cast<size_t>(ChordRoman.UBound() + 1), false);
    std::vector<bool> nameAnswered(static_cast<size_t>(ChordSymbol.UBound() + 1), false);

    for (int i = 1; i <= kKeyItems; ++i) {
        const int lowerIndex = 2 * i - 1, upperIndex = 2 * i;
        // An interval with a missing part is passed over: it adds no score and its notes get no
        // mark.
        if (!NoteSymbol.IsLoaded(lowerIndex) || !NoteSymbol.IsLoaded(upperIndex) || !StaffLines.IsLoaded(i + 1) ||
            !ClefSymbol.IsLoaded(1))
            continue;
        Note& lower = NoteSymbol(lowerIndex);
        Note& upper = NoteSymbol(upperIndex);
        MarkItem(lower, true, {});
        MarkItem(upper, true, {});
        g.fMouseIsDown = false;
        const Staff& staff = StaffLines(i + 1);
        const std::vector<KeyOfInterval> keys = KeysHoldingInterval(
            LetterIndexAtStep(frm, lowerIndex, NoteSymbol, ClefSymbol(1), staff), lower.AccidentalName,
            LetterIndexAtStep(frm, upperIndex, NoteSymbol, ClefSymbol(1), staff), upper.AccidentalName);

        std::vector<const Line*> rows;
        for (int r = kIntervalKeyRows * (i - 1) + 1; r <= kIntervalKeyRows * i; ++r)
            if (LineBase.IsLoaded(r)) rows.push_back(&LineBase(r));

        int answered = 0;
        // Each key takes the first pair that fits and stops there. A second copy of the same pair
        // stays unflagged and so counts as stray below.
        for (const KeyOfInterval& k : keys) {
            bool found = false;
            for (const Line* row : rows) {
                for (int d : numerals) {
                    const MusicKey& numeral = ChordRoman(d);
                    if (!StandsOnKeyRow(numeral, *row, false) || numeral.RomanNumber != k.degree) continue;
                    for (int n : names) {
                        const MusicKey& name = ChordSymbol(n);
                        if (!StandsOnKeyRow(name, *row, true) || name.KeyScale != k.key ||
                            name.ScaleMode != k.mode || !KeyNameBesideNumeral(name, numeral) ||
                            !KeyNameMarkFits(name.KeyScale, name.ScaleMode, name.ForcedAccidental))
                            continue;
                        numeralAnswered[static_cast<size_t>(d)] = true;
                        nameAnswered[static_cast<size_t>(n)] = true;
                        found = true;
                        break;
                    }
                    if (found) break;
                }
                if (found) break;
            }
            if (found) ++answered;
        }

        // Whatever else stands on the column's rows spoils it: a key named
        // twice, a wrong pair, a lone tile.
        bool stray = false;
        // Reads the flags the key search has just set, so it must run after that search is
        // complete for this column.
        for (const Line* row : rows) {
            for (int d : numerals)
                if (StandsOnKeyRow(ChordRoman(d), *row, false) && !numeralAnswered[static_cast<size_t>(d)]) stray = true;
            for (int n : names)
                if (StandsOnKeyRow(ChordSymbol(n), *row, true) && !nameAnswered[static_cast<size_t>(n)])
                    stray = true;
        }
        // Without the empty test, an interval no key holds would score with a blank column, as 0
        // answered equals 0 keys.
        if (!keys.empty() && answered == static_cast<int>(keys.size()) && !stray) {
            frm.ExerciseScore += kKeyItemWeight;
        } else {
            MarkItem(lower, false, kWrongKeyNameCount);
            MarkItem(upper, false, kWrongKeyNameCount);
        }
    }
    // This also catches tiles that stand on no row at all, which the stray test of a column does
    // not see.
    for (int n : names)
        if (!nameAnswered[static_cast<size_t>(n)]) MarkItem(ChordSymbol(n), false, kMissingChordName);
    for (int d : numerals)
        if (!numeralAnswered[static_cast<size_t>(d)]) MarkItem(ChordRoman(d), false, kMissingNumeral);
    g.fMouseIsDown = false;
    FinishGrading(frm);
}

}  // namespace tq

/*
 * Sets and grades an exercise of six bars, each asking for the dominant seventh of a named key in
 * a named position. The setup ties the parts together by number: task t has label t, its letter on
 * label t + 6, and both its staff and its key on element t + 1, since staff 1 carries only the
 * clef. Nothing else stores the answers: the checker takes the key from ChordSymbol and reads the
 * position back out of the task's caption. Changes to the numbering or the wording must therefore
 * be made on both sides.
 */
#include "lessons/sevenths/indicated_dom7th.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "layout/chords_layout.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/follow_on.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/sevenths/chord_row.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kTasks = 6;
constexpr int kLastExerciseCounter = 5;  // exercises 1-4: counters 2..5

// The clef's short segment, then six bars 2200 twips apart; the clef's
// segment reaches 100 twips into the first bar.
constexpr double kIndicatedClefSegmentWidth = 600;
constexpr double kWideBarWidth = 2200;
constexpr double kFirstBarBack = 1700;
constexpr double kBarWiden = 400;
constexpr int kBarLineWiden = 5;
// A bar line draws its line this far into its box: the closing one stands
// back by as much, so that its line ends the staff.
constexpr double kClosingBarBack = 75;

// The task lines under the staff and the letters over the bars, high enough
// that a head on the third leger line above keeps two white pixels from
// them.
constexpr double kIndicationLineStep = 350;
constexpr double kLetterRise = 1995 + kWritingSentenceDrop;
constexpr double kLetterInset = 600;


// Indexed by position, 0 to 3. Each text must hold the word of the same index in kInversionWords
// and none of the other three, because PositionAsked recovers the position from it.
constexpr std::array<const char*, 4> kInversionTexts = {
    "the root position of the Dominant seventh of",
    "the first inversion of the Dominant seventh of",
    "the second inversion of the Dominant seventh of",
    "the third inversion of the Dominant seventh of",
};
constexpr std::array<const char*, 4> kInversionWords = {"root", "first", "second", "third"};

// Each bar's signature stands 400 twips further left than on a staff of its
// own, and a step lower.
constexpr int kIndicatedSignOffsetX = -400;
constexpr int kIndicatedSignOffsetY = 1;
// Six right bars add up to 100.00002, five to 83.33335.
constexpr double kIndicatedBarWeight = 16.66667;

const QString kIncorrectIndicatedSignature = QStringLiteral("Incorrect Key Signature.");
const QString kIncorrectDominantSeventh = QStringLiteral("Incorrect Dominant 7th.");

// Task 1 gives "a)" and task 6 gives "f)".
QString TaskLetter(int t) { return QString(QChar('a' + t - 1)) + ")"; }

void LayOutBars(ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar) {
    const Staff& model = StaffLines(0);
    for (int v = 1; v <= kTasks + 1; ++v) {
        Staff& staff = StaffLines.Load(v);
        staff.Top = model.Top;
        if (v == 1) {
            staff.Width = kIndicatedClefSegmentWidth;
        } else {
            // The first bar (v = 2) starts 2200 - 1700 = 500 right of the template, and each later
            // one 2200 further on.
            staff.Left = model.Left + kWideBarWidth * (v - 1) - kFirstBarBack;
            staff.Width = model.Width + kBarWiden;
            staff.LineWidth = model.LineWidth + kBarLineWiden;
        }
        ShowInFront(staff);
    }
    // Line t closes staff t + 1 and is placed from that staff's Left and Width, so the staves have
    // to be laid out first. The clef's segment gets no line.
    for (int t = 1; t <= kTasks; ++t) {
        const Staff& staff = StaffLines(t + 1);
        BarLine& bar = Bar.Load(t);
        bar.Top = Bar(0).Top;
        bar.Left = staff.Left + staff.Width - (t == kTasks ? kClosingBarBack : 0);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);
    }
}

}  // namespace

void SetupWriteDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Staff>& StaffLines, ControlArray<Accidental>& KeySign, ControlArray<Label>& lblAs) {
    BeginExercise(frm);
    const int counter = frm.nExerciseCounter;
    // ClefOfExercise would begin its cycle again at counter 6; passing 0 instead gives treble for
    // every counter above 5.
    const ExerciseClef clef = ClefOfExercise(counter <= kLastExerciseCounter ? counter : 0);
    // The template is set before element kClefElement is loaded further down, so that the loaded
    // clef can take its kind and height from it.
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.kind;
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}, {kClefColumn}, {kRomanColumn},
                   {kMetreColumn}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &StaffLines, &lblAs});

    LayOutBars(StaffLines, Bar);
    ShowInFront(ClefSymbol.Load(kClefElement));

    DistinctKeys keys(15, 7);
    for (int t = 1; t <= kTasks; ++t) {
        const int key = keys.Draw();
        const bool major = Int(2 * Rnd()) == 1;
        // Gives 0 to 3: a draw of 0.8 becomes Int(3.2) = 3, the third inversion.
        const int position = Int(Rnd() * 4);
        const double top = lblAs(0).Top + kIndicationLineStep * (t - 1);

        Label& task = lblAs.Load(t);
        task.Top = top;
        task.Caption = TaskLetter(t) + " " + QString::fromLatin1(kInversionTexts[static_cast<size_t>(position)]);
        ShowInFront(task);

        // The letters take labels 7 to 12, clear of labels 1 to 6, whose captions the checker
        // reads.
        Label& letter = lblAs.Load(t + kTasks);
        letter.Top = lblAs(0).Top - kLetterRise;
        // The letter of task 3 stands 2 * 2200 + 600 = 5000 right of the label template, in step
        // with the bars.
        letter.Left = lblAs(0).Left + kWideBarWidth * (t - 1) + kLetterInset;
        letter.Caption = TaskLetter(t);
        ShowInFront(letter);

        // The key is the task's whole store: what the checker grades against.
        MusicKey& chord = ChordSymbol.Load(t + 1);
        // Uses the same 350 step as the task labels, so each key name keeps level with its own
        // line.
        chord.Top = ChordSymbol(0).Top + kIndicationLineStep * (t - 1);
        // The raised third is passed for both modes here; grading sets the raised notes again
        // through DescribeDominantOf, by the key's mode.
        DescribeChord(chord, key, !major, kDominant, kRootPosition, kRaisedThird);
        KeyNameSentence(task, chord);
        ShowInFront(chord);
    }
    // Element 1 has no task. It is loaded but hidden, so that the keys carry the same numbers as
    // their staves.
    ChordSymbol.Load(1).Visible = false;
    FinishExerciseLayout(frm);
}

int PositionAsked(const QString& taskLine) {
    int position = 0;
    // A caption with "second" gives 2. When none of the words is found the result stays 0, root
    // position, and if several were present the last in the table would win.
    for (size_t p = 0; p < kInversionWords.size(); ++p)
        if (taskLine.contains(QLatin1String(kInversionWords[p]), Qt::CaseInsensitive)) position = static_cast<int>(p);
    return position;
}

void CalculateWriteDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Accidental>& KeySign, ControlArray<Label>& lblAs) {
    BeginGrading(frm);
    // Marks from an earlier grading are taken off every sign first, because the loop below only
    // marks wrong ones.
    for (int i : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(i)) MarkItem(KeySign(i), true, QString());
    // Without a clef no letter can be read, so nothing is scored, but the grading that was begun
    // is still finished.
    if (!ClefSymbol.IsLoaded(kClefElement)) {
        FinishGrading(frm);
        return;
    }
    const tq::Clef& clef = ClefSymbol(kClefElement);
    // Starts at 2 because staff 1 holds the clef alone; a bar whose staff, key or task label is
    // not loaded is passed over.
    for (int i = 2; i <= StaffLines.UBound(); ++i) {
        if (!StaffLines.IsLoaded(i) || !ChordSymbol.IsLoaded(i) || !lblAs.IsLoaded(i - 1)) continue;
        MusicKey& key = ChordSymbol(i);
        // The signature is judged for the student's sake; it scores nothing.
        if (!CheckKeySignature(frm, i, key, StaffLines, KeySign, clef, kIndicatedSignOffsetX, kIndicatedSignOffsetY))
            for (Accidental* sign : OnStaff(KeySign, kKeySignColumn, QString::number(i)))
                MarkItem(*sign, false, kIncorrectIndicatedSignature);

        const int position = PositionAsked(lblAs(i - 1).Caption);
        MarkItem(key, true, QString());
        // Has to come before CheckDom7th, which takes the expected root and accidentals from this
        // element.
        DescribeDominantOf(key);
        // Passing KeyScale has the notes read under the signature of the asked key, not under the
        // signs the student drew. In D major an unsigned C thus counts as C sharp, and a wrong
        // signature does not cost the chord its points.
        if (CheckDom7th(frm, i, NoteSymbol, ClefSymbol, StaffLines, key, position, key.KeyScale.v()))
            frm.ExerciseScore += kIndicatedBarWeight;
        else
            MarkItem(key, false, kIncorrectDominantSeventh);
    }
    FinishGrading(frm);
}

}  // namespace tq

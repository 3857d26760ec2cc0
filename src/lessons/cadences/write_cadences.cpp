/*
 * Sets up the cadence-writing exercises: it chooses the instruction sentence, clears what the
 * arrays hold, lays out the empty staves and draws random keys with their labels.
 * SetupWriteCadences drives the whole path. It fixes the element 0 templates first, then clears,
 * writes the instruction, and last loads the numbered labels and key names at positions measured
 * from those templates. The sentence is more than display text, because the checkers read the
 * asked time and kind of cadence back out of it.
 */
#include "lessons/cadences/write_cadences.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kFirstCadenceCounter = 2;
constexpr int kLastCadenceCounter = 7;
// Counters 2 to 7 give 7 - 2 + 1 = 6 sentences per lesson, and a sentence's index is its counter
// less 2.
constexpr int kCountersAsked = kLastCadenceCounter - kFirstCadenceCounter + 1;

// Lesson 68: 2/2, 2/4, 3/4, each perfect then plagal; lesson 70 the two
// imperfect forms; lesson 71 all three kinds, one time per counter pair.
struct LessonSentences {
    int lesson;
    std::array<const char*, kCountersAsked> sentences;
};
// The checkers search this wording, so a sentence must keep its "2/2", "2/4" or "3/4" and, in
// lessons 68 and 70, its "perfect", "imperfect" and "I-V" texts. A row with fewer than six
// sentences would still compile and leave null pointers at its end.
constexpr std::array<LessonSentences, 3> kInstructions = {{
    {68,
     {"Write in 2/2 time, a two bar example of a perfect cadence in each of these keys.",
      "Write in 2/2 time, a two bar example of a plagal cadence in each of these keys.",
      "Write in 2/4 time, a two bar example of a perfect cadence in each of these keys.",
      "Write in 2/4 time, a two bar example of a plagal cadence in each of these keys.",
      "Write in 3/4 time, a two bar example of a perfect cadence in each of these keys.",
      "Write in 3/4 time, a two bar example of a plagal cadence in each of these keys."}},
    {70,
     {"Write in 2/2 time, a two bar example of an imperfect cadence (I-V) in each of these keys.",
      "Write in 2/2 time, a two bar example of an imperfect cadence (IV-V) in each of these keys.",
      "Write in 2/4 time, a two bar example of an imperfect cadence (I-V) in each of these keys.",
      "Write in 2/4 time, a two bar example of an imperfect cadence (IV-V) in each of these keys.",
      "Write in 3/4 time, a two bar example of an imperfect cadence (I-V) in each of these keys.",
      "Write in 3/4 time, a two bar example of an imperfect cadence (IV-V) in each of these keys."}},
    {71,
     {"Write in 2/2 time, a two bar example of each of the three kinds of cadences in the following key.",
      "Write in 2/2 time, a two bar example of each of the three kinds of cadences in the following key.",
      "Write in 2/4 time, a two bar example of each of the three kinds of cadences in the following key.",
      "Write in 2/4 time, a two bar example of each of the three kinds of cadences in the following key.",
      "Write in 3/4 time, a two bar example of each of the three kinds of cadences in the following key.",
      "Write in 3/4 time, a two bar example of each of the three kinds of cadences in the following key."}},
}};

// Keys drawn: lesson 68 up to four sharps or flats, the others six.
int WidestKey(int lesson) { return lesson == 68 ? 4 : 6; }

// Indexed by i - 1 in the setup loop, so the number of keys may not grow past the three entries
// here.
constexpr std::array<const char*, 3> kLabels = {"a)", "b)", "c)"};
// The key list below the label template, its first key clear of a note
// three leger lines below the bass staff of the first cadence, so that a
// press there reaches the staff.
constexpr double kListDrop = 1300;
constexpr double kListStep = 350;
constexpr double kCadenceLabelRise = 1700;  // the cadence labels above the staff
constexpr double kCadenceLabelInset = 600;
constexpr double kCadenceLabelStep = 4200;
constexpr double kKeyNameShift = -1800;  // key names left of their template

// The templates this layout reads or the student's symbols copy.
void SetTemplates(ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                  ControlArray<Staff>& StaffLines, ControlArray<Metre>& tmMeter) {
    // Element 0 is the template. Its values must be in place before the staves are laid out and
    // before the student adds a sign.
    Accidental& sign = KeySign(0);
    sign.KeySignatureMode = 0;
    sign.Width = 135;
    sign.Height = 495;
    StaffLines(0).LineWidth = 200;
    StaffLines(0).Height = 1575;
    tmMeter(0).Top = 815;
    ChordSymbol(0).ForcedKey = false;
}

}  // namespace

QString WriteCadencesInstruction(int lesson, int counter) {
    // The range test has to come before the subtraction below: counter 1 would give -1, which as a
    // size_t is a huge index. Lesson 70 with counter 5 reads index 3, the IV-V sentence in 2/4.
    if (counter < kFirstCadenceCounter || counter > kLastCadenceCounter) return {};
    for (const LessonSentences& row : kInstructions)
        if (row.lesson == lesson)
            return QString::fromLatin1(row.sentences[static_cast<size_t>(counter - kFirstCadenceCounter)]);
    return {};
}

// The checker's oneKey flag makes the same choice between one key and kCadenceCount keys, so the
// two must change together.
int WriteCadencesKeyCount(int lesson) { return lesson == 71 ? 1 : kCadenceCount; }

void SetupWriteCadences(frmTonquill& frm, int lesson, ControlArray<MusicKey>& ChordSymbol,
                        ControlArray<Label>& lblAs, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                        ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter) {
    SetTemplates(ChordSymbol, KeySign, StaffLines, tmMeter);
    BeginExercise(frm);
    // Clearing comes before the layout and the Load calls below, which fill the same arrays again
    // from element 1.
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}, {kClefColumn}, {kRomanColumn},
                   {kMetreColumn, &tmMeter}},
                  {&ChordSymbol, &ClefSymbol, &StaffLines, &Bar, &lblAs});
    WriteInstruction(frm, WriteCadencesInstruction(lesson, frm.nExerciseCounter));
    LayOutCadenceStaves(StaffLines, ClefSymbol, Bar);

    const int n = WriteCadencesKeyCount(lesson);
    const int widest = WidestKey(lesson);
    const Label& labelModel = lblAs(0);
    const MusicKey& keyModel = ChordSymbol(0);
    for (int i = 1; i <= n; ++i) {
        // Int must round down, not towards zero, for each key to be equally likely. With widest 4
        // the range is -4 up to just under 5; a draw of 0.4 gives 3.6 - 4 = -0.4 and so key -1,
        // where cutting off the fraction would give 0 too often.
        const int key = Int(Rnd() * (2 * widest + 1) - widest);
        const int mode = Int(2 * Rnd());
        const QString caption = QString::fromLatin1(kLabels[static_cast<size_t>(i - 1)]);
        // Rows are counted from 0, so the third key (i = 3) lies 1300 + 2 * 350 = 2000 below the
        // label template. The key name further down uses the same sum on its own template, which
        // keeps the two lists in step.
        const double listTop = labelModel.Top + kListDrop + kListStep * (i - 1);
        Label& listed = lblAs.Load(i);
        listed.Top = listTop;
        listed.Caption = caption;
        ShowInFront(listed);
        // The second set of labels follows the first: with three keys the list takes elements 1 to
        // 3 and the staff labels 4 to 6, with one key they are 1 and 2.
        Label& above = lblAs.Load(n + i);
        above.Top = labelModel.Top - kCadenceLabelRise;
        above.Left = labelModel.Left + kCadenceLabelInset + kCadenceLabelStep * (i - 1);
        above.Caption = caption;
        ShowInFront(above);
        MusicKey& keyName = ChordSymbol.Load(i);
        keyName.KeyScale = key;
        keyName.Top = keyModel.Top + kListDrop + kListStep * (i - 1);
        keyName.Left = keyModel.Left + kKeyNameShift;
        keyName.ScaleMode = mode;
        ShowInFront(keyName);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq

/*
 * Builds and grades an exercise in which the student writes intervals of one kind that belong to a
 * given key. Setup keeps no record of its own: the drawn key and mode go into ChordSymbol(1), the
 * kind into lblMusic(0), and the number of intervals shows only in how many staves are loaded.
 * Grading reads all of it back from those controls, so Setup has to run first and the controls
 * must stay unchanged until the answers are judged.
 */
#include "lessons/intervals/intervals_in_key.h"

#include <array>
#include <utility>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/random_interval_names.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"

namespace tq {

namespace {

constexpr double kSegmentStep = 1000;
constexpr double kSegmentOverlap = 150;
constexpr double kInKeyTaskTop = 2500, kInKeyTaskLeft = 500;
constexpr double kAnswerKeyTop = 2500, kAnswerKeyLeft = 4000;
// Sizes kTaskStarts as well as bounding the count, so a larger value needs further wordings in the
// table.
constexpr int kMostIntervals = 5;

// The words before the kind, by how many intervals are asked.
constexpr std::array<const char*, kMostIntervals> kTaskStarts = {
    "Write a ", "Write two different ", "Write three different ", "Write four different ", "Write five different ",
};

const QString kIncorrectIntervalInKey = QStringLiteral("Incorrect Interval.");

}  // namespace

// A count outside the table gives an empty string, which keeps the index count - 1 in range. The
// kind is inserted as it stands, so the caller passes it already singular or plural to suit the
// count.
QString WriteIntervalsInKeyTask(const QString& kind, int count) {
    if (count < 1 || count > kMostIntervals) return {};
    // One augmented interval reads "an augmented ..."; every other kind
    // asked once starts with a consonant.
    const bool an = count == 1 && kind.startsWith(QLatin1Char('a'));
    const QString start =
        an ? QStringLiteral("Write an ") : QString::fromLatin1(kTaskStarts[static_cast<size_t>(count - 1)]);
    return start + kind +
           (count == 1 ? QStringLiteral(" that is found in the key of ")
                       : QStringLiteral(" that are found in the key of "));
}

void SetupWriteIntervalsInKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<BarLine>& Bar, ControlArray<Staff>& StaffLines,
                              ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblMusic) {
    BeginExercise(frm);
    lblMusic(0).Top = kInKeyTaskTop;
    lblMusic(0).Left = kInKeyTaskLeft;
    ChordSymbol(0).Top = kAnswerKeyTop;
    ChordSymbol(0).Left = kAnswerKeyLeft;
    const ExerciseClef clef = KeyIntervalClef(frm.nExerciseCounter - 1);
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.clef;
    // The last exercise is cleared before Load takes indexes 1 and up again; the templates at
    // index 0 are still read afterwards.
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}},
                  {&ClefSymbol, &StaffLines, &Bar, &lblMusic, &ChordSymbol});

    // Gives -7 to 7: a draw of 0.5 makes Int(7.5) - 7 = 0.
    const int key = Int(Rnd() * 15) - 7;
    const bool major = Int(2 * Rnd()) == 1;
    QString kind;
    // Kind and count are drawn together so that the wording fits the number of segments. Major is
    // passed as 1 here but stored as ScaleMode 0 on the next line.
    const int count = GetRandomIntervalKind(kind, major ? 1 : 0);
    // Set on the template before ChordSymbol.Load(1), because grading reads the mode from element
    // 1 and nothing else here writes it there.
    ChordSymbol(0).ScaleMode = major ? 0 : 1;

    for (int k = 1; k <= count + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = StaffLines(0).Top;
        // Segments after the first start 150 early but stay 1000 apart: from a Left of 120 they
        // begin at 120, 970, 1970 and so on.
        staff.Left = StaffLines(0).Left + kSegmentStep * (k - 1) - (k > 1 ? kSegmentOverlap : 0);
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));

    Label& task = lblMusic.Load(1);
    lblMusic(0).Caption = kind;
    task.Caption = WriteIntervalsInKeyTask(kind, count);
    ShowInFront(task);
    MusicKey& keyName = ChordSymbol.Load(1);
    keyName.KeyScale = key;
    // The mode word goes with the letter: the task names a whole key.
    keyName.KeyOption = true;
    task.AutoSize = true;
    KeyNameSentence(task, keyName);
    ShowInFront(keyName);

    // There is one bar fewer than there are staves: bar k closes segment k + 1, and the clef's
    // segment has none.
    for (int k = 1; k <= count; ++k) {
        BarLine& bar = Bar.Load(k);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kSegmentStep * (k - 1);
        ShowBarOnStaff(bar, StaffLines(k + 1));
    }
    FinishExerciseLayout(frm);
}

void CalculateWriteIntervalsInKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                                  ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                  ControlArray<MusicKey>& ChordSymbol) {
    BeginGrading(frm);
    // Four staves mean three answers. The check below also keeps the score's division by segments
    // away from zero.
    const int segments = StaffLines.UBound() - 1;
    if (segments < 1 || !ChordSymbol.IsLoaded(1) || !ClefSymbol.IsLoaded(1)) {
        FinishGrading(frm);
        return;
    }
    const int key = ChordSymbol(1).KeyScale;
    const bool major = ChordSymbol(1).ScaleMode == 0;
    const QString asked = GetIntervalSymbol(lblMusic(0).Caption, g.nIntervalTerm);
    const tq::Clef& clef = ClefSymbol(1);
    // The letters of the segments judged right so far.
    std::vector<std::pair<int, int>> answered;

    for (int k = 2; k <= StaffLines.UBound(); ++k) {
        if (!StaffLines.IsLoaded(k)) continue;
        const Staff& staff = StaffLines(k);
        std::vector<int> indexes;
        for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
            if (NoteSymbol.IsLoaded(i) && NoteSymbol(i).Tag.v() == QString::number(k)) indexes.push_back(i);
        if (indexes.size() > 2) indexes.resize(2);

        // A missing note or an empty asked symbol makes the segment wrong; a segment without notes
        // then has nothing to mark and simply earns no share.
        bool right = indexes.size() == 2 && !asked.isEmpty();
        std::pair<int, int> letters{0, 0};
        if (right) {
            const int a = indexes[0], b = indexes[1];
            // The interval check wants the two indexes in order of pitch, whereas a and b follow
            // the order of use.
            const int lower = ValueOfLowerNote(NoteSymbol(a), NoteSymbol(b), a, b);
            const int upper = ValueOfUpperNote(NoteSymbol(a), NoteSymbol(b), a, b);
            right = CheckIntervalName(frm, lower, NoteSymbol, upper, NoteSymbol, clef, staff, asked);
            g.fMouseIsDown = false;
            letters = {LetterIndexAtStep(frm, a, NoteSymbol, clef, staff), LetterIndexAtStep(frm, b, NoteSymbol, clef, staff)};
            // The right size is not enough: F natural to A is a major third, but in D major it
            // fails because F needs its sharp.
            right = right && NoteSymbol(a).AccidentalName == KeyAccidental(letters.first, key, major) &&
                    NoteSymbol(b).AccidentalName == KeyAccidental(letters.second, key, major);
            // Only right segments are remembered, so a wrong attempt does not block the same
            // letters later on.
            for (const auto& [x, y] : answered)
                if ((x == letters.first && y == letters.second) || (x == letters.second && y == letters.first))
                    right = false;
        }
        if (right) {
            answered.push_back(letters);
            // The small extra keeps rounding from leaving a full score under 100: three right
            // segments give 3 * (33.3333... + 0.0001), about 100.0003.
            frm.ExerciseScore += 100.0 / segments + 0.0001;
        }
        for (int i : indexes) MarkItem(NoteSymbol(i), right, right ? QString() : kIncorrectIntervalInKey);
    }
    g.fMouseIsDown = false;
    FinishGrading(frm);
}

}  // namespace tq

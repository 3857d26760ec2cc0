// Lessons 38, 42 and 45: intervals to write above or below given notes.
#include "lessons/intervals/write_intervals.h"

#include <array>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "common/values.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/random_interval_names.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {
namespace {

constexpr int kIntervalRows = 4;
constexpr int kIntervalColumns = 13;
constexpr double kIntervalColumnStep = 1000;  // twips from one column to the next
constexpr double kWrittenRowStep = 1300;     // twips from one staff to the next
constexpr double kWeight = 1.924;

const QString kIncorrect = QStringLiteral("Incorrect Interval.");
const QString kMissing = QStringLiteral("Missing Interval.");

// The keys a lesson draws its rows from: Int(Rnd * width) + first.
struct KeyRange {
    int width;
    int first;
};

struct WritingLesson {
    int lesson;
    bool restricted;     // perfect, major and minor names only
    bool rowClefs;       // each row its own clef, ABOVE and BELOW by exercise
    KeyRange above;      // the keys of an ABOVE exercise
    KeyRange below;      // the keys of a BELOW exercise
};

constexpr std::array<WritingLesson, 3> kLessons = {{
    {38, true, false, {9, -4}, {9, -4}},
    {42, false, false, {14, -6}, {14, -6}},
    {45, false, true, {14, -6}, {11, -3}},
}};

const WritingLesson& LessonOf(int lesson) {
    for (const WritingLesson& l : kLessons)
        if (l.lesson == lesson) return l;
    return kLessons[0];
}

// Lesson 45 asks BELOW on even exercises (counters 3, 5, ...).
bool BelowExercise(const WritingLesson& lesson, int counter) { return lesson.rowClefs && counter % 2 == 1; }

int RowOf(int j) { return (j - 1) / kIntervalColumns + 1; }
int ColumnOf(int j) { return j - kIntervalColumns * ((j - 1) / kIntervalColumns); }

// The staff step of the tonic letter L: 0..6 above, 6..13 below, so that
// there is room on the staff for the note the student writes.
int GivenStep(int offset, int letter, bool below) {
    int s = offset + letter;
    if (below) return s + 7 >= 14 ? s : s + 7;
    if (s >= 7) s -= 7;
    if (s < 0) s += 7;
    return s;
}

// Row keys: drawn again while an earlier row of the exercise has the key,
// or while a column asks for a note that cannot be written on its tonic
// (a diminished third or sixth above G flat would need a triple flat).
int DrawRowKey(const KeyRange& range, const std::vector<int>& earlier, const UsedIntervalNames& names, bool below) {
    for (;;) {
        const int key = Int(Rnd() * range.width) + range.first;
        bool taken = false;
        for (int e : earlier) taken = taken || e == key;
        for (size_t c = 1; c < names.size() && !taken; ++c) taken = !IntervalWritableOnTonic(key, names[c], below, g.nIntervalTerm);
        if (!taken) return key;
    }
}

bool InstructionSaysBelow(frmTonquill& frm) {
    return (*frm.lblLessonName)->toPlainText().contains(QStringLiteral("below"), Qt::CaseInsensitive);
}

}  // namespace

namespace {
// The number a name ends with: "U" 1, else its digit.
int NumberOfName(const QString& name) { return name.endsWith(u'U') ? 1 : name.right(1).toInt(); }

// A unison written below its given note, named up from the written note to
// the given one. The given note sounds with its own sign (a plain given note
// is natural); a plain written head stands under the given note's sign, as
// one sign stands before two heads on one step. A written note that sounds
// above the given one is not below it and names nothing ("").
QString UnisonBelowName(int writtenPitch, int givenPitch, bool writtenPlain, int term) {
    if (writtenPlain) writtenPitch = givenPitch;
    // On one step the two differ by a few semitones either way.
    const int under = ((givenPitch - writtenPitch) % 12 + 12) % 12;
    if (under > 6) return {};
    return IntervalNameOfPitches(0, writtenPitch, givenPitch, false, term);
}

// The name of the diminished unison, which no note can answer below a given
// note: its only spelling on the given note's step stands above it.
bool DiminishedUnison(const QString& name, int term) {
    return name == QualitySymbol(term, kDiminishedInterval) + NumberSymbol(1);
}

}  // namespace

int TonicAccidentalOfMajor(int key) { return key <= -2 ? 2 : key >= 6 ? 1 : 0; }

// Whether a note written on the tonic of major key `key`, `name` above it
// (below it when `below`), can be spelled with one of the accidentals a
// note carries (none, sharp, flat, double flat, double sharp), read as the
// checker reads the pair.
bool IntervalWritableOnTonic(int key, const QString& name, bool below, int term) {
    const int number = NumberOfName(name);
    const int tonic = TonicLetterOfMajor(key);
    const int tonicSign = TonicAccidentalOfMajor(key);
    const int tonicPitch = PitchOfLetter(tonic, tonicSign);
    const int letter = below ? ((tonic - number) % 7 + 7) % 7 + 1 : (tonic + number - 2) % 7 + 1;
    for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp}) {
        const int pitch = PitchOfLetter(letter, code);
        QString written;
        if (!below)
            written = IntervalNameOfPitches(number - 1, tonicPitch, pitch, code == accNone, term);
        else if (number == 1)
            written = UnisonBelowName(pitch, tonicPitch, code == accNone, term);
        else
            written = IntervalNameOfPitches(number - 1, pitch, tonicPitch, tonicSign == 0, term);
        if (written == name) return true;
    }
    return false;
}

void SetupWriteIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                         ControlArray<Clef>& objClef, ControlArray<BarLine>& objBar, ControlArray<Label>& objLabel,
                         ControlArray<Staff>& objStaff) {
    const WritingLesson& lesson = LessonOf(g.nLesson);
    const bool below = BelowExercise(lesson, frm.nExerciseCounter);
    objNote2(0).AccidentalOffset = 0;
    BeginExercise(frm);
    if (lesson.rowClefs)
        WriteInstruction(frm, below ? QStringLiteral("Write the following intervals BELOW each note.")
                                    : QStringLiteral("Write the following intervals ABOVE each note."));
    UsedIntervalNames used(kIntervalColumns + 1);
    const ExerciseClef exerciseClef = WrittenIntervalClef(frm.nExerciseCounter - 1);
    objClef(0).Clef = exerciseClef.clef;
    objClef(0).Top = exerciseClef.top;
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &objNote}}, {&objLabel, &objNote2, &objBar, &objClef, &objStaff});

    std::array<ExerciseClef, kIntervalRows + 1> clefs{};
    for (int k = 1; k <= kIntervalRows; ++k) {
        clefs[static_cast<size_t>(k)] = lesson.rowClefs ? WrittenIntervalRowClef(k) : exerciseClef;
        const ExerciseClef& clef = clefs[static_cast<size_t>(k)];
        Staff& staff = objStaff.Load(k);
        staff.Top = objStaff(0).Top + kWrittenRowStep * (k - 1);
        ShowInFront(staff);
        objClef(0).Clef = clef.clef;
        objClef(0).Top = clef.top;
        Clef& c = objClef.Load(k);
        c.Top = clef.top + kWrittenRowStep * (k - 1);
        ShowInFront(c);
    }

    // The names first: the row keys are drawn so that every name can be
    // written on their tonics.
    for (int c = 1; c <= kIntervalColumns; ++c) {
        const double shift = kIntervalColumnStep * (c - 1);
        BarLine& bar = objBar.Load(c);
        bar.Left = objBar(0).Left + shift;
        for (int r = 1; r <= kIntervalRows; ++r) AddSegmentAt(bar, objStaff(r));
        ShowInFront(bar);
        Label& name = objLabel.Load(c);
        name.Left = objLabel(0).Left + shift;
        SetRandomIntervalName(c, used, lesson.restricted, &objLabel);
        while (below && DiminishedUnison(name.Caption.v(), g.nIntervalTerm))
            SetRandomIntervalName(c, used, lesson.restricted, &objLabel);
        used[static_cast<size_t>(c)] = name.Caption.v();
        ShowInFront(name);
    }

    std::vector<int> keys;
    int key = 0;
    for (int j = 1; j <= kIntervalRows * kIntervalColumns; ++j) {
        const int k = RowOf(j);
        const int c = ColumnOf(j);
        const double shift = kIntervalColumnStep * (c - 1);
        if (c == 1) {
            key = DrawRowKey(below ? lesson.below : lesson.above, keys, used, below);
            keys.push_back(key);
        }
        const int letter = TonicLetterOfMajor(key);

        Note& given = objNote2.Load(j);
        given.AccidentalName = TonicAccidentalOfMajor(key);
        given.Left = objNote2(0).Left + shift;
        given.Top = objNote2(0).Top + 225 - 75 * GivenStep(clefs[static_cast<size_t>(k)].stepOffset, letter, below) +
                    kWrittenRowStep * (k - 1);
        given.Tag = QString::number(k);
        SnapOntoStaff(frm, j, objNote2, objStaff(k));
        ShowInFront(given);
    }
    FinishExerciseLayout(frm);
}

void CalculateWriteIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                             ControlArray<Clef>& objClef, ControlArray<Label>& objLabel,
                             ControlArray<Staff>& objStaff) {
    BeginGrading(frm);
    const bool below = InstructionSaysBelow(frm);
    std::vector<bool> answered(static_cast<size_t>(objNote2.UBound() + 1), false);

    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        Note& student = objNote(i);
        for (int j = 1; j <= objNote2.UBound(); ++j) {
            if (!objNote2.IsLoaded(j)) continue;
            Note& given = objNote2(j);
            if (given.Tag.v() != student.Tag.v() || given.Left.v() != student.Left.v()) continue;
            if (answered[static_cast<size_t>(j)]) {
                // One answer a given note: the first note by index answers.
                MarkItem(student, false, kIncorrect);
                continue;
            }
            answered[static_cast<size_t>(j)] = true;
            const int k = RowOf(j);
            const int c = ColumnOf(j);
            // Nothing to judge the note against: wrong, and nothing marked.
            if (!objClef.IsLoaded(k) || !objStaff.IsLoaded(k) || !objLabel.IsLoaded(c)) continue;
            const QString& asked = objLabel(c).Caption.v();
            bool right;
            if (!below) {
                right = CheckIntervalName(frm, j, objNote2, i, objNote, objClef(k), objStaff(k), asked) &&
                        student.Top <= given.Top;
            } else if (student.Top == given.Top) {
                frm.nGrabX = 0;
                frm.nGrabY = 0;
                right = UnisonBelowName(PitchAtStep(frm, i, objNote, objClef(k), objStaff(k)),
                                        PitchAtStep(frm, j, objNote2, objClef(k), objStaff(k)),
                                        student.AccidentalName == accNone, g.nIntervalTerm) == asked;
            } else {
                right = CheckIntervalName(frm, i, objNote, j, objNote2, objClef(k), objStaff(k), asked) &&
                        student.Top >= given.Top;
            }
            if (right) frm.ExerciseScore += kWeight;
            MarkItem(given, right, kIncorrect);
            MarkItem(student, right, kIncorrect);
        }
    }
    for (int j = 1; j <= objNote2.UBound(); ++j)
        if (objNote2.IsLoaded(j) && !answered[static_cast<size_t>(j)]) MarkItem(objNote2(j), false, kMissing);
    FinishGrading(frm);
}

}  // namespace tq

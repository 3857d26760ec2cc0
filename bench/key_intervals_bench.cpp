// Lessons 49, 50 and 51: laying out one exercise and grading it with every
// item answered right, and selecting lesson 49 from the lesson list.
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_keys.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/scale_intervals.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace {

// Claims a free index in the given column before loading the element, so that the next call for
// the same array finds another one. The caller still has to place the element it gets back.
template <typename T>
T& InUse(tq::ControlArray<T>& arr, int column) {
    const int i = tq::FreeSymbolIndex(arr, column);
    tq::g.SymbolInUse(i, column) = true;
    T& element = arr.Load(i);
    element.Visible = true;
    return element;
}

// Lesson 49: every key of every interval on the rows of its column.
void NameEveryKey(tq::frmTonquill& f) {
    // Interval i stands on staff i + 1 as notes 2i - 1 and 2i: the second one is notes 3 and 4 on
    // staff 3.
    for (int i = 1; i <= 3; ++i) {
        const tq::Staff& staff = f.StaffLines(i + 1);
        const int lower = tq::LetterIndexAtStep(f, 2 * i - 1, f.NoteSymbol, f.ClefSymbol(1), staff);
        const int upper = tq::LetterIndexAtStep(f, 2 * i, f.NoteSymbol, f.ClefSymbol(1), staff);
        // Holds the last row before this column and is raised before each use. The keys of one
        // interval must fit in kIntervalKeyRows, or they would run on into the next column's
        // lines.
        int row = tq::kIntervalKeyRows * (i - 1);
        for (const tq::KeyOfInterval& k : tq::KeysHoldingInterval(lower, f.NoteSymbol(2 * i - 1).AccidentalName,
                                                                  upper, f.NoteSymbol(2 * i).AccidentalName)) {
            const tq::Line& line = f.LineBase(++row);
            tq::MusicKey& numeral = InUse(f.ChordRoman, tq::kRomanColumn);
            numeral.Left = line.X1;
            numeral.Top = line.Y1 - 330;
            numeral.RomanNumber = k.degree;
            tq::MusicKey& name = InUse(f.ChordSymbol, tq::kKeyNameColumn);
            name.Left = line.X1 + 1000;
            name.Top = line.Y1 - 300;
            name.KeyScale = k.key;
            name.ScaleMode = k.mode;
        }
    }
}

// Lesson 50, exercise 1 (treble clef): each interval of the kind the key
// holds on a segment of its own, from C up.
void WriteEveryInterval(tq::frmTonquill& f) {
    const int key = f.ChordSymbol(1).KeyScale;
    const bool major = f.ChordSymbol(1).ScaleMode == 0;
    const QString symbol = tq::GetIntervalSymbol(f.lblMusic(0).Caption, 2);
    // The symbol ends in the interval's number, a single digit.
    const int number = symbol.right(1).toInt();
    // Raised before a note is placed, so the first answer goes on staff 2; the loop stops once the
    // last staff is filled.
    int segment = 1;
    for (int lower = 1; lower <= 7 && segment < f.StaffLines.UBound(); ++lower) {
        const int upper = tq::LetterAbove(lower, number - 1);
        const int lowerSign = tq::KeyAccidental(lower, key, major), upperSign = tq::KeyAccidental(upper, key, major);
        // The upper letter may wrap round to a lower pitch, and % keeps the minus sign in C++,
        // hence the added 12: a difference of -9 becomes 3 semitones. An octave comes out as 0.
        const int semitones =
            ((tq::PitchOfLetter(upper, upperSign) - tq::PitchOfLetter(lower, lowerSign)) % 12 + 12) % 12;
        // Both names are made with the same last argument, 2, so they can be compared as text.
        if (tq::IntervalName(number, semitones, 2) != symbol) continue;
        ++segment;
        // The upper step is counted on from the lower one and not taken from the wrapped letter,
        // which keeps that note above the other: a third on step 6 ends on step 8.
        for (const auto& [step, sign] : {std::pair{lower, lowerSign}, std::pair{lower + number - 1, upperSign}}) {
            const int n = tq::FreeSymbolIndex(f.NoteSymbol, tq::kNoteColumn);
            tq::g.SymbolInUse(n, tq::kNoteColumn) = true;
            tq::Note& note = f.NoteSymbol.Load(n);
            note.Tag = QString::number(segment);
            note.Left = f.StaffLines(segment).Left + 300;
            note.Top = tq::StepTop(f.NoteSymbol(0), step);
            note.AccidentalName = sign;
            tq::SnapOntoStaff(f, n, f.NoteSymbol, f.StaffLines(segment));
        }
    }
}

// Lesson 51: a phrase mark over every pair of the asked kind.
void MarkEveryPair(tq::frmTonquill& f) {
    const tq::ScalePairs pairs = tq::ScalePairsOnStaff(f, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.lblMusic, f.KeySign);
    // NoteLeft is scaled by 15 before it is added to Left: with Left 2000 and NoteLeft 4 the
    // mark's edge falls at 2210.
    auto head = [&](int k) { return f.NoteSymbol(k).Left + 15.0 * f.NoteSymbol(k).NoteLeft + 150; };
    for (int s : pairs.firsts) {
        tq::Phrase& mark = InUse(f.PhraseMark, tq::kPhraseColumn);
        mark.Left = head(s);
        // The span counts both end notes, hence the - 1: a span of 3 from note 5 ends at note 7.
        mark.Width = head(s + pairs.span - 1) - head(s);
    }
}

void BM_Lesson49ExerciseLaidOutAndGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 49, 2, NameEveryKey);
}
BENCHMARK(BM_Lesson49ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson50ExerciseLaidOutAndGraded(benchmark::State& state) {
    // Counter 2 is exercise 1, the treble clef one that WriteEveryInterval places its notes for.
    tq::bench::TimeExercise(state, 50, 2, WriteEveryInterval);
}
BENCHMARK(BM_Lesson50ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson51ExerciseLaidOutAndGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 51, 2, MarkEveryPair);
}
BENCHMARK(BM_Lesson51ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson49(benchmark::State& state) {
    // Holds when the highest answer line is number 30, so it has to follow any change in the
    // lesson's line count.
    tq::bench::TimeSelectLesson(state, 49, [](const tq::frmTonquill& f) { return f.LineBase.UBound() == 30; });
}
BENCHMARK(BM_SelectLesson49)->Unit(benchmark::kMillisecond);

}  // namespace

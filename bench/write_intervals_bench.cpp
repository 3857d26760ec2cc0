// Lessons 40, 45 and 52: laying out one exercise and grading it with every
// item answered right, and selecting lessons 44 and 45 from the lesson list.
#include <benchmark/benchmark.h>

#include "lesson_bench.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "palettes/answer_tiles.h"
#include "shell/frm_tonquill.h"

namespace {

constexpr double kRow = 2020;
constexpr double kOctave = 525;

// On every given note the note its column asks for, with the accidental
// that makes it right, as the student would write it.
void WriteEveryInterval(tq::frmTonquill& f) {
    const bool below = (*f.lblLessonName)->toPlainText().contains("BELOW");
    for (int j = 1; j <= f.NoteSymbol2.UBound(); ++j) {
        const int row = (j - 1) / 13 + 1;
        const int column = j - 13 * (row - 1);
        const QString name = f.lblLetter(column).Caption.v();
        const int number = name.endsWith('U') ? 1 : name.right(1).toInt();
        tq::Note& given = f.NoteSymbol2(j);
        tq::Note& note = f.NoteSymbol.Load(j);
        tq::g.SymbolInUse(j, tq::kNoteColumn) = true;
        note.Tag = given.Tag.v();
        note.Left = given.Left.v();
        note.Top = given.Top + (below ? 75.0 : -75.0) * (number - 1);
        // The checker reads the given note as the lower one unless the
        // student's stands lower.
        tq::ControlArray<tq::Note>& lower = note.Top <= given.Top ? f.NoteSymbol2 : f.NoteSymbol;
        tq::ControlArray<tq::Note>& upper = note.Top <= given.Top ? f.NoteSymbol : f.NoteSymbol2;
        for (int code : {0, 1, 2, 3, 4}) {
            note.AccidentalName = code;
            if (tq::CheckIntervalName(f, j, lower, j, upper, f.ClefSymbol(row), f.StaffLines(row), name)) break;
        }
    }
}

// The five names and the key of lesson 52, where the palettes put them.
void NameEveryIntervalAndTheKey(tq::frmTonquill& f) {
    for (int w = 1; w <= 5; ++w) {
        const QString name = tq::IntervalNameOnStaff(f, w, f.NoteSymbol, w, f.NoteSymbol2, f.ClefSymbol(1),
                                                     f.StaffLines(1));
        tq::AddIntervalNumber(f.lblLetter, f.LineBase, 1);
        f.lblLetter(w).Caption = name;
    }
    tq::MusicKey& key = f.ChordSymbol.Load(1);
    tq::g.SymbolInUse(1, 3) = true;
    key.KeyScale = f.ChordSymbol(0).KeyScale.v();
    key.ScaleMode = f.ChordRoman(0).ScaleMode.v();
}

tq::Note& StudentNote(tq::frmTonquill& f, int k, int segment, double left, double top, int sign) {
    tq::Note& note = f.NoteSymbol.Load(k);
    tq::g.SymbolInUse(k, tq::kNoteColumn) = true;
    note.Tag = QString::number(segment);
    note.Left = left;
    note.Top = top;
    note.AccidentalName = sign;
    // Onto its step, as a note written there stands (a Top taken from a
    // note with leger lines may lie between steps).
    tq::SnapOntoStaff(f, k, f.NoteSymbol, f.StaffLines(segment));
    return note;
}

// A name tile on the next free answer line, where the intervals palette puts
// it.
void NameLine(tq::frmTonquill& f, const QString& name) {
    tq::AddIntervalNumber(f.lblLetter, f.LineBase, 1);
    f.lblLetter(f.lblLetter.UBound()).Caption = name;
}

// Gives the upper note of a pair on a lower segment the accidental that
// makes the pair name `name`, its own first (a unison's plain upper note may
// need its natural).
void FitUpper(tq::frmTonquill& f, int lower, int upper, int segment, const QString& name) {
    tq::Note& up = f.NoteSymbol(upper);
    const int first = up.AccidentalName;
    for (int code : {first, 0, 5, 1, 2, 3, 4}) {
        up.AccidentalName = code;
        if (tq::CheckIntervalName(f, lower, f.NoteSymbol, upper, f.NoteSymbol, f.ClefSymbol(2), f.StaffLines(segment),
                                  name))
            return;
    }
    up.AccidentalName = first;
}

// Lesson 40: every given interval named, inverted below and the inversion
// named.
void InvertEveryInterval(tq::frmTonquill& f) {
    for (int i = 1; i <= 13; ++i)
        NameLine(f, tq::IntervalNameOnStaff(f, 2 * i - 1, f.NoteSymbol2, 2 * i, f.NoteSymbol2, f.ClefSymbol(1),
                                            f.StaffLines(i + 1)));
    for (int i = 1; i <= 13; ++i) {
        const tq::Note& lo = f.NoteSymbol2(2 * i - 1);
        const tq::Note& up = f.NoteSymbol2(2 * i);
        const QString given = tq::IntervalNameOnStaff(f, 2 * i - 1, f.NoteSymbol2, 2 * i, f.NoteSymbol2,
                                                      f.ClefSymbol(1), f.StaffLines(i + 1));
        const bool unison = lo.Top.v() == up.Top.v();
        const int a = 2 * i - 1, b = 2 * i;
        // The given upper note, with the given lower note an octave higher
        // above it (a unison's upper note sounds as its lower one).
        StudentNote(f, a, i + 15, lo.Left, (unison ? lo.Top : up.Top) + kRow,
                    unison ? lo.AccidentalName : up.AccidentalName);
        tq::Note& top = StudentNote(f, b, i + 15, lo.Left, lo.Top - kOctave + kRow, lo.AccidentalName);
        top.NoteLeft = 44;
        FitUpper(f, a, b, i + 15, tq::InvertIntervalName(given, tq::g.nIntervalTerm));
        NameLine(f, tq::InvertIntervalName(given, tq::g.nIntervalTerm));
    }
}

// Lays out an exercise, answers it right (not timed) and grades it, over and
// over.
void LayOutAnswerAndGrade(benchmark::State& state, int lesson, int counter, void (*answer)(tq::frmTonquill&)) {
    tq::bench::TimeExercise(state, lesson, counter, answer);
}

void BM_Lesson45ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 45, 3, WriteEveryInterval);
}
BENCHMARK(BM_Lesson45ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson52ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 52, 2, NameEveryIntervalAndTheKey);
}
BENCHMARK(BM_Lesson52ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson45(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 45, [](const tq::frmTonquill& f) { return f.NoteSymbol2.UBound() == 52; });
}
BENCHMARK(BM_SelectLesson45)->Unit(benchmark::kMillisecond);

void BM_Lesson40ExerciseLaidOutAndGraded(benchmark::State& state) {
    LayOutAnswerAndGrade(state, 40, 2, InvertEveryInterval);
}
BENCHMARK(BM_Lesson40ExerciseLaidOutAndGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson44(benchmark::State& state) {
    tq::bench::TimeSelectLesson(state, 44, [](const tq::frmTonquill& f) { return f.NoteSymbol2.UBound() == 26; });
}
BENCHMARK(BM_SelectLesson44)->Unit(benchmark::kMillisecond);

}  // namespace

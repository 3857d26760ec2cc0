// Lessons 80, 81 and 85: generating an exercise of 85, grading an exercise
// of 80 with every bar line right and of 81 with its time signature placed
// (the answers are placed untimed), and selecting lesson 80. Lessons 86 and
// 88: generating an exercise and grading it answered right (the answer
// untimed).
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <bit>
#include <vector>

#include "lesson_bench.h"
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/rhythm/random_rhythm.h"
#include "palettes/beams.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/selection.h"
#include "theory/rhythm.h"

namespace {

using tq::bench::Window;

void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_Lesson85ExerciseGenerated(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 85);
    for (auto _ : state) {
        w.frm.nExerciseCounter = 6;
        tq::Lessons()[85].generate(w.frm);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() < 4) {
            state.SkipWithError("lesson 85 wrote no rhythm");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson85ExerciseGenerated)->Unit(benchmark::kMillisecond);

// A bar line after every note that ends a bar, where the bar-line tool puts
// it; triplets do not occur in the exercise measured unless drawn.
void PlaceEveryBarLine(tq::frmTonquill& frm) {
    const tq::Metre& m = frm.tmMeter(1);
    const int bar = static_cast<int>(tq::BarLengthInQuarters(m.Pulses, m.noteValue) * 2048);
    int sum = 0;
    const int last = frm.NoteSymbol.UBound();
    for (int i = 1; i <= last; ++i) {
        sum += frm.NoteSymbol(i).noteValue();
        if (sum % bar != 0) continue;
        const double left = i < last ? frm.NoteSymbol(i + 1).Left - 1 : frm.StaffLines(1).Left + frm.StaffLines(1).Width;
        tq::AddBarLine(frm, frm.Bar, frm.StaffLines, left);
    }
}

void BM_Lesson80ExerciseGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 80);
    for (auto _ : state) {
        state.PauseTiming();
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[80].generate(w.frm);
        PlaceEveryBarLine(w.frm);
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        state.PauseTiming();
        if (w.frm.Bar.UBound() == 0) {
            state.SkipWithError("no bar line was graded");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson80ExerciseGraded)->Unit(benchmark::kMillisecond);

void BM_Lesson81ExerciseGraded(benchmark::State& state) {
    Window w;
    tq::SelectFrame(w.frm, 81);
    for (auto _ : state) {
        state.PauseTiming();
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[81].generate(w.frm);
        tq::Metre& answer = w.frm.tmMeter.Load(2);
        tq::g.SymbolInUse(2, tq::kMetreColumn) = true;
        answer.Pulses = w.frm.tmMeter(1).Pulses.v();
        answer.noteValue = w.frm.tmMeter(1).noteValue.v();
        answer.Visible = true;
        state.ResumeTiming();
        tq::EvaluateExercise(w.frm, tq::GradingReason::Stop);
        state.PauseTiming();
        if (w.frm.lblScore->Caption.v() != "100%") {
            state.SkipWithError("the exercise was not graded right");
            break;
        }
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Lesson81ExerciseGraded)->Unit(benchmark::kMillisecond);

void BM_SelectLesson80(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        tq::SelectFrame(w.frm, 80);
        state.PauseTiming();
        if (w.frm.NoteSymbol.UBound() < 4) {
            state.SkipWithError("lesson 80 laid out no exercise");
            break;
        }
        tq::SelectFrame(w.frm, 0);
        DeleteUnloaded();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectLesson80)->Unit(benchmark::kMillisecond);

// Beams the notes (consecutive on one staff) as the Arrow and Beam do.
void BeamNotes(tq::frmTonquill& frm, const std::vector<int>& notes) {
    for (int i : notes) frm.NoteSymbol(i).ForeColor = tq::SelectColor;
    tq::BeamIt(frm.StaffLines, frm.BeamFlag, frm.NoteSymbol);
}

// Sets a note's value code and dot from its length in ticks.
void SetLength(tq::Note& note, int ticks) {
    const bool dotted = !std::has_single_bit(static_cast<unsigned>(ticks));
    const int plain = dotted ? ticks * 2 / 3 : ticks;
    note.Note = 14 - std::bit_width(static_cast<unsigned>(plain));  // 8192 ticks: whole, code 0
    note.DotsNumberOf = dotted ? 1 : 0;
}

// A beat of `beat` ticks written as `count` notes: a dotted beat first in
// three, then the longest part halved until there are enough.
std::vector<int> SplitBeat(int beat, int count) {
    std::vector<int> parts{beat};
    if (count > 1 && !std::has_single_bit(static_cast<unsigned>(beat)))
        parts = count == 2 ? std::vector<int>{beat * 2 / 3, beat / 3} : std::vector<int>(3, beat / 3);
    while (static_cast<int>(parts.size()) < count) {
        auto longest = parts.begin();
        for (auto it = parts.begin(); it != parts.end(); ++it)
            if (*it > *longest) longest = it;
        *longest /= 2;
        parts.insert(longest, *longest);
    }
    return parts;
}

// Lesson 86 answered: each bar's given quarters spread over its beats, the
// fuller beats first, given the lengths that fill each beat, and each run of
// notes shorter than a quarter within a beat beamed.
void GroupGivenQuarters(tq::frmTonquill& frm) {
    for (int staff : {2, 3, 5, 6}) {
        std::vector<int> notes;
        for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v() == QString::number(staff)) notes.push_back(i);
        const tq::Metre& m = frm.tmMeter(staff < 4 ? 1 : 2);
        const int beat = static_cast<int>(tq::BeatLengthInTicks(m.Pulses, m.noteValue));
        int beats = static_cast<int>(tq::BarLengthInQuarters(m.Pulses, m.noteValue) * 2048) / beat;
        size_t next = 0;
        for (; beats > 0; --beats) {
            const int here = static_cast<int>((notes.size() - next + beats - 1) / beats);
            std::vector<int> run;
            for (int part : SplitBeat(beat, here)) {
                const int i = notes[next++];
                SetLength(frm.NoteSymbol(i), part);
                if (part < 2048) {
                    run.push_back(i);
                    continue;
                }
                if (run.size() > 1) BeamNotes(frm, run);
                run.clear();
            }
            if (run.size() > 1) BeamNotes(frm, run);
        }
    }
}

void BM_Lesson86ExerciseGeneratedAndGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 86, 2, GroupGivenQuarters);
}
BENCHMARK(BM_Lesson86ExerciseGeneratedAndGraded)->Unit(benchmark::kMillisecond);

// Lesson 88 answered: the given rhythm copied onto staff 2 through the note
// palette, then the notes shorter than a quarter that begin a beat of the
// target metre beamed, up to the first longer note or the beat's end.
void CopyRegrouped(tq::frmTonquill& frm) {
    std::vector<int> given;
    for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn))
        if (frm.NoteSymbol(i).Tag.v() == "1") given.push_back(i);
    std::vector<int> copy;
    for (int i : given) {
        const int index = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        const int button = frm.NoteSymbol(i).Note + 3;
        if (!tq::AddGivenNote(frm, index, 2, 50, 450, button)) return;
        if (frm.NoteSymbol(i).DotsNumberOf > 0) tq::AddGivenDot(frm, index, button, frm.StaffLines, frm.NoteSymbol);
        copy.push_back(index);
    }
    const tq::Metre& target = frm.tmMeter(2);
    const int beat = static_cast<int>(tq::BeatLengthInTicks(target.Pulses, target.noteValue));
    // A run that starts on a beat goes on while it is short of the beat; a
    // lone short note is beamed with the next even when that one reaches
    // past the beat, and then the notes after them, up to the next beat, are
    // beamed too, so that the group judged is never longer than a beat.
    int position = 0;
    bool overran = false;
    for (size_t k = 0; k < copy.size();) {
        std::vector<int> run;
        const int start = position;
        int end = position;
        for (size_t j = k; (start % beat == 0 || overran) && j < copy.size(); ++j) {
            const int length = frm.NoteSymbol(copy[j]).noteValue();
            if (length >= 2048) break;
            // A note that would carry a run of two or more past the beat
            // stays out of it.
            if (start % beat == 0 && run.size() > 1 && end + length - start > beat) break;
            end += length;
            run.push_back(copy[j]);
            if (start % beat == 0 ? end - start >= beat : end % beat == 0) break;
        }
        if (run.size() > 1) {
            BeamNotes(frm, run);
            overran = start % beat == 0 && end - start > beat;
            position = end;
            k += run.size();
        } else {
            overran = false;
            position += frm.NoteSymbol(copy[k]).noteValue();
            ++k;
        }
    }
}

// Counter 2 regroups 3/4 as 6/8, counter 3 6/8 as 3/4.
void BM_Lesson88ExerciseGeneratedAndGraded(benchmark::State& state) {
    tq::bench::TimeExercise(state, 88, static_cast<int>(state.range(0)), CopyRegrouped);
}
BENCHMARK(BM_Lesson88ExerciseGeneratedAndGraded)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

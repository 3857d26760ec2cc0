/*
 * Grades an answer and then moves the player by the result. EvaluateExercise leaves the score in
 * frm.ExerciseScore and counts the attempt in g.LessonAttempts. UpdateProgress reads both in test
 * mode, so it belongs after a grading that was not held open.
 */
#include "shell/grading.h"

#include "canvas/beam_selection.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/midi_playback.h"

namespace tq {

void EvaluateExercise(frmTonquill& frm, GradingReason reason) {
    g.fMouseIsDown = false;
    frm.ExerciseScore = 0;
    const LessonRow& lesson = CurrentLesson();
    if (lesson.keepOpen && lesson.keepOpen(frm, reason)) return;
    if (g.nLesson >= 0 && g.nLesson <= kLessonCount) {
        int& attempts = g.LessonAttempts[static_cast<size_t>(g.nLesson)];
        if (attempts < kMaxLessonAttempts) ++attempts;
    }
    // What was chosen for a beam is no choice once the answer is graded:
    // the grading's colours stand alone.
    EndChoice(frm);
    if (lesson.check) lesson.check(frm);
}

void UpdateProgress(frmTonquill& frm) {
    if (frm.mnuPracticeMode->isChecked()) {
        frm.fLessonFinished = false;
        frm.nExerciseCounter += 1;
        return;
    }
    if (g.nLesson < 1 || g.nLesson > kLessonCount) return;
    const auto lesson = static_cast<size_t>(g.nLesson);
    const int n = std::max(1, g.LessonAttempts[lesson]);
    const double score = frm.ExerciseScore;
    // The attempt is already counted in n, so the old average weighs n - 1: an average of 80 and a
    // score of 95 on the third attempt give (2 * 80 + 95) / 3 = 85. On the first, the old value
    // drops out.
    g.LessonAverage[lesson] = RoundHalfEven(((n - 1) * static_cast<double>(g.LessonAverage[lesson]) + score) / n);
    // Must precede the counter's move below: counter 5 records exercise 4, the one just graded.
    g.LessonHighest[lesson] = std::max(g.LessonHighest[lesson], frm.nExerciseCounter - 1);
    if (score >= g.nUpperBound) {
        frm.nExerciseCounter += 1;
        frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
        PlayMidi(kDoneTune);
    } else if (score < g.nLowerBound && frm.nExerciseCounter > 2) {
        frm.nExerciseCounter -= 1;
        frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
    }
}

}  // namespace tq


/*
 * Lays out given keys beside answer lines and grades the relative keys named on them. The mode of
 * the given keys and of the answers is set on the two templates before any item is loaded, always
 * as opposites. Grading goes from given key to line to answer, using the index that a given key
 * and its line share, and shows its verdict on the given key, not on the name the student placed.
 */
#include "lessons/scales/relative_key.h"

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_name_check.h"
#include "platform/basic_controls.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kKeyLines = 24;
constexpr int kKeyLineColumns = 3;
constexpr double kKeyLineColumnStep = 3500;  // twips
constexpr double kKeyLineStep = 500;
constexpr int kWidestRelativeKey = 4;
// A hundredth part of the score shared by 24 lines: 24 times this makes 100 but for rounding.
constexpr double kKeyLineScore = 4.16667;    // per line

// Any mode other than 0 counts as minor, so comparing two results tells major from minor whatever
// the nonzero value.
bool IsMinorMode(int scaleMode) { return scaleMode != 0; }

}  // namespace

void SetupNameRelativeKey(frmTonquill& frm, ControlArray<MusicKey>& objAnswer, ControlArray<Line>& objLine,
                          ControlArray<MusicKey>& objGiven) {
    BeginExercise(frm);
    // Exercise 1 gives major keys and asks minor ones; every other exercise
    // the other way round.
    const bool majorGiven = frm.nExerciseCounter == 2;
    // The loop below gives the loaded keys no mode of their own, so it has to stand on element 0
    // before they are loaded.
    objGiven(0).ScaleMode = majorGiven ? 0 : 1;
    objAnswer(0).ScaleMode = majorGiven ? 1 : 0;
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeyNameColumn, &objAnswer}}, {&objLine, &objGiven});

    for (int i = 1; i <= kKeyLines; ++i) {
        const double across = ((i - 1) % kKeyLineColumns) * kKeyLineColumnStep;
        // Item 5 has i - 1 = 4, which gives column 1 and row 1: 3500 twips across and 500 down.
        // The 24 items fill eight rows.
        const double down = Int((i - 1) / static_cast<double>(kKeyLineColumns)) * kKeyLineStep;
        // Nine equally likely keys, -4..4, for 24 lines, so repeats are bound to occur.
        const int key = Int(Rnd() * (2 * kWidestRelativeKey + 1) - kWidestRelativeKey);

        Line& line = objLine.Load(i);
        line.SetEnds(objLine(0).X1 + across, objLine(0).Y1 + down, objLine(0).X2 + across, objLine(0).Y2 + down);
        line.Visible = true;
        line.ZOrder(0);

        MusicKey& given = objGiven.Load(i);
        given.Left = objGiven(0).Left + across;
        given.Top = objGiven(0).Top + down;
        given.Visible = true;
        given.KeyScale = key;
        given.ZOrder(0);
    }
    FinishExerciseLayout(frm);
}

void CalculateNameRelativeKey(frmTonquill& frm, ControlArray<MusicKey>& objGiven, ControlArray<Line>& objLine,
                              ControlArray<MusicKey>& objAnswer) {
    BeginGrading(frm);
    // Collected once for all lines, front first, so that the search below settles on the topmost
    // name on a line.
    const std::vector<int> answers = InUseFrontFirst(objAnswer, kKeyNameColumn);
    const double templateHeight = objAnswer(0).Height;
    for (int a = 1; a <= objGiven.UBound(); ++a) {
        if (!objGiven.IsLoaded(a)) continue;
        MusicKey& given = objGiven(a);
        MarkItem(given, true, QString());
        // Remains null when the line is not loaded or no name stands on it; both count as a
        // missing relation. Once it is set, names further back on the line are passed over without
        // a mark.
        const MusicKey* answer = nullptr;
        if (objLine.IsLoaded(a))
            for (int h : answers)
                if (!answer && objAnswer.IsLoaded(h) && KeyNameStandsOn(objAnswer(h), templateHeight, objLine(a)))
                    answer = &objAnswer(h);
        if (!answer) {
            MarkItem(given, false, "Missing relation.");
            continue;
        }
        // The relative key shares the signature and has the other mode; the
        // given key named again in its own mode is no answer.
        const bool right = answer->KeyScale == given.KeyScale && IsMinorMode(answer->ScaleMode) != IsMinorMode(given.ScaleMode) &&
                           KeyNameMarkFits(answer->KeyScale, IsMinorMode(answer->ScaleMode) ? 1 : 0, answer->ForcedAccidental);
        // For a given A major (3, mode 0) the answer must be 3 in a minor mode, F sharp minor, and
        // the accidental shown with the name must fit that key as well.
        if (right)
            frm.ExerciseScore += kKeyLineScore;
        else
            MarkItem(given, false, "Incorrect relation.");
    }
    FinishGrading(frm);
}

}  // namespace tq

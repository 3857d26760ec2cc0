/*
 * Lays out a grid of key signatures with answer lines and grades the key names put on them. One
 * index ties a staff, clef, signature and line together, and grading relies on it to get from an
 * answered line back to its signature. Names are taken from front to back and matched to lines by
 * position, and a table of answered lines decides which name counts and which lines are reported
 * as missing. Layout and grading share the mode asked through the wording of the instruction.
 */
#include "lessons/scales/name_key.h"

#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/degree_items.h"
#include "lessons/scales/key_name_check.h"
#include "lessons/show_control.h"
#include "platform/basic_controls.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kKeyNameItems = 16;
constexpr int kKeyNameColumns = 8;
constexpr double kKeyNameRowStep = 2000;    // twips from one row of staves to the next
// Sixteen lines at 6.25 make 100.
constexpr double kKeyNameScore = 6.25;      // per line

// Counters 2 and 3 ask for major keys, 4 and 5 for minor ones; the counter runs one ahead of the
// exercise number.
bool MinorAsked(int counter) { return counter >= 4; }

}  // namespace

void SetupNameKey(frmTonquill& frm, int nWidestKey, ControlArray<MusicKey>& objKeyName,
                  ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                  ControlArray<Line>& objLine) {
    BeginExercise(frm);
    ClearExercise({{kKeyNameColumn, &objKeyName}}, {&objStaff, &objKeySign, &objClef, &objLine});
    const int counter = frm.nExerciseCounter;
    objKeyName(0).ScaleMode = MinorAsked(counter) ? 1 : 0;
    // Grading looks for the word "Major" in this text to learn which mode was asked, so a
    // rewording must keep it in the one sentence and out of the other.
    WriteInstruction(frm, objKeyName(0).ScaleMode == 1 ? "Name the Minor key for each key signature."
                                                       : "Name the Major key for each key signature.");

    for (int i = 1; i <= kKeyNameItems; ++i) {
        const double across = ((i - 1) % kKeyNameColumns) * kSignatureColumnStep;
        // Item 10 has i - 1 = 9, which gives column 1 and row 1: one column step across and 2000
        // twips down.
        const double down = Int((i - 1) / static_cast<double>(kKeyNameColumns)) * kKeyNameRowStep;
        // With nWidestKey = 4 the product spans nine equal parts, giving -4..4; without the + 1
        // the key of 4 sharps would never be drawn.
        const int key = Int(Rnd() * (2 * nWidestKey + 1) - nWidestKey);

        Staff& staff = objStaff.Load(i);
        staff.Left = across + objStaff(0).Left;
        staff.Top = objStaff(0).Top + down;
        ShowInFront(staff);

        tq::Clef& clef = objClef.Load(i);
        if (BassClefAsked(counter)) clef.Clef = clefBass;
        // Read back from the clef rather than from the counter, so the offsets below also fit a
        // template that is already a bass clef.
        const bool bass = clef.Clef == clefBass;
        clef.Left = across + objClef(0).Left;
        clef.Top = objClef(0).Top + down - (bass ? kBassClefRise : 0);
        ShowInFront(clef);

        Accidental& sign = objKeySign.Load(i);
        sign.Left = across + objKeySign(0).Left;
        // The same signature is written lower on a staff in the bass clef than in the treble, so
        // the signs go down while the clef itself goes up.
        sign.Top = objKeySign(0).Top + down + (bass ? kBassSignDrop : 0);
        sign.KeyNewMajor = key;
        ShowInFront(sign);

        Line& line = objLine.Load(i);
        line.SetEnds(across + objLine(0).X1, objLine(0).Y1 + down, across + objLine(0).X2, objLine(0).Y2 + down);
        ShowInFront(line);
    }
    FinishExerciseLayout(frm);
}

void CalculateNameKey(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                      ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                      ControlArray<Line>& objLine) {
    BeginGrading(frm);
    // Front to back order matters: when names overlap on a line, the one the student sees on top
    // is met first and becomes the answer.
    const std::vector<int> names = InUseFrontFirst(objKeyName, kKeyNameColumn);
    // A regrading judges afresh: what an earlier grading marked is cleared.
    for (int a : names)
        if (objKeyName.IsLoaded(a)) MarkItem(objKeyName(a), true, QString());
    for (int p = 1; p <= objLine.UBound(); ++p)
        for (Control* c : KeySignatureItem(p, objStaff, objKeySign, objClef)) MarkItem(*c, true, QString());

    const bool majorAsked = (*frm.lblLessonName)->toPlainText().contains("Major", Qt::CaseInsensitive);
    const double templateHeight = objKeyName(0).Height;
    // One slot more than the highest line index, because lines count from 1; slot 0 stays unused.
    std::vector<bool> answered(static_cast<size_t>(objLine.UBound()) + 1, false);
    for (int a : names) {
        if (!objKeyName.IsLoaded(a)) continue;
        MusicKey& name = objKeyName(a);
        // Stays 0 when the name stands on no line; otherwise the search stops at the lowest line
        // index that fits.
        int b = 0;
        for (int l = 1; l <= objLine.UBound() && b == 0; ++l)
            if (objLine.IsLoaded(l) && KeyNameStandsOn(name, templateHeight, objLine(l))) b = l;
        // One answer a line: a further name on an answered line earns nothing.
        if (b > 0 && answered[static_cast<size_t>(b)]) {
            MarkItem(name, false, "Incorrect key name.");
            continue;
        }
        // Set before the name is judged, so a wrong name uses up its line too: a right one behind
        // it earns nothing, and the line is not reported as missing.
        if (b > 0) answered[static_cast<size_t>(b)] = true;

        const bool keyRight = CheckKeyName(a, objKeyName, objKeySign, objLine);
        const bool modeWrong = majorAsked ? name.ScaleMode == 1 : name.ScaleMode == 0;
        // The mode is tested first, so a name wrong in both mode and key gets the mode message. A
        // name on no line can be marked here but never scores, since the last branch wants b above
        // 0.
        if (modeWrong) {
            MarkItem(name, false, "Incorrect key mode.");
        } else if (!keyRight) {
            MarkItem(name, false, "Incorrect key name.");
        } else if (b > 0) {
            frm.ExerciseScore += kKeyNameScore;
        }
    }
    // Runs after all names have been placed; only then is it known which lines stayed empty.
    for (int p = 1; p <= objLine.UBound(); ++p)
        if (objLine.IsLoaded(p) && !answered[static_cast<size_t>(p)])
            for (Control* c : KeySignatureItem(p, objStaff, objKeySign, objClef)) MarkItem(*c, false, "Missing key name.");
    FinishGrading(frm);
}

}  // namespace tq

#include "lessons/scales/technical_names.h"

#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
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
#include "theory/chord_spelling.h"

namespace tq {
namespace {

constexpr int kTechnicalNameItems = 12;
constexpr int kTechnicalNameColumns = 6;
constexpr double kTechnicalNameRowStep = 2025;   // twips from one row of staves to the next
// The note's Top moves from the template's by -10..4 steps of 75 twips: up
// to ten steps above the template note (on the bottom line) and four below.
constexpr int kHighestNoteShift = -10;
constexpr int kNoteSteps = 15;
constexpr double kTechnicalNameScore = 8.334;  // per item

const char* const kWrongKey = "Incorrect Key Signature.";
// The lesson asks for the major key; a minor name is marked as the key-name
// lessons mark a name in the mode they do not ask.
const char* const kWrongKeyMode = "Incorrect key mode.";
const char* const kWrongDegree = "Incorrect Technical name.";
const char* const kMissingTechnicalNote = "Missing note.";


// The first tile of `indexes` (in use, the one in front first) that stands on
// `line`; 0 when none does. Further tiles on the line get `reason`.
int FirstOnLine(ControlArray<MusicKey>& tiles, const std::vector<int>& indexes, const Line& line,
                const QString& reason) {
    const double templateHeight = tiles(0).Height;
    int first = 0;
    for (int h : indexes) {
        if (!tiles.IsLoaded(h) || !KeyNameStandsOn(tiles(h), templateHeight, line)) continue;
        if (first == 0)
            first = h;
        else
            MarkItem(tiles(h), false, reason);
    }
    return first;
}

}  // namespace

void SetupAddTechnicalNames(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                            ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                            ControlArray<Note>& objNote, ControlArray<MusicKey>& objDegree,
                            ControlArray<Line>& objLine, ControlArray<Label>& objMusic, ControlArray<Label>& objAs,
                            ControlArray<Line>& objLine2) {
    BeginExercise(frm);
    ClearExercise({{kKeyNameColumn, &objKeyName}, {kDegreeNameColumn, &objDegree}},
                  {&objNote, &objStaff, &objClef, &objLine, &objKeySign, &objMusic, &objAs, &objLine2});
    const bool bass = BassClefAsked(frm.nExerciseCounter);

    const double w = objStaff(0).Width + kColumnGap;
    for (int i = 1; i <= kTechnicalNameItems; ++i) {
        const double across = ((i - 1) % kTechnicalNameColumns) * w;
        const double down = Int((i - 1) / static_cast<double>(kTechnicalNameColumns)) * kTechnicalNameRowStep;
        const int key = Int(Rnd() * 15) - 7;

        Staff& staff = objStaff.Load(i);
        staff.Left = objStaff(0).Left + across;
        staff.Top = objStaff(0).Top + down;
        ShowInFront(staff);

        tq::Clef& clef = objClef.Load(i);
        if (bass) clef.Clef = clefBass;
        clef.Left = objClef(0).Left + across;
        clef.Top = objClef(0).Top + down - (clef.Clef != clefTreble ? kBassClefRise : 0);
        ShowInFront(clef);

        Accidental& sign = objKeySign.Load(i);
        sign.Left = objKeySign(0).Left + across;
        sign.Top = objKeySign(0).Top + down + (bass ? kBassSignDrop : 0);
        sign.KeyNewMajor = key;
        ShowInFront(sign);

        const int step = Int(Rnd() * kNoteSteps) + kHighestNoteShift;
        Note& note = objNote.Load(i);
        note.Left = objNote(0).Left + across;
        note.Top = objNote(0).Top + down + 75.0 * step;
        // Onto its staff step, with the stem and leger lines of that step.
        LetterFromNote(frm, i, objNote, clef, staff);
        ShowInFront(note);

        Line& keyLine = objLine.Load(i);
        keyLine.SetEnds(objLine(0).X1 + across, objLine(0).Y1 + down, objLine(0).X2 + across, objLine(0).Y2 + down);
        ShowInFront(keyLine);
        Line& degreeLine = objLine2.Load(i);
        degreeLine.SetEnds(objLine2(0).X1 + across, objLine2(0).Y1 + down, objLine2(0).X2 + across,
                           objLine2(0).Y2 + down);
        ShowInFront(degreeLine);
    }
    // "Key:" and "Deg:" at the left of each row.
    for (int j = 1; j <= 2; ++j) {
        for (ControlArray<Label>* labels : {&objMusic, &objAs}) {
            Label& label = labels->Load(j);
            label.Top = (*labels)(0).Top + (j - 1) * kTechnicalNameRowStep;
            ShowInFront(label);
        }
    }
    FinishExerciseLayout(frm);
}

bool DegreeNamesNote(int degree, int key, int noteLetter, int noteAccidental) {
    const int letter = ScaleDegreeLetter(key, false, degree);
    return letter == noteLetter && SignatureAccidental(letter, key) == noteAccidental;
}

void CalculateAddTechnicalNames(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                                ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                ControlArray<Line>& objLine, ControlArray<MusicKey>& objDegree,
                                ControlArray<Line>& objLine2, ControlArray<Note>& objNote) {
    BeginGrading(frm);
    const std::vector<int> names = InUseFrontFirst(objKeyName, kKeyNameColumn);
    const std::vector<int> degrees = InUseFrontFirst(objDegree, kDegreeNameColumn);
    // A regrading judges afresh: what an earlier grading marked is cleared.
    for (int h : names)
        if (objKeyName.IsLoaded(h)) MarkItem(objKeyName(h), true, QString());
    for (int h : degrees)
        if (objDegree.IsLoaded(h)) MarkItem(objDegree(h), true, QString());
    for (int i = 1; i <= objLine.UBound(); ++i)
        for (Control* c : KeySignatureItem(i, objStaff, objKeySign, objClef)) MarkItem(*c, true, QString());

    for (int i = 1; i <= objLine.UBound(); ++i) {
        if (!objLine.IsLoaded(i)) continue;
        const int k = FirstOnLine(objKeyName, names, objLine(i), kWrongKey);
        const int t = objLine2.IsLoaded(i) ? FirstOnLine(objDegree, degrees, objLine2(i), kWrongDegree) : 0;
        if (k == 0) {
            for (Control* c : KeySignatureItem(i, objStaff, objKeySign, objClef)) MarkItem(*c, false, kMissingTechnicalNote);
            continue;
        }
        if (objKeyName(k).ScaleMode != 0) {
            MarkItem(objKeyName(k), false, kWrongKeyMode);
            continue;
        }
        if (!CheckKeyName(k, objKeyName, objKeySign, objLine)) {
            MarkItem(objKeyName(k), false, kWrongKey);
            continue;
        }
        if (t == 0 || !objNote.IsLoaded(i) || !objStaff.IsLoaded(i) || !objClef.IsLoaded(i) ||
            !objKeySign.IsLoaded(i))
            continue;
        // The degree is read in the major key of the signature, whatever
        // mode or position the degree tile's template was left in.
        const int key = objKeySign(i).KeyNewMajor;
        const int letter = LetterIndexAtStep(frm, i, objNote, objClef(i), objStaff(i));
        const bool right =
            DegreeNamesNote(objDegree(t).RomanNumber, key, letter, EffectiveAccidental(objNote(i), letter, key));
        if (right)
            frm.ExerciseScore += kTechnicalNameScore;
        else
            MarkItem(objDegree(t), false, kWrongDegree);
    }
    FinishGrading(frm);
}

}  // namespace tq

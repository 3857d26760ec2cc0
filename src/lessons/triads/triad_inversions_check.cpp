// The checker of lesson 55: every bar's triad in its position, then that no
// later bar of its group repeats it.
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "lessons/triads/triad_inversions.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr double kInversionBarWeight = 16.6667;
constexpr int kBarsPerInversionGroup = 3;
// Figured-bass bits over the bass of root position, first and second
// inversion.
constexpr int kInversionChordNotes[kBarsPerInversionGroup] = {21, 33, 41};

}  // namespace

void CalculateWriteTriadInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                   ControlArray<tq::Clef>& ClefSymbol) {
    BeginGrading(frm);
    const bool major = (*frm.lblLessonName)->toPlainText().contains("major", Qt::CaseInsensitive);
    // Every mark is this grading's own, so a repeat's mark below is never
    // one an earlier Stop left.
    const std::vector<int> notes = InUseIndexes(NoteSymbol, kNoteColumn);
    for (int n : notes)
        if (NoteSymbol.IsLoaded(n)) MarkItem(NoteSymbol(n), true, QString());
    // Later bars found repeating an earlier one: already red, never judged.
    std::set<int> repeats;
    MusicKey expected;
    for (int i = 2; i <= StaffLines.UBound(); ++i) {
        if (!StaffLines.IsLoaded(i) || !ClefSymbol.IsLoaded(kClefElement)) continue;
        if (repeats.count(i)) continue;
        const int position = (i - 2) % kBarsPerInversionGroup;
        const int given = (i - 2) / kBarsPerInversionGroup + 1;
        const tq::Clef& clef = ClefSymbol(kClefElement);
        // An erased given note leaves its group nothing to be judged by.
        if (!NoteSymbol.IsLoaded(given) || !g.SymbolInUse(given, kNoteColumn)) continue;
        // Reading the given note's step must not drag it with the grab
        // point of the student's last press.
        frm.nGrabX = 0;
        frm.nGrabY = 0;
        const int letter = LetterIndexAtStep(frm, given, NoteSymbol, clef, StaffLines(i));
        const int pitch = PitchAtStep(frm, given, NoteSymbol, clef, StaffLines(i));
        const int key =
            major ? KeySignatureOfMajor(pitch, LetterName(letter)) : KeySignatureOfMinor(pitch, LetterName(letter));
        DescribeChord(expected, key, !major, 1, kInversionChordNotes[position], 0);
        if (!CheckTriad(frm, i, NoteSymbol, clef, StaffLines(i), expected, position)) continue;
        // The bar is right; a later bar of its group at the same heights is
        // a copy and earns nothing.
        int repeat = 0;
        CheckChordsDiffer(i, NoteSymbol, kBarsPerInversionGroup, repeat);
        for (int j = i + 1; j <= StaffLines.UBound(); ++j) {
            if ((j - 2) / kBarsPerInversionGroup != (i - 2) / kBarsPerInversionGroup) break;
            for (int n : notes) {
                if (!NoteSymbol.IsLoaded(n) || NoteSymbol(n).Tag.v() != QString::number(j)) continue;
                if (NoteSymbol(n).ToolTipText.v() == kIncorrectNotes) repeats.insert(j);
                break;
            }
        }
        frm.ExerciseScore += kInversionBarWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq

// The checker of lesson 58: each triad against the key its root names.
#include <limits>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_accidentals.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr double kAccidentalTriadWeight = 14.286;
constexpr int kTonicOfC = 1;  // letter C: C major is key 0
constexpr int kTonicOfA = 6;  // letter A: A minor is key 0

int PositionOfChordNotes(int chordNotes) { return chordNotes == 21 ? 0 : chordNotes == 33 ? 1 : 2; }

}  // namespace

void CalculateAddTriadAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                  ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol) {
    BeginGrading(frm);
    for (int i = 2; i <= StaffLines.UBound(); ++i) {
        if (!StaffLines.IsLoaded(i) || !ChordSymbol.IsLoaded(i) || !ClefSymbol.IsLoaded(kClefElement)) continue;
        const int root = 3 * i - 5;
        // An erased root leaves the triad nothing to be judged by.
        if (!NoteSymbol.IsLoaded(root) || !g.SymbolInUse(root, kNoteColumn)) continue;
        const tq::Clef& clef = ClefSymbol(kClefElement);
        MusicKey& chord = ChordSymbol(i);
        const bool minor = chord.ScaleMode != 0;
        // Reading the root's step must not drag it with the grab point of
        // the student's last press.
        frm.nGrabX = 0;
        frm.nGrabY = 0;
        const int letter = LetterIndexAtStep(frm, root, NoteSymbol, clef, StaffLines(i));
        const int pitch = PitchAtStep(frm, root, NoteSymbol, clef, StaffLines(i));
        const QString name = LetterName(letter);
        const int key = minor ? KeySignatureOfMinor(pitch, name) : KeySignatureOfMajor(pitch, name);
        // The key routines answer 0 for a root that names no key (E sharp
        // major); only C or A natural really is key 0.
        const int keyZeroTonic = minor ? kTonicOfA : kTonicOfC;
        if (key == 0 && (letter != keyZeroTonic || pitch != PitchOfLetter(keyZeroTonic, accNone))) {
            MarkChordNotes(NoteSymbol, CollectChordNotes(NoteSymbol, i, std::numeric_limits<int>::max()),
                           kIncorrectTriad);
            continue;
        }
        const int chordNotes = chord.ChordNotes;
        DescribeChord(chord, key, minor, 1, chordNotes, 0);
        chord.ForcedAccidental = chord.GetNoteAccidental(chord.GetRootNote());
        if (CheckTriad(frm, i, NoteSymbol, clef, StaffLines(i), chord, PositionOfChordNotes(chordNotes)))
            frm.ExerciseScore += kAccidentalTriadWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq

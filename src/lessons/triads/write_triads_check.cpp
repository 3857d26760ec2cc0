// The checkers of lessons 53 and 62: each bar's key signature (in the
// key-signature exercises), then its triad.
#include <limits>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/write_triads.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

// A bar is worth 14.286: in the key-signature exercises half for the
// signature and half for the triad over it.
constexpr double kSignatureWeight = 7.143;
constexpr double kTriadOverSignatureWeight = 7.143;
constexpr double kWrittenTriadWeight = 14.286;
// Where the bars expect their signs: 400 twips further left than a staff
// with a clef, and one row lower.
constexpr int kWrittenSignOffsetX = -400;
constexpr int kWrittenSignOffsetY = 1;

bool SignatureExercise(frmTonquill& frm) {
    return (*frm.lblLessonName)->toPlainText().contains("correct", Qt::CaseInsensitive);
}

enum class Outcome { Right, SignatureWrong, TriadWrong };

// Grades bar b against its expected chord in the asked position and adds
// what it earns. A wrong signature leaves the triad unjudged, but its notes
// lose the marks an earlier grading left on them.
Outcome GradeBar(frmTonquill& frm, int b, MusicKey& chord, int inversion, bool signatureAsked,
                 ControlArray<Note>& NoteSymbol, ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                 ControlArray<tq::Clef>& ClefSymbol) {
    if (!StaffLines.IsLoaded(b) || !ClefSymbol.IsLoaded(kClefElement)) return Outcome::TriadWrong;
    const tq::Clef& clef = ClefSymbol(kClefElement);
    const Staff& staff = StaffLines(b);
    // A bar with nothing written on it answers nothing, though C major's and
    // A minor's signature is no sign at all.
    const QString tag = QString::number(b);
    if (OnStaff(NoteSymbol, kNoteColumn, tag).empty() && OnStaff(KeySign, kKeySignColumn, tag).empty())
        return Outcome::TriadWrong;
    if (!signatureAsked) {
        if (!CheckTriad(frm, b, NoteSymbol, clef, staff, chord, inversion)) return Outcome::TriadWrong;
        frm.ExerciseScore += kWrittenTriadWeight;
        return Outcome::Right;
    }
    if (!CheckKeySignature(frm, b, chord, StaffLines, KeySign, clef, kWrittenSignOffsetX, kWrittenSignOffsetY)) {
        CollectChordNotes(NoteSymbol, b, std::numeric_limits<int>::max());
        return Outcome::SignatureWrong;
    }
    frm.ExerciseScore += kSignatureWeight;
    if (!CheckTriad(frm, b, NoteSymbol, clef, staff, chord, inversion, chord.KeyScale)) return Outcome::TriadWrong;
    frm.ExerciseScore += kTriadOverSignatureWeight;
    return Outcome::Right;
}

}  // namespace

void CalculateWriteTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol) {
    BeginGrading(frm);
    const bool signatureAsked = SignatureExercise(frm);
    for (int s : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(s)) MarkItem(KeySign(s), true, QString());
    for (int b = 2; b <= StaffLines.UBound(); ++b) {
        const int i = b - 1;
        if (!ChordSymbol.IsLoaded(b) || !ChordRoman.IsLoaded(i)) continue;
        MusicKey& chord = ChordSymbol(b);
        MusicKey& degree = ChordRoman(i);
        chord.RomanNumber = degree.RomanNumber.v();
        MarkItem(chord, true, QString());
        MarkItem(degree, true, QString());
        const Outcome outcome =
            GradeBar(frm, b, chord, 0, signatureAsked, NoteSymbol, KeySign, StaffLines, ClefSymbol);
        if (outcome == Outcome::SignatureWrong)
            for (Accidental* sign : OnStaff(KeySign, kKeySignColumn, QString::number(b)))
                MarkItem(*sign, false, "Incorrect Key Signature.");
        if (outcome != Outcome::Right) {
            MarkItem(chord, false, "Incorrect triad.");
            MarkItem(degree, false, "Incorrect triad.");
        }
    }
    FinishGrading(frm);
}

void CalculateWriteTriadsOnDegree(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                  ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                                  ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol) {
    BeginGrading(frm);
    const bool signatureAsked = SignatureExercise(frm);
    for (int b = 2; b <= StaffLines.UBound(); ++b) {
        if (!ChordSymbol.IsLoaded(b)) continue;
        MusicKey& chord = ChordSymbol(b);
        MarkItem(chord, true, QString());
        const Outcome outcome = GradeBar(frm, b, chord, chord.GetInversion(), signatureAsked, NoteSymbol, KeySign,
                                         StaffLines, ClefSymbol);
        if (outcome != Outcome::Right) MarkItem(chord, false, kIncorrectTriad);
    }
    FinishGrading(frm);
}

}  // namespace tq

#include "lessons/scales/note_with_accidentals.h"

#include <QSet>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/degree_items.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr int kWidestAccidentalKey = 7;
constexpr double kNoteScore = 8.334;

const QString kIncorrectNoteOrDegree = QStringLiteral("Incorrect note or degree.");
const QString kIncorrectAccidentalSign = QStringLiteral("Incorrect accidental.");
const QString kNoSignature = QStringLiteral("Use accidentals instead of a key signature.");
const QString kMissingNote = QStringLiteral("Missing note or degree.");

// Whether the sign written on a note makes it sound as the degree wants.
// With no key signature written, a note without a sign sounds natural: it
// answers a degree whose letter the key leaves alone, and equally one whose
// sign the key's own signature would cancel (the raised leading note of C
// minor is a plain B); a natural sign there is right too.
bool SignSoundsAsAsked(int written, int asked) {
    if (asked == accNatural) return written == accNatural || written == accNone;
    return written == asked;
}

}  // namespace

void SetupAddNoteWithAccidentals(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                 ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                 ControlArray<tq::Note>& objNote, ControlArray<MusicKey>& objDegree,
                                 ControlArray<Label>& objOf) {
    LayOutDegreeItems(frm, kWidestAccidentalKey, DegreesAsked::Any, objKey, objStaff, objKeySign, objClef, objNote, objDegree,
                      objOf);
    // Whole notes are the lesson's one value: its button, the only one that
    // looks ready, is the tool in force from the start.
    PressButton(frm, PaletteId::Notes, kNoteWholeButton);
}

void CalculateAddNoteWithAccidentals(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                     ControlArray<tq::Clef>& objClef, ControlArray<tq::Note>& objNote,
                                     ControlArray<MusicKey>& objDegree, ControlArray<Accidental>& objKeySign) {
    BeginGrading(frm);
    for (int c = 1; c <= objKey.UBound(); ++c)
        if (objKey.IsLoaded(c)) MarkItem(objKey(c), true, QString());
    for (int c = 1; c <= objDegree.UBound(); ++c)
        if (objDegree.IsLoaded(c)) MarkItem(objDegree(c), true, QString());
    for (int d : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(d)) MarkItem(objNote(d), true, QString());

    // Whatever else is written, a key-signature sign is not what the lesson
    // asks for.
    QSet<QString> stavesWithSigns;
    for (int s : InUseIndexes(objKeySign, kKeySignColumn)) {
        if (!objKeySign.IsLoaded(s)) continue;
        MarkItem(objKeySign(s), false, kNoSignature);
        stavesWithSigns.insert(objKeySign(s).Tag.v());
    }

    std::vector<bool> answered(static_cast<size_t>(objDegree.UBound()) + 1, false);
    for (const ItemNote& n : NotesOnItems(objNote, objKey, objDegree, objStaff, objClef)) {
        const int i = n.item;
        tq::Note& note = objNote(n.note);
        // One answer a staff: the first note by index is judged.
        if (answered[static_cast<size_t>(i)]) {
            MarkItem(note, false, kIncorrectNoteOrDegree);
            continue;
        }
        answered[static_cast<size_t>(i)] = true;
        const int letter = AskedLetter(objKey, objDegree, i);
        QString reason;
        if (!NoteOnLetter(frm, objNote, n.note, objStaff(i), objClef(i), letter)) {
            reason = kIncorrectNoteOrDegree;
        } else if (!SignSoundsAsAsked(note.AccidentalName, objDegree(i).GetNoteAccidental(letter))) {
            reason = kIncorrectAccidentalSign;
        }
        if (!reason.isEmpty()) {
            MarkItem(note, false, reason);
            MarkItem(objDegree(i), false, reason);
        } else if (stavesWithSigns.contains(note.Tag.v())) {
            MarkItem(note, false, kNoSignature);
        } else {
            frm.ExerciseScore += kNoteScore;
        }
    }
    for (int i = 1; i <= objDegree.UBound(); ++i) {
        if (!objDegree.IsLoaded(i) || answered[static_cast<size_t>(i)]) continue;
        if (objKey.IsLoaded(i)) MarkItem(objKey(i), false, kMissingNote);
        MarkItem(objDegree(i), false, kMissingNote);
    }
    FinishGrading(frm);
}

}  // namespace tq

#include "lessons/scales/add_key_signature.h"

#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/degree_items.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"

namespace tq {
namespace {

constexpr int kSignatureItems = 16;
constexpr int kSignatureColumns = 8;
constexpr double kSignatureScore = 6.25;  // lessons 10, 12: per staff
constexpr double kDegreeNoteScore = 8.334;      // lessons 13, 14: per note

const QString kWrongSignature = QStringLiteral("Incorrect Key Signature.");
const QString kMissingSignature = QStringLiteral("Missing Key Signature.");
const QString kIncorrectDegreeNote = QStringLiteral("Incorrect note or degree.");
const QString kIncorrectDegreeAccidental = QStringLiteral("Incorrect accidental.");
const QString kMissingDegreeNote = QStringLiteral("Missing note or degree.");

bool Black(const Control& c) { return c.ForeColor == vbBlack; }

}  // namespace

void SetupAddKeySignature(frmTonquill& frm, int nWidestKey, ControlArray<MusicKey>& objKey,
                          ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                          ControlArray<tq::Clef>& objClef, ControlArray<Line>& objLine) {
    BeginExercise(frm);
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}}, {&objStaff, &objKey, &objClef, &objLine});
    const int counter = frm.nExerciseCounter;
    objKey(0).ScaleMode = counter < 4 ? 0 : 1;

    for (int i = 1; i <= kSignatureItems; ++i) {
        const auto [across, down] = LoadKeyItem(counter, i, kSignatureColumns, kSignatureColumnStep, nWidestKey,
                                                objStaff, objClef, objKey);

        Line& line = objLine.Load(i);
        line.SetEnds(across + objLine(0).X1, objLine(0).Y1 + down, across + objLine(0).X2, objLine(0).Y2 + down);
        ShowInFront(line);
    }
    FinishExerciseLayout(frm);
}

void SetupAddNoteWithKeySignature(frmTonquill& frm, int nWidestKey, bool fTonicOrDominant,
                                  ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                  ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                  ControlArray<tq::Note>& objNote, ControlArray<MusicKey>& objDegree,
                                  ControlArray<Label>& objOf) {
    LayOutDegreeItems(frm, nWidestKey, fTonicOrDominant ? DegreesAsked::TonicOrDominant : DegreesAsked::Any, objKey,
                      objStaff, objKeySign, objClef, objNote, objDegree, objOf);
}

void CalculateAddKeySignature(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                              ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                              ControlArray<tq::Note>* objNote, ControlArray<MusicKey>* objDegree) {
    BeginGrading(frm);
    const bool notesMode = objNote && objDegree;
    for (int c = 1; c <= objKey.UBound(); ++c)
        if (objKey.IsLoaded(c)) MarkItem(objKey(c), true, QString());
    if (notesMode) {
        for (int c = 1; c <= objDegree->UBound(); ++c)
            if (objDegree->IsLoaded(c)) MarkItem((*objDegree)(c), true, QString());
        for (int d : InUseIndexes(*objNote, kNoteColumn))
            if (objNote->IsLoaded(d)) MarkItem((*objNote)(d), true, QString());
    }

    for (int c = 1; c <= objKey.UBound(); ++c) {
        if (!objKey.IsLoaded(c)) continue;
        const bool right = objClef.IsLoaded(c) &&
                           CheckKeySignature(frm, c, objKey(c), objStaff, objKeySign, objClef(c));
        if (right) {
            if (!notesMode) frm.ExerciseScore += kSignatureScore;
            continue;
        }
        const std::vector<Accidental*> signs = OnStaff(objKeySign, kKeySignColumn, QString::number(c));
        for (Accidental* sign : signs) MarkItem(*sign, false, kWrongSignature);
        if (signs.empty()) MarkItem(objKey(c), false, kMissingSignature);
    }

    if (notesMode) {
        ControlArray<tq::Note>& notes = *objNote;
        ControlArray<MusicKey>& degrees = *objDegree;
        std::vector<bool> graded(static_cast<size_t>(objKey.UBound()) + 1, false);
        for (const ItemNote& n : NotesOnItems(notes, objKey, degrees, objStaff, objClef)) {
            const int f = n.item;
            // The notes of a staff whose signature is missing wait for it.
            if (!Black(objKey(f))) continue;
            tq::Note& note = notes(n.note);
            // One answer a staff: the first note by index is judged.
            if (graded[static_cast<size_t>(f)]) {
                MarkItem(note, false, kIncorrectDegreeNote);
                continue;
            }
            graded[static_cast<size_t>(f)] = true;
            const int letter = AskedLetter(objKey, degrees, f);
            QString reason;
            if (!NoteOnLetter(frm, notes, n.note, objStaff(f), objClef(f), letter))
                reason = kIncorrectDegreeNote;
            else if (EffectiveAccidental(note.AccidentalName, letter, objKey(f).KeyScale) !=
                     degrees(f).GetNoteAccidental(letter))
                reason = kIncorrectDegreeAccidental;
            if (reason.isEmpty()) {
                frm.ExerciseScore += kDegreeNoteScore;
            } else {
                MarkItem(note, false, reason);
                MarkItem(degrees(f), false, reason);
            }
        }
        for (int p = 1; p <= objKey.UBound(); ++p) {
            if (!objKey.IsLoaded(p) || graded[static_cast<size_t>(p)]) continue;
            if (Black(objKey(p))) MarkItem(objKey(p), false, kMissingDegreeNote);
            if (degrees.IsLoaded(p)) MarkItem(degrees(p), false, objKey(p).ToolTipText);
        }
    }
    FinishGrading(frm);
}

}  // namespace tq

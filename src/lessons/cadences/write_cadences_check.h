#pragma once
// The checkers of the written cadences: lessons 68 and 70 (a cadence of the
// asked kind in each of three keys) and lesson 71 (one cadence of each kind
// in one key). A cadence earns a third of the score when its time
// signatures, the rhythm of its four bars, its key signatures, both chords
// and their voice leading are right.
#include <QString>

#include "platform/control_array.h"
#include "shell/grading.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

inline const QString kMissingTimeSignature = QStringLiteral("Missing Time Signature.");
inline const QString kIncorrectTimeSignature = QStringLiteral("Incorrect Time Signature.");
inline const QString kMissingNotes = QStringLiteral("Missing notes.");
inline const QString kIncorrectKeyName = QStringLiteral("Incorrect key name.");
inline const QString kIncorrectKeySignature = QStringLiteral("Incorrect Key Signature.");

// The time a written-cadence instruction asks for: the Metre's Pulses and
// noteValue codes and the beats of a bar; all 0 when it names none.
struct AskedCadenceTime {
    int pulses = 0;
    int beat = 0;
    int beats = 0;
};
AskedCadenceTime AskedCadenceTimeOf(const QString& instruction);

// Lessons 68, 70 and 71 (oneKey: all cadences in the key of ChordSymbol(1)),
// asked before grading: with no time signature written anywhere, Stop marks
// the key names red "Missing Time Signature." and keeps the exercise open, so
// the countdown and the attempt count go on as if Stop had not been pressed.
// When the time runs out or the student leaves, the exercise is graded with
// every cadence failed.
bool KeepWrittenCadencesOpen(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Metre>& tmMeter,
                             bool oneKey, GradingReason reason);

// Lessons 68 and 70: each cadence k in the key of ChordSymbol(k), of the
// kind the instruction names.
void CalculateWriteCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                            ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                            ControlArray<tq::Clef>& ClefSymbol, ControlArray<Metre>& tmMeter);

// Lesson 71: all three cadences in the key of ChordSymbol(1), each kind
// once (an imperfect cadence in either form). A cadence whose kind an
// earlier right cadence already gave earns nothing, its first chord red
// "Incorrect kind of Cadence." (kIncorrectCadenceKind). A key signature at
// the first cadence serves the other two; one written at them must be
// right.
void CalculateWriteThreeCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                 ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                                 ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                 ControlArray<Metre>& tmMeter);

}  // namespace tq

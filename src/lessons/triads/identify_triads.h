#pragma once
// Lesson 54, identifying triads: seven root-position tonic or dominant
// triads of seven different keys (four flats to four sharps), one a bar,
// each with an answer row "a) is the" degree "triad of" key. Exercises 1-2
// give the degree (I, or V with two key lines: the major and the minor key
// whose dominant it is) and write the accidentals on the notes; exercises
// 3-4 show each bar's key signature (the raised leading note of a minor
// dominant written), and the student also names the degree with the
// Technical Names palette, shown for those two exercises only. The clef goes
// treble, bass, treble, bass.
//
// Triad u stands on bar (staff) u + 1, its row u lying 350 (u - 1) twips
// below the first; a key name answers on a LineBase line of its row at
// Left = X1, Top = Y1 - 300, with the degree numeral of its row 15 twips
// above it (the student's) or 70 twips below (a given one).
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What a triad's notes read until a key on its row identifies it.
inline const QString kMissingIdentification = QStringLiteral("Missing triad identification");

void SetupIdentifyTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                         ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                         ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                         ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                         ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger);

// Grades lesson 54. Every note starts red "Missing triad identification".
// The key name in front on a line, with the degree numeral of its row, names
// the triad of its row's bar (a minor key's dominant with its third
// raised); it is right when the bar holds that triad and, where key
// signatures are shown, the key is the bar's signature. A right key adds
// 100 / the number of lines. Wrong: key and degree red "Incorrect key.", or
// "Incorrect scale mode or key." for the right triad of another signature.
// A further key on a line, or one row's key named again on its second line,
// is red "Incorrect key." and earns nothing; a key beside every line, or
// without a degree on its row, answers nothing.
void CalculateIdentifyTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                             ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                             ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                             ControlArray<Line>& LineBase);

}  // namespace tq

#pragma once
// Lesson 77, accidentals for dominant sevenths: seven dominant sevenths of
// seven different keys, a chord a bar, written without any accidental and
// without a signature, in any position. The student adds the accidentals
// that make each a dominant seventh and names its key, in the mode the
// instruction asks for, on the "Key:" line under it. The clef goes treble,
// bass, alto, tenor, twice over the eight exercises.
//
// Chord c stands on staff segment c + 1 over answer line LineBase(c);
// KeySign(c), hidden, holds the key drawn for it (KeyNewMajor, Tag "major"
// or "minor").
#include <QString>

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

inline const QString kIncorrectDom7thOrMissingKey = QStringLiteral("Incorrect Dominant 7th or Missing Key.");
inline const QString kIncorrectMode = QStringLiteral("Incorrect Mode.");
inline const QString kIncorrectKeyOrDom7th = QStringLiteral("Incorrect Key or Dominant 7th.");

void SetupAddDom7thAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                               ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<Staff>& StaffLines, ControlArray<Line>& LineBase,
                               ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign);

// Grades against the key the student names, not the key drawn: the key
// name in front on a chord's line, in the asked mode, earns 14.2858 when the
// chord, with the accidentals written on its notes, is that key's dominant
// seventh in any position, and the name carries its tonic's own sign. Every
// note starts red "Incorrect Dominant 7th or Missing Key."; a name in the
// other mode is red "Incorrect Mode."; notes that spell the dominant seventh
// of some key of the asked mode turn black whatever their name says, and
// then a name of another key is red "Incorrect Key or Dominant 7th."; notes
// that spell none read "Incorrect Notes or Position."; a further name on a
// line is red "Incorrect Dominant 7th or Missing Key." and earns nothing.
void CalculateAddDom7thAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                   ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                   ControlArray<tq::Clef>& ClefSymbol, ControlArray<Line>& LineBase);

}  // namespace tq

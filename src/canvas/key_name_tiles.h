#pragma once
// Key names and Roman numerals on the lesson frame: the mouse handlers of
// ChordSymbol and ChordRoman. By lesson, a press changes a key name with the
// accidental palette's Sharp, Flat or Natural tool and then picks the tile up
// or erases it; a move drags it; a release drops it on the answer line of
// the staff under the pointer, or on the answer line whose band holds the
// pointer. A release anywhere else leaves the tile where it is.
namespace tq {

class LessonFrame;
class MusicKey;

// The accidental palette's tool on a key name: Sharp moves a key of 0 or
// less up 7 (C to C sharp), Flat one of 0 or more down 7, Natural brings a
// sharp or flat name back to its plain letter; each sets the name's mark
// (1 sharp, 2 flat, 0 natural). Guarded, a tool whose mark the name already
// carries is passed over for the next pressed one.
void ApplyKeyAccidentalTool(LessonFrame& frm, MusicKey& key, bool guarded);

void ChordSymbol_MouseDown(LessonFrame& frm, int index, double x, double y);
void ChordSymbol_MouseMove(LessonFrame& frm, int index, double x, double y);
void ChordSymbol_MouseUp(LessonFrame& frm, int index, double x, double y);
void ChordRoman_MouseDown(LessonFrame& frm, int index, double x, double y);
void ChordRoman_MouseMove(LessonFrame& frm, int index, double x, double y);
void ChordRoman_MouseUp(LessonFrame& frm, int index, double x, double y);

// Connects both arrays' mouse events to these handlers.
void WireKeyNameTiles(LessonFrame& frm);

}  // namespace tq

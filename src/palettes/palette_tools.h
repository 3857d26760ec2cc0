#pragma once
// The pressed-tool model, as the canvas and the lessons read and drive it.
// A palette's tool is the toolbar button whose value is pressed; the
// time-signature builder's tool is its preview. Asking anything of a palette
// that does not exist creates it hidden first (its load handler runs), so a
// palette that is not open has no pressed button.
//
// Buttons are addressed by their 1-based index, separators included, as the
// palettes' tables number them (note palette: 1 Eraser, 3 Whole .. 8
// ThirtySecondth, 13 Dot, 15 UpNote, 16 DownNote; rest palette: 1 Erase,
// 3 Whole .. 9 SixtyFourth, 11 Dot; clef palette: 1 Treble, 2 Bass,
// 3 C_Clef; accidental palette: 1 Erase, 3 Sharp, 4 Flat, 5 Natural,
// 6 Double Sharp, 7 Double Flat, 8 Natural Sharp, 9 Natural Flat), or by key.
#include <QString>

namespace tq {

// The note palette's buttons the canvas asks after by index.
inline constexpr int kNoteEraserButton = 1;
inline constexpr int kNoteWholeButton = 3;           // value code 0
inline constexpr int kNoteThirtySecondthButton = 8;  // value code 5
inline constexpr int kNoteDoubleWholeButton = 11;
inline constexpr int kNoteDotButton = 13;
// The rest palette's last value: its SixtyFourth (value code 6) beyond the
// note palette's ThirtySecondth.
inline constexpr int kRestSixtyFourthButton = 9;
inline constexpr int kNoteUpStemButton = 15;    // UpNote
inline constexpr int kNoteDownStemButton = 16;  // DownNote
// The accidental palette's Sharp and Flat, the tools that write key-signature
// signs.
inline constexpr int kSharpButton = 3;
inline constexpr int kFlatButton = 4;
// The accidental palette's Erase, its first sign (Sharp) and its last sign
// (Natural Flat).
inline constexpr int kAccidentalEraseButton = 1;
inline constexpr int kFirstAccidentalButton = 3;
inline constexpr int kLastAccidentalButton = 9;
// The miscellaneous palette's Up and Down slurs (a phrase mark above or
// below the notes).
inline constexpr int kUpSlurButton = 7;
inline constexpr int kDownSlurButton = 8;
// The numeral palette's I; II .. VII follow it.
inline constexpr int kFirstNumeralButton = 3;
// The miscellaneous palette's Bar Line.
inline constexpr int kBarLineButton = 13;

class LessonFrame;
enum class PaletteId;

// Whether the palette's window is shown.
bool PaletteShown(LessonFrame& frm, PaletteId palette);

// Whether button n is pressed; false for an index the toolbar does not have.
bool ButtonPressed(LessonFrame& frm, PaletteId palette, int n);
// Whether the button with this key is pressed; false when no button has it.
bool KeyPressed(LessonFrame& frm, PaletteId palette, const QString& key);

// Presses or releases button n as code does (the value only: no handler
// runs); an index the toolbar does not have is ignored.
void PressButton(LessonFrame& frm, PaletteId palette, int n);
void ReleaseButton(LessonFrame& frm, PaletteId palette, int n);
// Releases every button of the palette, 1 to its count.
void ReleaseAllButtons(LessonFrame& frm, PaletteId palette);

// Enables or disables button n (the canvas switches the miscellaneous
// palette's Tuplet with the selection); an index the toolbar does not have is
// ignored.
void EnableButton(LessonFrame& frm, PaletteId palette, int n, bool enabled);
// Whether button n is enabled; false for an index the toolbar does not have.
bool ButtonEnabled(LessonFrame& frm, PaletteId palette, int n);

// A click on the button with this key, handled as the student's click is:
// the palette's whole click handler (pointers, releases, its own work). A key
// the toolbar does not have does nothing.
void ClickButton(LessonFrame& frm, PaletteId palette, const QString& key);

// Whether the time-signature tool (the builder's preview) is pressed.
bool TimeToolDown(LessonFrame& frm);

// The tools as the canvas reads them, where a palette that is not shown has
// no pressed button: the first of buttons first..last pressed on the shown
// palette, 0 when none is (or the palette is hidden).
int PressedTool(LessonFrame& frm, PaletteId palette, int first, int last);
// Whether the time-signature builder is shown with its tool down.
bool TimeToolPressed(LessonFrame& frm);

}  // namespace tq

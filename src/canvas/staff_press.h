#pragma once
// The staves under the mouse: a press adds the symbol the lesson's row of the
// staff-press table names (through the router, the whole-note tool, the
// bar-line tool or the rest tools); a move over a staff shows the leger-line
// previews; a move over the bare lesson frame hides them and keeps the
// frame's pointer in line with the tools.
#include <array>
#include <optional>

#include "common/lesson_set.h"

namespace tq {

class Control;
class frmTonquill;

// The staves a row of the staff-press table names, by index.
struct StaffSet {
    int from = 1;                  // lowest index (0: the template staff too)
    int to = 9999;                 // highest index
    int parity = 0;                // 0 any, 1 odd, 2 even
    std::array<int, 2> only{};     // when set, just these staves
    std::array<int, 2> except{};   // staves left out
    // Only staves past the given score (index above 5 nGivenStaves) whose
    // index mod 5 has its bit here.
    unsigned pastGivenMod5 = 0;
    bool Holds(int index, int nGivenStaves) const;
};

// What a press on a staff calls.
enum class StaffCall {
    Router,              // AddSelectedSymbol with the row's values
    WholeNote,           // AddWholeNoteAtClick on the template staff
    BarLine,             // AddBarLine at staff 1's Left + X
    RestsUnderBrackets,  // RestUnderBracket at the press
    RestAtPress,         // AddRestSymbol at the press
};

// A condition on the tools without which the press does nothing.
enum class StaffGuard {
    None,
    ClefTool,     // a clef button is pressed
    NoteTool,     // one of the note palette's buttons 1-16 is pressed
    BarLineTool,  // not erasing, and the miscellaneous palette's Barline is pressed
    RestTool,     // not erasing, and the rest palette's Erase is not pressed
};

struct StaffPressRow {
    LessonSet lessons{};
    StaffSet staves;
    StaffCall call = StaffCall::Router;
    int mask = 0;        // tool mask of the router
    int noteLimit = 0;   // most notes (and rests) on the staff; the note bound of the whole-note tool
    int noteOffset = 0;  // step of the even spacing
    int noteLeft = 0;    // first-note offset from the staff's Left; the tile offset of the whole-note tool
    int keyOffset = 0;   // added to the Left of key-signature signs
    int spacing = 0;     // twips per quarter note (0: none)
    bool valueAdjust = false;
    bool evenSpacing = false;
    bool align = false;  // the template note, moved to the press, is the alignment control
    StaffGuard guard = StaffGuard::None;
    std::optional<double> height{};       // press height used in place of Y
    std::optional<int> templateShift{};   // template note moved to the staff's Left + X + this
    bool secondNotes = false;             // the whole notes go into NoteSymbol2
    bool chordFillsBar = false;           // a note pressed on a full bar joins the chord that ends it
};

// The row of the staff-press table for a press on staff `index` in `lesson`;
// null when the lesson adds nothing on that staff.
const StaffPressRow* StaffPressRowFor(const frmTonquill& frm, int lesson, int index);

// The staff press (X, Y in twips inside staff `Index`). Every press first
// clears the template note's hidden-flag setting.
void StaffLines_Click(frmTonquill& frm, int Index, double X, double Y);
// A press on a symbol that does not take it (X, Y in twips inside
// `pressed`) is a press on the staff under the pointer, as if the symbol
// were not there; nothing happens where no staff lies.
void PressStaffUnder(frmTonquill& frm, const Control& pressed, double X, double Y);
// The pointer moving over staff `Index`. Where the lesson's row spaces notes
// evenly and a press there would add a note, frm.NotePreview shows that note
// where the press will put it; otherwise the preview is hidden.
void StaffLines_MouseMove(frmTonquill& frm, int Index, double X, double Y);
// The pointer moving over a control that lets presses through to the staff
// under it (X, Y in twips inside `over`): a move over that staff.
void MoveOverStaffUnder(frmTonquill& frm, const Control& over, double X, double Y);
// Hides the note preview: the pointer left the staves, or a press there
// would not add the note it showed.
void HideNotePreview(frmTonquill& frm);
// The pointer moving over the lesson frame itself.
void fraLesson_MouseMove(frmTonquill& frm);

// Connects those handlers.
void WireStaffPress(frmTonquill& frm);

}  // namespace tq

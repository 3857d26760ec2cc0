#include "layout/standard_staff.h"
#include "lessons/triads/triad_items.h"

#include "common/values.h"
#include "lessons/chord_bars.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/note.h"

namespace tq {

namespace {

constexpr double kClefBarWidth = 900;

struct ItemClefPlace {
    int kind;
    double top;
};
constexpr ItemClefPlace kTreble{clefTreble, kTrebleClefTop};
constexpr ItemClefPlace kBass{clefBass, kBassClefTop};

}  // namespace

void CentreItemLetter(Label& letter, double middle) { letter.Left = NearestPixelEdge(middle - letter.Width / 2); }

void LayOutChordBars(frmTonquill& frm, ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                     ControlArray<BarLine>& Bar, int bars) {
    tq::Clef& clefModel = ClefSymbol(0);
    const ItemClefPlace& clef = frm.nExerciseCounter % 2 == 0 ? kTreble : kBass;
    clefModel.Clef = clef.kind;
    clefModel.Top = clef.top;

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= bars + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        staff.Left = staffModel.Left + kChordBarWidth * (k - 1) - (k > 1 ? kClefBarShortening : 0);
        if (k == 1) staff.Width = kClefBarWidth;
        ShowInFront(staff);
    }
    tq::Clef& shown = ClefSymbol.Load(1);
    ShowInFront(shown);

    for (int i = 1; i <= bars; ++i) {
        BarLine& bar = Bar.Load(i);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kChordBarWidth * (i - 1) + kChordBarLineInset;
        const Staff& staff = StaffLines(i + 1);
        AddSegmentAt(bar, staff, RowRounding::HalfEven);
        ShowInFront(bar);
    }
    // The last bar line closes the last staff: its lines reach it.
    if (bars >= 1) ReachTheClosingBarLine(StaffLines(bars + 1), Bar(bars));
}

void LayOutTriadBars(frmTonquill& frm, ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                     ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs) {
    LayOutChordBars(frm, StaffLines, ClefSymbol, Bar, kTriadItems);
    // A letter names the triad under it: it stands over the middle of the
    // heads of the notes pressed on its bar (the note template's head, the
    // template standing where the press puts a note), not over the bar line
    // its bar starts at, and high enough to clear a triad reaching three
    // leger lines above the staff; the triad's signs stand left of the heads, clear
    // of it. No checker reads where it stands.
    const tq::Note& model = frm.NoteSymbol(0);
    const double headMiddle = kTriadNoteLeft + model.HeadRect().center().x() - model.Left;
    for (int i = 1; i <= kTriadItems; ++i) {
        Label& letter = lblAs.Load(i + kTriadItems);
        letter.Top = lblAs(0).Top - kTriadLetterRise;
        letter.Caption = ItemLetter(i);
        CentreItemLetter(letter, StaffLines(i + 1).Left + headMiddle);
        ShowInFront(letter);
    }
}

}  // namespace tq

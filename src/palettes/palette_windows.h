#pragma once
// The twelve floating palettes as windows: their names, captions, designed
// places and sizes, their View entries, and their lifetime. A palette is
// created (hidden) the first time anything asks for it, which runs its load
// handler and gives every toolbar button its designed state (released,
// visible, enabled); it is shown modeless over the main window, and clears
// its View entry's check mark when it is unloaded, whatever unloads it.
#include <QAction>
#include <QPointer>
#include <array>
#include <vector>

#include "platform/form.h"

namespace tq {

class LessonFrame;
class PaletteToolbar;

enum class PaletteId {
    Accidentals,  // frmFloatingAccidentals
    Cadence,      // frmFloatingCadence
    Clef,         // frmFloatingClef
    Intervals,    // frmIntervals
    Inversion,    // frmInversion
    LetterNames,  // frmFloatingToolbar
    Misc,         // frmFloatingMisc
    Notes,        // frmFloatingNotes
    Rests,        // frmFloatingRests
    Roman,        // frmFloatingRoman
    Tech,         // frmFloatingTech
    Time,         // frmTime
};
constexpr int kPaletteCount = 12;

struct PaletteInfo {
    PaletteId id;
    const char* name;     // window name
    const char* caption;  // window caption
    bool sizable;
    double left, top, width, height;  // designed place; size of the client area; twips
    char letter;                      // the View entry's letter in the lesson tables
    const char* toolbar;              // the toolbar's name; "" for the time-signature builder
};

// The palettes in the order of their View entries.
const std::array<PaletteInfo, kPaletteCount>& Palettes();
const PaletteInfo& InfoOf(PaletteId id);
// The palette whose View-entry letter is given (A C I K L M N O R S T V).
const PaletteInfo* PaletteOfLetter(QChar letter);

class PaletteWindow : public Form {
    Q_OBJECT
public:
    PaletteWindow(const PaletteInfo& info, LessonFrame& owner);
    const PaletteInfo& Info() const { return info_; }
    LessonFrame& Owner() const { return owner_; }

    // The toolbar; null for the time-signature builder.
    PaletteToolbar* Toolbar() const { return toolbar_; }

    // Place (of the window, measured from the main window's client area) and
    // size (of its client area), in twips. The values written are kept
    // exactly; the window stands on the nearest pixels, and a move or resize
    // by the student is read back from them. A palette too narrow for its
    // caption is shown wider (and then no higher than its buttons need).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    void SetCaption(const QString& caption);
    // Puts the palette at its place, measured from where the main window's
    // client area stands now.
    void Anchor();
    // Gives a palette shown wider than written for its caption the height
    // its buttons need at that width (at most the height written), so that
    // they flow into rows of their own size.
    void FitToButtons();
    // Shapes a palette whose buttons stand in more than one row as one row
    // of them at their full size, as wide as they and the caption need;
    // whether its shape changed.
    bool StandInOneRow();

    // The load handler: runs once, when the palette is created.
    virtual void Load() {}
    // The time-signature builder: its preview drawn released.
    virtual void ButtonUp() {}

protected:
    void OnUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPoint Origin() const;
    void Resize();
    int ShownWidth() const;

    const PaletteInfo& info_;
    LessonFrame& owner_;
    PaletteToolbar* toolbar_ = nullptr;
    double left_, top_, width_, height_;
    int shownHeight_ = 0;  // pixels: the height written, or the buttons' at the width shown
};

// The View entry of a palette on the main window.
QAction* ViewEntry(LessonFrame& frm, PaletteId id);

// The palette, created hidden (its load handler run) when it does not exist.
PaletteWindow& Palette(LessonFrame& frm, PaletteId id);
// The palette if it exists, else null (asks nothing into being).
PaletteWindow* ExistingPalette(PaletteId id);

// Shows a palette modeless over the main window, moved first from the place
// it was given to the nearest one clear of the exercise in view, of the
// window's bars and of the other palettes.
void ShowPalette(LessonFrame& frm, PaletteWindow& p);
// The same for several palettes at once, placed together.
void ShowPalettes(LessonFrame& frm, const std::vector<PaletteWindow*>& palettes);
// Moves the shown palettes clear of each other and of the exercise in view
// again, after something put them back on their lesson's places.
void SettleShownPalettes(LessonFrame& frm);

// A View entry's click: shows its palette, laid out for the lesson, or
// closes it.
void ViewEntry_Click(LessonFrame& frm, PaletteId id);
// Connects the twelve View entries.
void WireViewEntries(LessonFrame& frm);

}  // namespace tq

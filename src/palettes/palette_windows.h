#pragma once
// The twelve floating palettes as windows: their names, captions, designed
// places and sizes, their View entries, and their lifetime. A palette is
// created (hidden) the first time anything asks for it, shown modeless over
// the main window, and clears its View entry's check mark when it closes.
#include <QAction>
#include <QPointer>
#include <array>

#include "platform/form.h"

namespace tq {

class frmTonquill;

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
    double left, top, width, height;  // designed client area, twips
    char letter;                      // the View entry's letter in the lesson tables
};

// The palettes in the order of their View entries.
const std::array<PaletteInfo, kPaletteCount>& Palettes();
const PaletteInfo& InfoOf(PaletteId id);
// The palette whose View-entry letter is given (A C I K L M N O R S T V).
const PaletteInfo* PaletteOfLetter(QChar letter);

class PaletteWindow : public Form {
    Q_OBJECT
public:
    PaletteWindow(const PaletteInfo& info, frmTonquill& owner);
    const PaletteInfo& Info() const { return info_; }

    // Place and size in twips.
    double Left() const;
    double Top() const;
    void SetLeft(double twips);
    void SetTop(double twips);

    // The time-signature palette: its preview drawn released.
    virtual void ButtonUp() {}

protected:
    void OnUnload() override;

private:
    const PaletteInfo& info_;
    frmTonquill& owner_;
};

// The View entry of a palette on the main window.
QAction* ViewEntry(frmTonquill& frm, PaletteId id);

// The palette, created hidden when it does not exist yet.
PaletteWindow& Palette(frmTonquill& frm, PaletteId id);
// The palette if it exists, else null (asks nothing into being).
PaletteWindow* ExistingPalette(PaletteId id);

// Shows a palette modeless over the main window.
void ShowPalette(frmTonquill& frm, PaletteWindow& p);

// A View entry's click: shows or closes its palette.
void ViewEntry_Click(frmTonquill& frm, PaletteId id);
// Connects the twelve View entries.
void WireViewEntries(frmTonquill& frm);

}  // namespace tq

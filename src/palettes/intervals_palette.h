#pragma once
// frmIntervals: the intervals palette. Its quality buttons (3-7) show the
// quality signs of the player's interval terminology.
#include "palettes/palette_windows.h"

namespace tq {

class PaletteToolbar;

class frmIntervals : public PaletteWindow {
    Q_OBJECT
public:
    using PaletteWindow::PaletteWindow;
    // The quality pictures of the current terminology.
    void Load() override;
};

// Gives quality buttons 3-7 the pictures of terminology `term` (1-3); any
// other value leaves them as they are.
void SetQualityPictures(PaletteToolbar& tbrIntervals, int term);

// The pictures of the current terminology on the intervals palette, which is
// created hidden for it; a terminology outside 1-3 changes (and creates)
// nothing. Run when the lesson list is set up, when the terminology changes
// and by the palette configuration.
void ShowIntervalPictures(frmTonquill& frm);

}  // namespace tq

#pragma once
// frmFloatingToolbar: the letter-names palette. It keeps a major/minor flag
// that its Major and Minor buttons (11, 12) show; the key names it adds take
// that mode.
#include "palettes/palette_windows.h"

namespace tq {

class frmFloatingToolbar : public PaletteWindow {
    Q_OBJECT
public:
    using PaletteWindow::PaletteWindow;

    static constexpr int kMajorButton = 11;
    static constexpr int kMinorButton = 12;

    // Major mode, Major pressed, and the key-name template in major.
    void Load() override;
    // Sets the mode flag only; the buttons are left as they are.
    void SetfMajor(bool fFlag) { fMajor = fFlag; }
    bool Major() const { return fMajor; }

private:
    bool fMajor = true;
};

// The letter-names palette, created hidden when it does not exist yet.
frmFloatingToolbar& LetterPalette(frmTonquill& frm);

}  // namespace tq

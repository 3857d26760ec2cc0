#include "palettes/letter_palette.h"

#include "palettes/palette_toolbar.h"
#include "shell/frm_tonquill.h"

namespace tq {

void frmFloatingToolbar::Load() {
    fMajor = true;
    Toolbar()->SetValue(kMajorButton, tbrPressed);
    Owner().ChordSymbol(0).ScaleMode = 0;
}

frmFloatingToolbar& LetterPalette(frmTonquill& frm) {
    return static_cast<frmFloatingToolbar&>(Palette(frm, PaletteId::LetterNames));
}

}  // namespace tq

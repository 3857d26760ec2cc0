#include "palettes/intervals_palette.h"

#include <array>

#include "common/state.h"
#include "palettes/palette_toolbar.h"

namespace tq {
namespace {

// Pictures of buttons 3-7 (major, minor, diminished, augmented, perfect) per
// terminology; terminologies 1 and 2 share the perfect sign.
constexpr std::array<std::array<int, 5>, 4> kQualityPictures = {{
    {0, 0, 0, 0, 0},
    {10, 11, 12, 13, 14},
    {15, 16, 17, 18, 14},
    {19, 20, 21, 22, 23},
}};

bool KnownTerm(int term) { return term >= 1 && term <= 3; }

}  // namespace

void SetQualityPictures(PaletteToolbar& tbrIntervals, int term) {
    if (!KnownTerm(term)) return;
    for (int k = 0; k < 5; ++k) tbrIntervals.SetImage(3 + k, kQualityPictures[static_cast<size_t>(term)][static_cast<size_t>(k)]);
}

void frmIntervals::Load() { SetQualityPictures(*Toolbar(), g.nIntervalTerm); }

void ShowIntervalPictures(frmTonquill& frm) {
    if (!KnownTerm(g.nIntervalTerm)) return;
    SetQualityPictures(*Palette(frm, PaletteId::Intervals).Toolbar(), g.nIntervalTerm);
}

}  // namespace tq

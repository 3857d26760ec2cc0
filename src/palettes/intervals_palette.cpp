#include "palettes/intervals_palette.h"

#include <array>

#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_tiles.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "platform/basic_controls.h"

namespace tq {
namespace {

bool KnownPaletteTerm(int term) { return term >= 1 && term <= 3; }

// The quality signs of each terminology, major to perfect, and what stands
// between a sign and the interval number when a tile is rewritten: the
// words of terminology 3 are followed by one blank ("maj 3").
struct Terminology {
    std::array<const char*, 5> signs;
    const char* gap;
};
const std::array<Terminology, 3> kTerminologies = {{
    {{"+", "-", "\u00b0", "x", "P"}, ""},
    {{"M", "m", "d", "A", "P"}, ""},
    {{"maj", "min", "dim", "aug", "per"}, " "},
}};

// Pictures of buttons 3-7 (major, minor, diminished, augmented, perfect) per
// terminology; terminologies 1 and 2 share the perfect sign.
constexpr std::array<std::array<int, 5>, 3> kQualityPictures = {{
    {10, 11, 12, 13, 14},
    {15, 16, 17, 18, 14},
    {19, 20, 21, 22, 23},
}};

// The keys of buttons 3-7 and 9-16, in button order.
constexpr std::array<const char*, 5> kQualityKeys = {"Plus", "Minus", "Dim", "Aug", "Perfect"};
constexpr std::array<const char*, 8> kNumberKeys = {"Unis", "2th", "3rd", "4th", "5th", "6th", "7th", "8ve"};

}  // namespace

QString QualitySign(int term, int quality) {
    if (!KnownPaletteTerm(term) || quality < 1 || quality > 5) return {};
    return QString::fromUtf8(kTerminologies[static_cast<size_t>(term - 1)].signs[static_cast<size_t>(quality - 1)]);
}

void ModifyInterval(int nType, Label& objLetter) {
    const int term = g.nIntervalTerm;
    if (!KnownPaletteTerm(term)) return;
    const QString number = objLetter.Caption.v().right(1);
    if (nType == kQualityNone)
        objLetter.Caption = number;
    else if (nType >= kQualityMajor && nType <= kQualityPerfect)
        objLetter.Caption =
            QualitySign(term, nType) + QLatin1String(kTerminologies[static_cast<size_t>(term - 1)].gap) + number;
}

void SetQualityPictures(PaletteToolbar& tbrIntervals, int term) {
    if (!KnownPaletteTerm(term)) return;
    for (size_t k = 0; k < 5; ++k)
        tbrIntervals.SetImage(kFirstQualityButton + static_cast<int>(k), kQualityPictures[static_cast<size_t>(term - 1)][k]);
}

void frmIntervals::Load() { SetQualityPictures(*Toolbar(), g.nIntervalTerm); }

void ShowIntervalPictures(LessonFrame& frm) {
    if (!KnownPaletteTerm(g.nIntervalTerm)) return;
    SetQualityPictures(*Palette(frm, PaletteId::Intervals).Toolbar(), g.nIntervalTerm);
}

void IntervalsKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    // A quality key stays pressed; only Major to Augmented carry a quality
    // for the tiles added at once (Perfect is hidden where they are added).
    int quality = 0;
    if (const int q = KeyPosition(kQualityKeys, key)) {
        tbr.SetValue(kFirstQualityButton + q - 1, tbrPressed);
        if (q < kQualityPerfect) quality = q;
    }
    const int number = KeyPosition(kNumberKeys, key);

    // What a click adds in the lesson: an interval number tile, or a
    // quality tile on the lesson's array (whose template first gets a
    // 12-point bold "Arial").
    const PaletteRules& rules = CurrentPaletteRules();
    if (rules.intervalAdds == IntervalAdds::Nothing || !rules.intervalTiles) return;
    ControlArray<Label>& tiles = frm.*rules.intervalTiles;
    if (rules.intervalAdds == IntervalAdds::Numbers) {
        AddIntervalNumber(tiles, frm.LineBase, number);
        return;
    }
    Label& model = tiles(0);
    model.FontSize = 12;
    model.FontBold = true;
    model.FontName = QStringLiteral("Arial");
    AddIntervalQuality(tiles, frm.LineBase, quality);
    // Major and minor are answers, not tools, here; diminished and augmented
    // stay pressed.
    tbr.SetValue(kFirstQualityButton, tbrUnpressed);
    tbr.SetValue(kFirstQualityButton + 1, tbrUnpressed);
}

}  // namespace tq

#include "layout/palette_configuration.h"

#include <algorithm>
#include <vector>

#include "lesson_frame/lesson_frame.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_windows.h"

namespace tq {
namespace {

using Op = PaletteOp;

// The settings of the lesson's exercise: a rest exercise's where the lesson
// has them.
const std::vector<PaletteSetting>& SettingsOf(const PaletteRules& rules, int counter) {
    const bool rests = std::ranges::find(rules.restExercises, counter) != rules.restExercises.end();
    return rests ? rules.restSettings : rules.settings;
}

void ForButtons(PaletteToolbar& tbr, const PaletteSetting& s, auto&& act) {
    const int first = std::max(1, static_cast<int>(s.a));
    const int last = std::min(tbr.Count(), static_cast<int>(s.b));
    for (int n = first; n <= last; ++n) act(n);
}

void ApplyPaletteSetting(LessonFrame& frm, const PaletteSetting& s, int counter) {
    PaletteWindow& p = Palette(frm, s.palette);
    PaletteToolbar* tbr = p.Toolbar();
    switch (s.op) {
    case Op::Hide: ForButtons(*tbr, s, [&](int n) { tbr->SetVisible(n, false); }); break;
    case Op::Disable: ForButtons(*tbr, s, [&](int n) { tbr->SetEnabled(n, false); }); break;
    case Op::Enable: ForButtons(*tbr, s, [&](int n) { tbr->SetEnabled(n, true); }); break;
    case Op::DisablePlain:
    case Op::EnablePlain: {
        const bool enable = s.op == Op::EnablePlain;
        ForButtons(*tbr, s, [&](int n) {
            if (tbr->Button(n).Style == tbrDefault) tbr->SetEnabled(n, enable);
        });
        break;
    }
    case Op::Press: ForButtons(*tbr, s, [&](int n) { tbr->SetValue(n, tbrPressed); }); break;
    case Op::EnableFromCounter: tbr->SetEnabled(static_cast<int>(s.a), counter >= s.b); break;
    case Op::Width: p.SetWidth(s.a); break;
    case Op::Height: p.SetHeight(s.a); break;
    case Op::Left: p.SetLeft(s.a); break;
    case Op::Top: p.SetTop(s.a); break;
    case Op::Caption: p.SetCaption(QString::fromLatin1(s.text)); break;
    case Op::TopOf: p.SetTop(Palette(frm, s.other).Top()); break;
    case Op::LeftOf: p.SetLeft(Palette(frm, s.other).Left()); break;
    case Op::LeftAfter: {
        const PaletteWindow& o = Palette(frm, s.other);
        p.SetLeft(o.Left() + o.Width() + s.a);
        break;
    }
    }
}

}  // namespace

void ConfigurePalettes(LessonFrame& frm) {
    const int counter = frm.nExerciseCounter;
    // The work area first fits the window, at least the lesson's smallest,
    // so that the palettes' places below are taken against it.
    frm.ResizeWorkArea();
    for (const PaletteSetting& s : SettingsOf(CurrentPaletteRules(), counter)) ApplyPaletteSetting(frm, s, counter);
    // The intervals palette shows the quality signs of the terminology chosen.
    ShowIntervalPictures(frm);
    // Palettes the settings have put back on their places keep clear of the
    // exercise and of each other.
    SettleShownPalettes(frm);
}

}  // namespace tq

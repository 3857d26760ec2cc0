#pragma once
// A main window with a player, for tests that drive the palettes as the
// student does: lessons are entered through lesson selection (practice mode,
// so nothing is asked), or set as a bare lesson number for handler tests.
#include <gtest/gtest.h>

#include "common/state.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "shell/selection.h"
#include "shell/window_layout.h"
#include "support/lesson_fixture.h"

namespace tqtest {

struct PaletteFixture : LessonTest {
    PaletteFixture() {
        frm.mnuPracticeMode->setChecked(true);
        // Palettes stand where the lessons put them on a screen of the size
        // they were laid out for, right of and below the window's client area.
        const QPoint origin = tq::ClientOrigin(frm);
        tq::SetAvailableScreen(QRect(0, 0, origin.x() + tq::TwipsToPixels(15360), origin.y() + tq::TwipsToPixels(11520)));
    }
    using LessonTest::Click;
    // The lesson selected, after the events the last one posted, as the
    // program's event loop delivers them between two selections.
    void Enter(int lesson) {
        DeliverPostedEvents();
        tq::SelectFrame(frm, lesson);
    }
    tq::PaletteToolbar& Tbr(tq::PaletteId id) { return *tq::Palette(frm, id).Toolbar(); }
    void Click(tq::PaletteId id, const char* key) { tq::ClickButton(frm, id, key); }
    // The indexes of the palette's pressed buttons.
    std::vector<int> Pressed(tq::PaletteId id) {
        std::vector<int> r;
        tq::PaletteToolbar& t = Tbr(id);
        for (int n = 1; n <= t.Count(); ++n)
            if (t.Button(n).Value == tq::tbrPressed) r.push_back(n);
        return r;
    }
};

}  // namespace tqtest

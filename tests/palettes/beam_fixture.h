#pragma once
// A lesson of the test's own with staves to write beams on: notes placed by
// the test, selected with the Arrow or ticked in the grouping boxes with real
// mouse events, and the Miscellaneous palette's buttons clicked on its
// toolbar as the student clicks them.
#include <QTest>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"

namespace tqtest {

class BeamLesson : public LessonTest {
protected:
    // Staff i at Top 2000 i - 1000, Left 1000, 12000 x 1860 twips.
    static double StaffTop(int i) { return 2000.0 * i - 1000; }

    // Opens `lesson` with the test's generator, which lays out `staves`
    // staves; the test then writes its notes.
    void OpenWithStaves(int lesson, int staves) {
        UseTestLesson(
            lesson,
            [staves](tq::frmTonquill& f) {
                for (int i = 1; i <= staves; ++i) {
                    tq::Staff& s = f.StaffLines.Load(i);
                    s.Left = 1000;
                    s.Top = StaffTop(i);
                    s.Width = 12000;
                    s.Height = 1860;
                    s.LineWidth = 800;
                    s.Visible = true;
                }
            },
            [](tq::frmTonquill&) {});
        Open(lesson, Mode::Practice);
    }

    // A note in use on `staff`, value `code`, `step` steps above the bottom
    // line, its stem at lesson-frame x `stemX` (stem down when `down`).
    int AddNote(int staff, int stemX, int step, int code, bool down = false) {
        const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& n = frm.NoteSymbol.Load(i);
        n.Tag = QString::number(staff);
        n.Note = code;
        n.StemDirection = down ? 0 : -1;
        n.Left = 0;
        n.Left = stemX - n.StemPosition();
        // On the step grid: step 0 has its head's centre on the bottom line.
        const tq::Staff& s = frm.StaffLines(staff);
        n.Top = s.Top + 15.0 * s.LineTop + 60.0 * s.LineSpace - 720 - 15.0 * frm.NoteSymbol(0).NoteTop - 75.0 * step;
        n.Visible = true;
        n.ZOrder(0);
        return i;
    }
    tq::Note& N(int i) { return frm.NoteSymbol(i); }

    // A grouping box under note i, as the grouping lessons load them.
    int AddBox(int i) {
        const int k = frm.chkGroup.UBound() + 1;
        tq::CheckBox& box = frm.chkGroup.Load(k);
        box.Left = N(i).Left;
        box.Top = N(i).Top + 2800;
        box.Tag = N(i).Tag.v();
        box.Visible = true;
        box.ZOrder(0);
        return k;
    }
    void Tick(int k) { Click(frm.chkGroup(k), 60, 60); }

    // The Miscellaneous palette's button with this key, clicked on its
    // toolbar; it must be shown.
    void ClickMisc(const char* key) {
        tq::PaletteWindow* misc = ShownPalette(tq::PaletteId::Misc);
        ASSERT_NE(misc, nullptr);
        tq::PaletteToolbar& tbr = *misc->Toolbar();
        const QRect r = tbr.ButtonRect(tbr.IndexOf(key));
        ASSERT_FALSE(r.isEmpty()) << key << " is not shown";
        QTest::mouseClick(&tbr, Qt::LeftButton, {}, r.center());
    }
    std::vector<int> MiscPressed() {
        std::vector<int> r;
        for (int n = 1; n <= 14; ++n)
            if (tq::ButtonPressed(frm, tq::PaletteId::Misc, n)) r.push_back(n);
        return r;
    }

    // A press on note i's head, as the student presses it.
    void PressNote(int i) { Click(N(i), 15.0 * N(i).NoteLeft + 95, 720); }
    // Arrow, then a press on each note.
    void Select(const std::vector<int>& notes) {
        if (!tq::ButtonPressed(frm, tq::PaletteId::Misc, 14)) ClickMisc("Arrow");
        for (int i : notes) PressNote(i);
    }

    // The indexes of an array's elements in use in a column, loaded.
    static std::vector<int> InUse(const tq::ControlArrayBase& arr, int column) {
        std::vector<int> r;
        for (int i : tq::InUseIndexes(arr, column))
            if (arr.IsLoaded(i)) r.push_back(i);
        return r;
    }
    // The one beam in use in the column (the test fails when there is not
    // exactly one).
    tq::BeamMusic* OnlyBeam(int column = tq::kBeamColumn) {
        const std::vector<int> beams = InUse(frm.BeamFlag, column);
        EXPECT_EQ(beams.size(), 1u);
        return beams.size() == 1 ? &frm.BeamFlag(beams[0]) : nullptr;
    }
    // A beam's items as (lines to the previous note, lines to the next).
    static std::vector<std::pair<int, int>> Lines(const tq::BeamMusic& beam) {
        std::vector<std::pair<int, int>> r;
        for (int k = 1; k <= beam.Count(); ++k) r.emplace_back(beam.Item(k).LeftBeams, beam.Item(k).RightBeams);
        return r;
    }
    // The captions of the tuplet numbers in use, with their Left.
    std::vector<std::pair<QString, double>> Numbers() {
        std::vector<std::pair<QString, double>> r;
        for (int t : InUse(frm.lblAs, tq::kTupletColumn)) r.emplace_back(frm.lblAs(t).Caption, frm.lblAs(t).Left);
        return r;
    }
};

}  // namespace tqtest

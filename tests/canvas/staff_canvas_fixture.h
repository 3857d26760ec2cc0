#pragma once
// A main window whose lesson frame holds staves the test lays out, with the
// tools pressed the way the student presses them (a click on a shown
// palette's button, or on the time-signature builder's preview).
#include <QImage>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tqtest {

class StaffCanvas : public testing::Test {
protected:
    tq::frmTonquill frm;

    // Staff i 2000 twips below staff i - 1, the first at Top 1000; every staff
    // Left 1000, 12000 wide and 1860 high, its top line 375 twips down.
    static constexpr double kStaffLeft = 1000;
    static double StaffTop(int i) { return 2000.0 * i - 1000; }
    tq::Staff& LoadStaff(int i) {
        tq::Staff& s = frm.StaffLines.Load(i);
        s.Left = kStaffLeft;
        s.Top = StaffTop(i);
        s.Width = 12000;
        s.Height = 1860;
        s.Visible = true;
        return s;
    }
    void LoadStaves(int n) {
        for (int i = 1; i <= n; ++i) LoadStaff(i);
    }

    // A click on the button with this key of the palette, shown first.
    void Tool(tq::PaletteId id, const char* key) {
        tq::PaletteWindow& p = tq::Palette(frm, id);
        if (!p.isVisible()) tq::ShowPalette(frm, p);
        tq::ClickButton(frm, id, key);
    }
    // The time-signature builder shown, its metre chosen and its tool pressed.
    void TimeTool(int beat = 1, int value = 1) {
        tq::frmTime& t = tq::TimePalette(frm);
        if (!t.isVisible()) tq::ShowPalette(frm, t);
        t.cmdBeat_Click(beat);
        t.cmdValue_Click(value);
        t.Metre1_MouseDown();
        t.Metre1_MouseUp();
    }
    void EraseMode() { frm.SetMousePointer(tq::frmTonquill::kPointerEraser); }

    // The elements of an array flagged in a column, loaded.
    static std::vector<int> Added(const tq::ControlArrayBase& arr, int column) {
        std::vector<int> r;
        for (int i : tq::InUseIndexes(arr, column))
            if (arr.IsLoaded(i)) r.push_back(i);
        return r;
    }
    int Signs() const { return static_cast<int>(Added(frm.KeySign, tq::kKeySignColumn).size()); }
    int Clefs() const { return static_cast<int>(Added(frm.ClefSymbol, tq::kClefColumn).size()); }
    int Metres() const { return static_cast<int>(Added(frm.tmMeter, tq::kMetreColumn).size()); }
    int Notes(bool rests) const {
        int n = 0;
        for (int i : Added(frm.NoteSymbol, tq::kNoteColumn)) n += frm.NoteSymbol(i).rest == rests;
        return n;
    }
    // The top-left corner of the lesson frame, width x height twips, drawn
    // with the lesson list screen hidden, for a golden picture.
    QImage FramePicture(int width, int height) {
        frm.fraLesson0->Width = 14460;
        frm.fraLesson0->Height = 8025;
        for (tq::Control* c : std::initializer_list<tq::Control*>{frm.lvwLesson, frm.lblPlayer, frm.lblPlayerName,
                                                                  frm.cmdStart, frm.cmdHelp, frm.fraLevels})
            c->Visible = false;
        QImage img(width / 15, height / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(0, 0, img.width(), img.height()), QWidget::DrawChildren);
        return img;
    }

    // Removes every symbol the test added.
    void ClearAdded() {
        for (tq::ControlArrayBase* a : std::initializer_list<tq::ControlArrayBase*>{
                 &frm.KeySign, &frm.ClefSymbol, &frm.tmMeter, &frm.NoteSymbol, &frm.NoteSymbol2, &frm.Bar})
            for (int i = a->UBound(); i >= 1; --i) a->Unload(i);
        tq::g.SymbolInUse.Clear();
    }
};

}  // namespace tqtest

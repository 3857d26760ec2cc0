#include "layout/palette_menus.h"

#include <initializer_list>

#include "common/state.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

struct MenuRow {
    std::initializer_list<int> lessons;
    const char* letters;
};

// Lessons not listed (1 to 95) enable the note and accidental palettes.
const MenuRow kRows[] = {
    {{1, 3}, "L"},
    {{2, 4}, "N"},
    {{5, 51, 80, 83, 86}, "M"},
    {{8}, "RN"},
    {{9, 11, 23, 54, 77}, "LA"},
    {{10, 12, 58}, "A"},
    {{16}, "ATL"},
    {{17, 18}, "NAOMK"},
    {{19, 21, 22, 25, 26, 28, 29}, "NAMK"},
    {{20, 27, 31, 32, 33, 36}, "NAK"},
    {{24}, "NAOK"},
    {{30, 34}, "AK"},
    {{35}, "NT"},
    {{37, 39, 43, 48}, "I"},
    {{40, 41, 46, 47, 64}, "ANI"},
    {{44}, "NIAK"},
    {{49, 65}, "AOL"},
    {{52}, "LAI"},
    {{57, 59}, "LAIV"},
    {{67, 69}, "CLA"},
    {{68, 70, 71}, "ANSR"},
    {{72}, "ANCR"},
    {{74, 78}, "LAV"},
    {{76}, "LAN"},
    {{79, 87, 88}, "NM"},
    {{81, 85}, "SM"},
    {{82, 84, 89}, "R"},
    {{90, 91, 92}, "ANLSKM"},
    {{93, 94, 95}, "ANSKM"},
};

// The order in which the entries are disabled.
constexpr char kDisableOrder[] = "AKCLMNROTIVS";

}  // namespace

QString EnabledPaletteLetters(int lesson) {
    if (lesson < 1 || lesson > 95) return QString();
    for (const MenuRow& r : kRows)
        for (int l : r.lessons)
            if (l == lesson) return QString::fromLatin1(r.letters);
    return QStringLiteral("NA");
}

void EnablePaletteMenus(frmTonquill& frm) {
    for (const char* c = kDisableOrder; *c; ++c) ViewEntry(frm, PaletteOfLetter(QChar(*c))->id)->setEnabled(false);
    for (QChar c : EnabledPaletteLetters(g.nLesson))
        if (const PaletteInfo* p = PaletteOfLetter(c)) ViewEntry(frm, p->id)->setEnabled(true);
}

}  // namespace tq

/*
 * Switches the View entries on and off by the letters in a lesson's palette rules, which
 * PaletteOfLetter turns into palettes.
 */
#include "layout/palette_menus.h"

#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"

namespace tq {
namespace {

// The order in which the entries are disabled.
constexpr char kDisableOrder[] = "AKCLMNROTIVS";

}  // namespace

QString EnabledPaletteLetters(int lesson) {
    const std::string_view letters = PaletteRulesOf(lesson).viewEntries;
    return QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size()));
}

void EnablePaletteMenus(LessonFrame& frm) {
    // The result is used unchecked, so each letter in kDisableOrder must name a palette; unknown
    // letters in the rules are skipped below.
    for (const char* c = kDisableOrder; *c; ++c) ViewEntry(frm, PaletteOfLetter(QChar(*c))->id)->setEnabled(false);
    for (QChar c : EnabledPaletteLetters(g.nLesson))
        if (const PaletteInfo* p = PaletteOfLetter(c)) ViewEntry(frm, p->id)->setEnabled(true);
}

}  // namespace tq

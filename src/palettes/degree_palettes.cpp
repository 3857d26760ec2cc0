/*
 * Turns the text of a clicked palette key into its position in a fixed table, then hands that
 * position to the routines that add answers to the lesson frame. The current palette rules are
 * read afresh on each click and decide what is added, and where.
 */
#include "palettes/degree_palettes.h"

#include <array>

#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_keys.h"
#include "palettes/answer_tiles.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"

namespace tq {
namespace {

// The order matters: a key's place here is the number passed on as the answer.
constexpr std::array<const char*, 7> kDegreeKeys = {"Tonic",    "Super Tonic", "Mediant",     "Sub Dominant",
                                                    "Dominant", "Sub Mediant", "Leading Tone"};
constexpr std::array<const char*, 8> kRelationKeys = {"RMaj", "RMin", "TonicMaj", "TonicMin",
                                                      "EMaj", "EMin", "ERMaj",    "ERMin"};
constexpr std::array<const char*, 7> kNumeralKeys = {"I", "II", "III", "IV", "V", "VI", "VII"};

}  // namespace

// A lesson whose techAdds is neither of the two kinds adds nothing.
void TechKeyDispatch(LessonFrame& frm, PaletteToolbar&, const QString& key) {
    const PaletteRules& rules = CurrentPaletteRules();
    if (rules.techAdds == TechAdds::KeyRelations)
        AddKeyRelation(frm.lblResult, frm.LineBase, KeyPosition(kRelationKeys, key));
    else if (rules.techAdds == TechAdds::DegreeNumerals)
        AddDegreeNumeral(frm.ChordRoman, frm.lnLeger, KeyPosition(kDegreeKeys, key), rules.techColumn);
}

void RomanKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    const int numeral = KeyPosition(kNumeralKeys, key);
    // Positions count from 1 and 0 means no match, so "V" gives 5 and the button
    // kFirstNumeralButton + 4.
    const int button = numeral ? kFirstNumeralButton + numeral - 1 : 0;
    if (button) tbr.SetValue(button, tbrPressed);
    // Where numerals are added at once, a numeral key is no tool.
    const int perColumn = CurrentPaletteRules().romanRowsPerColumn;
    if (perColumn <= 0) return;
    // Raised before the column is looked up, so the button does not stay down when no answer
    // column is chosen.
    if (button) tbr.SetValue(button, tbrUnpressed);
    if (const int column = ChosenAnswerColumn(frm))
        AddRomanNumberEx(frm.ChordRoman, frm.LineBase, numeral, 0, perColumn, column);
}

}  // namespace tq

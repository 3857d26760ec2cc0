#include "palettes/degree_palettes.h"

#include <array>

#include "common/state.h"
#include "palettes/answer_keys.h"
#include "palettes/answer_tiles.h"
#include "palettes/palette_toolbar.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

constexpr std::array<const char*, 7> kDegreeKeys = {"Tonic",    "Super Tonic", "Mediant",     "Sub Dominant",
                                                    "Dominant", "Sub Mediant", "Leading Tone"};
constexpr std::array<const char*, 8> kRelationKeys = {"RMaj", "RMin", "TonicMaj", "TonicMin",
                                                      "EMaj", "EMin", "ERMaj",    "ERMin"};
constexpr std::array<const char*, 7> kNumeralKeys = {"I", "II", "III", "IV", "V", "VI", "VII"};
constexpr int kFirstNumeralButton = 3;

// What a degree-palette click adds in a lesson.
struct DegreeStep {
    int lesson;
    bool relation;  // a relationship tile; else a degree numeral
    int column;     // in-use column of the numeral
};
constexpr std::array<DegreeStep, 3> kDegreeSteps = {{
    {16, false, 2},
    {35, true, 2},
    {54, false, 4},
}};

// The lessons whose numerals are added at once, and the rows of each answer column.
struct RomanStep {
    int lesson;
    int perColumn;
};
constexpr std::array<RomanStep, 2> kRomanSteps = {{{49, 10}, {65, 5}}};

}  // namespace

void TechKeyDispatch(frmTonquill& frm, PaletteToolbar&, const QString& key) {
    for (const DegreeStep& s : kDegreeSteps) {
        if (s.lesson != g.nLesson) continue;
        if (s.relation)
            AddKeyRelation(frm.lblResult, frm.LineBase, KeyPosition(kRelationKeys, key));
        else
            AddDegreeNumeral(frm.ChordRoman, frm.lnLeger, KeyPosition(kDegreeKeys, key), s.column);
    }
}

void RomanKeyDispatch(frmTonquill& frm, PaletteToolbar& tbr, const QString& key) {
    const int numeral = KeyPosition(kNumeralKeys, key);
    const int button = numeral ? kFirstNumeralButton + numeral - 1 : 0;
    if (button) tbr.SetValue(button, tbrPressed);
    for (const RomanStep& s : kRomanSteps) {
        if (s.lesson != g.nLesson) continue;
        if (button) tbr.SetValue(button, tbrUnpressed);
        if (const int column = ChosenAnswerColumn(frm))
            AddRomanNumberEx(frm.ChordRoman, frm.LineBase, numeral, 0, s.perColumn, column);
    }
}

}  // namespace tq

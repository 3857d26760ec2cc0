/*
 * Adds key names to a lesson's form for tests, either by setting a symbol's fields directly or by
 * pressing palette buttons as a user would. Both ways return the symbol's index in the caller's
 * array.
 */
#include "lessons/scales/key_name_answers.h"

#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "theory/key_signature.h"

namespace tqtest {

void KeyNameLessonTest::Generate(int counter) {
    // The generator is handed only the form, so the exercise number must be on it first.
    frm.nExerciseCounter = counter;
    tq::Lessons()[tq::g.nLesson].generate(frm);
}

int KeyNameLessonTest::Put(tq::ControlArray<tq::MusicKey>& names, int line, int keyScale, int scaleMode, int forced,
                           double dx) {
    const int i = tq::FreeSymbolIndex(names, tq::kKeyNameColumn);
    tq::MusicKey& k = names.Load(i);
    tq::g.SymbolInUse(i, tq::kKeyNameColumn) = true;
    k.KeyScale = keyScale;
    k.ScaleMode = scaleMode;
    k.ForcedAccidental = forced;
    k.Left = frm.LineBase(line).X1 + dx;
    k.Top = frm.LineBase(line).Y1 - names(0).Height - 15;
    k.Visible = true;
    return i;
}

int KeyNameLessonTest::Name(tq::ControlArray<tq::MusicKey>& names, int keyScale, int scaleMode) {
    static const char* const kLetterKeys[] = {"", "LetterC", "LetterD", "LetterE", "LetterF",
                                              "LetterG", "LetterA", "LetterB"};
    const std::vector<int> before = tq::InUseIndexes(names, tq::kKeyNameColumn);
    ClickPaletteButton(tq::PaletteId::LetterNames, scaleMode == 0 ? "Major" : "Minor");
    const int tonic = scaleMode == 0 ? tq::MajorTonicLetter(keyScale) : tq::MinorTonicLetter(keyScale);
    ClickPaletteButton(tq::PaletteId::LetterNames, kLetterKeys[tonic]);
    int added = 0;
    // The presses give back no index, so the new name is found as the one in use now but not
    // before.
    for (int i : tq::InUseIndexes(names, tq::kKeyNameColumn))
        if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
    EXPECT_GT(added, 0) << "no key name was added";
    // EXPECT_GT lets the function run on, so this return keeps the clicks below off element 0.
    if (added == 0) return 0;
    // For B flat major, keyScale -2, the tonic is letter 7, LetterB, and its sign adds a Flat
    // press; C major needs none.
    if (const int sign = tq::KeySignatureAccidental(tonic, keyScale)) {
        ClickPaletteButton(tq::PaletteId::Accidentals, sign == 1 ? "Sharp" : "Flat");
        Click(names(added), 20, 20);
    }
    EXPECT_EQ(names(added).KeyScale, keyScale);
    return added;
}

}  // namespace tqtest

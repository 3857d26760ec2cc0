#include "lessons/sevenths/seventh_writer.h"

#include <algorithm>
#include <cstdlib>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

using namespace tq;

namespace tqtest {

namespace {

const char* SignTool(int accidental) {
    switch (accidental) {
    case accSharp: return "Sharp";
    case accFlat: return "Flat";
    default: return nullptr;
    }
}

}  // namespace

void SeventhLessonTest::OpenUntil(int lesson, Mode mode, const std::function<bool()>& wanted) {
    Open(lesson, mode);
    for (std::uint32_t seed = 1; !wanted(); ++seed) {
        ASSERT_LT(seed, 500u) << "no such exercise of lesson " << lesson;
        Randomize(seed);
        CurrentLesson().generate(frm);
    }
}

std::vector<ChordNote> SeventhLessonTest::Dom7th(int key, bool minor, int inversion, std::optional<int> signature,
                                                   int octaves) const {
    const int root = LetterAbove(TonicLetterOfMajor(key), minor ? 2 : 4);  // minor: the relative minor's dominant
    const int bottom = LetterAtStep(0);
    std::vector<ChordNote> notes;
    int step = 0;
    for (int k = 0; k < 4; ++k) {
        const int role = (inversion + k) % 4;  // 0 root, 1 third, 2 fifth, 3 seventh
        const int letter = LetterAbove(root, 2 * role);
        step = k == 0 ? LettersBetween(bottom, letter) + 7 * octaves
                      : step + LettersBetween(notes.back().letter, letter);
        // The relative minor's dominant raises its third, the leading note.
        const int wanted = AlteredAccidental(SignatureAccidental(letter, key), minor && role == 1, false);
        const int given = signature ? SignatureAccidental(letter, *signature) : accNone;
        notes.push_back({letter, step, wanted == given ? accNone : wanted});
    }
    return notes;
}

int SeventhLessonTest::NameKey(int key, bool minor) {
    // The plain letter's key in the mode, then the sign that turns it into
    // the key asked: the tonic's own accidental.
    const int tonic = KeyTonicLetter(key, minor);
    static const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                              "LetterG", "LetterA", "LetterB"};
    const bool second = frm.lblAs.UBound() >= 6 && frm.lblAs(6).ForeColor == ActiveColor;
    ControlArray<MusicKey>& tiles = second ? frm.ChordRoman : frm.ChordSymbol;
    const int column = second ? 4 : 1;
    const std::vector<int> before = InUseIndexes(tiles, column);
    ClickPaletteButton(PaletteId::LetterNames, minor ? "Minor" : "Major");
    ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[tonic - 1]);
    int tile = 0;
    for (int i : InUseIndexes(tiles, column))
        if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
    EXPECT_NE(tile, 0) << "no key name placed";
    if (tile == 0) return 0;
    const int sign = SignatureAccidental(tonic, key);
    if (const char* tool = SignTool(sign)) {
        ClickPaletteButton(PaletteId::Accidentals, tool);
        Click(tiles(tile), 100, 100);
    }
    EXPECT_EQ(tiles(tile).KeyScale, key);
    EXPECT_EQ(tiles(tile).ScaleMode != 0, minor);
    return tile;
}

}  // namespace tqtest

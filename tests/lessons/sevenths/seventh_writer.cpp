/*
 * Stacks the chord by letter from the note the inversion puts lowest, then gives each note only
 * the sign the signature leaves out.
 */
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

std::vector<ChordNote> SeventhLessonTest::Dom7th(int key, bool minor, int inversion, std::optional<int> signature,
                                                   int octaves) const {
    // For key 0 this is G in major and E, the dominant of A minor, in minor.
    const int root = LetterAbove(TonicLetterOfMajor(key), minor ? 2 : 4);  // minor: the relative minor's dominant
    const int bottom = LetterAtStep(0);
    std::vector<ChordNote> notes;
    int step = 0;
    for (int k = 0; k < 4; ++k) {
        const int role = (inversion + k) % 4;  // 0 root, 1 third, 2 fifth, 3 seventh
        const int letter = LetterAbove(root, 2 * role);
        // Adding each gap to the last step keeps the notes rising when letters wrap from B to C:
        // G's first inversion, B D F G, climbs 2, 2 and 1.
        step = k == 0 ? LettersBetween(bottom, letter) + 7 * octaves
                      : step + LettersBetween(notes.back().letter, letter);
        // The relative minor's dominant raises its third, the leading note.
        const int wanted = AlteredAccidental(SignatureAccidental(letter, key), minor && role == 1, false);
        // With key 1 major, F sharp is written when no signature is passed and left plain under
        // signature 1.
        const int given = signature ? SignatureAccidental(letter, *signature) : accNone;
        notes.push_back({letter, step, wanted == given ? accNone : wanted});
    }
    return notes;
}

}  // namespace tqtest

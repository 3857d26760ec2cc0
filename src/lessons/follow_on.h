#pragma once
// An item's sentence ("a) F♯ as the Dominant of ...", "Tonic triad of ...")
// is written piece by piece at the places the lesson gives; where our fonts
// draw a piece wider than its place allows, the next piece follows it instead
// so no words stand on each other. Nothing grades these places.
#include "platform/basic_controls.h"
#include "symbols/accidental.h"
#include "symbols/music_key.h"

namespace tq {

// The least gap between two pieces of a sentence that follow on.
inline constexpr double kWordSpace = 60;

// `piece` stands at `place` or right of `previousRight`, whichever lies
// further right.
void FollowOn(Control& piece, double place, double previousRight);

// The right edge of what a piece draws.
double RightOf(const Label& label);
double RightOf(const MusicKey& key);
// Where a label's words end as its font advances them, trailing blanks left
// out: a typed text would go on from there.
double RightOfWords(const Label& label);
// Where the ink of a label's words ends, as the pixels show it.
double InkRightOfWords(const Label& label);

// A key name reads in its sentence as typed text does. A key name draws
// only as wide as its letters, far narrower than its tile, and the words
// before it draw as wide as our fonts make them, so the places a lesson
// gives the pieces would leave a blank that reads as a missing word, or
// none at all. The key name starts a word space after the words before it;
// each piece after it starts right after what the piece before it draws: a
// word space on before a word or another key name, next to no space before
// a comma, full stop or question mark, and a sign on the letter it belongs
// to as close as a key name tile sets it. Every name and sign stands on the
// line of the words the sentence starts with (a given name's tile keeps its
// place and box; only its text moves onto the line). A piece keeps the
// place the lesson gave it only where closing up would put it left of where
// the sentence starts.
class KeyNameSentence {
public:
    // A key name tile in a sentence that starts at `sentenceLeft`.
    KeyNameSentence(const MusicKey& key, double sentenceLeft);
    // A key name tile that starts its sentence.
    explicit KeyNameSentence(const MusicKey& key) : KeyNameSentence(key, key.Left) {}
    // Words that end with the key's letter ("The major scale having E").
    explicit KeyNameSentence(const Label& words);
    // Words ("triad of", "How is") and the key name tile after them, which
    // is placed a word space on from them.
    KeyNameSentence(const Label& words, MusicKey& key);

    void Then(Label& words);
    void Then(MusicKey& key);
    // The sign of the letter before it, drawn or not. It must be shown in
    // front of the words: it stands on their white ground.
    void Then(Accidental& sign);

    // Where the sentence's ink ends so far.
    double Right() const { return right_; }

private:
    void Place(Control& piece, double left) const;

    double sentenceLeft_;
    // Where a word typed next would follow on from: after words, where
    // their letters advance to; after a name or a sign, where its ink ends.
    double right_;
    // Where the ink shown so far ends.
    double inkRight_;
    // The line the sentence's words stand on, in twips down the frame.
    double baseline_;
};

// Words whose blanks hold a key name ("Transpose it for", "B♭",
// "clarinet"): the key name follows the words before it a word space on,
// and as many blanks are set after those words as bring the words after
// the key name a word space on from its ink.
void SetKeyNameInBlanks(Label& label, MusicKey& key, const QString& before, const QString& after);

}  // namespace tq

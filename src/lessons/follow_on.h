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

// A key name reads in its sentence as typed text does. A key name draws
// only as wide as its letters, far narrower than its tile, and the words
// before it draw as wide as our fonts make them, so the places a lesson
// gives the pieces would leave a blank that reads as a missing word, or
// none at all. The key name starts a word space after the words before it;
// each piece after it starts right after what the piece before it draws: a
// word space on before a word or another key name, no space before a comma,
// full stop or question mark, and a sign on the letter it belongs to. A
// piece keeps the place the lesson gave it only where closing up would put
// it left of where the sentence starts.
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
    // The sign of the letter before it, drawn or not.
    void Then(Accidental& sign);

    // Where the sentence's ink ends so far.
    double Right() const { return right_; }

private:
    void Place(Control& piece, double left) const;

    double sentenceLeft_;
    double right_;
    // Where the white ground of the label before ends: a sign is drawn on
    // no ground of its own, so it stands clear of it.
    double groundRight_;
};

}  // namespace tq

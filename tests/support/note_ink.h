// The white pixels between a note's accidentals and the ink around them, as
// the note draws itself at 1x.
#pragma once

namespace tq {
class Note;
}

namespace tqtest {

// The fewest white pixels, along any row of a note's last (rightmost)
// accidental, between the sign's ink and the ink of the note's own head,
// stem or leger lines to its right; -1 where no row has both.
int WhitePixelsAfterTheSign(const tq::Note& n);

// The fewest white pixels, along any row of a note's first (leftmost)
// accidental, between the ink of the note `before` and the sign's ink to
// its right; -1 where no row has both.
int WhitePixelsBeforeTheSign(const tq::Note& n, const tq::Note& before);

}  // namespace tqtest

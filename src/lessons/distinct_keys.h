#pragma once
// The keys of an exercise's items, no two alike: a key is drawn as
// Int(Rnd x span - widest) and drawn again while an earlier item has it.
#include <vector>

namespace tq {

class DistinctKeys {
public:
    // `span` keys from -widest on: span 15, widest 7 gives -7..7. At most
    // `span` keys can be drawn.
    DistinctKeys(int span, int widest) : span_(span), widest_(widest) {}

    int Draw();
    // Where a lesson draws other things between its first try and the
    // redraws, it draws the first try itself and passes it in.
    int Draw(int firstTry);

private:
    int span_;
    int widest_;
    std::vector<int> drawn_;
};

}  // namespace tq

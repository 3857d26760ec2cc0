#include "lessons/follow_on.h"

#include <algorithm>

namespace tq {

void FollowOn(Control& piece, double place, double previousRight) { piece.Left = std::max(place, previousRight); }

double RightOf(const Label& label) { return label.Left + label.Width; }

double RightOf(const MusicKey& key) { return key.Left + key.TextWidth(); }

}  // namespace tq

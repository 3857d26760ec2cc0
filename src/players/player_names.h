#pragma once
// What a new player name may hold. Names already in a player file are kept
// and shown as they are; only a name being added or imported is checked.
#include <QString>

namespace tq {

// True when name holds a control or invisible format character (Unicode
// categories Cc and Cf: zero-width spaces and joiners, direction overrides
// and isolates, the byte-order mark, ...). Such a name can look exactly like
// another player's, or show its letters in another order than typed.
bool HoldsHiddenCharacter(const QString& name);

// The refusal shown when a new name holds one.
QString HiddenCharacterRefusal();

}  // namespace tq

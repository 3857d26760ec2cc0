#pragma once
// What a new player name may hold. Names already in a player file are kept
// as they are (and shown on one line, platform/one_line_text.h); only a name
// being added or imported is checked.
#include <QString>

namespace tq {

// The longest new name, in characters as the student sees them (Unicode
// code points, so that a letter beyond the first plane counts once): room
// for a full name as a class list writes it.
inline constexpr qsizetype kMaxPlayerNameLength = 64;

// True when name holds a control or invisible format character (Unicode
// categories Cc and Cf: zero-width spaces and joiners, direction overrides
// and isolates, the byte-order mark, ...). Such a name can look exactly like
// another player's, or show its letters in another order than typed.
bool HoldsHiddenCharacter(const QString& name);

// The refusal shown when a new name holds one.
QString HiddenCharacterRefusal();

// True when name holds a character that ends a line: CR, LF, the next-line
// control U+0085, or a line or paragraph separator (Unicode Zl, Zp).
bool HoldsLineBreak(const QString& name);

// The name's length in code points.
qsizetype NameLength(const QString& name);

// Why a new name cannot be added or imported: a line break or a hidden
// character (the message names the first one, "a carriage return (U+000D)"),
// or more than kMaxPlayerNameLength characters; "" when it can.
QString NewNameRefusal(const QString& name);

}  // namespace tq

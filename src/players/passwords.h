#pragma once
// Player passwords. The player file keeps a salted hash of the password
// folded to lower case, never the password itself; sign-in, delete and import
// compare without regard to case. g.sPlayerPassword holds the current
// player's stored form (the hash), "" when the player has none.
#include <QString>

namespace tq {

// What the password dialog answers when the player cancels.
inline const QString kPasswordCancel = QStringLiteral("vgobvvmw43739");

// The stored form of a password: a salted hash of its lower-case fold.
// Empty only when hashing failed (out of memory).
QString HashPassword(const QString& password);

// True when stored has exactly the form HashPassword writes: its kind and its
// memory and time costs are the program's own.
bool IsPasswordHash(const QString& stored);

// True when stored is a password left in the clear by hand-editing: not
// empty and not a hash of any kind ("$argon2..."). The next write of the file
// replaces it by its hash.
bool IsClearTextPassword(const QString& stored);

// Whether typed opens a player whose stored password is stored: an empty
// stored value opens with an empty password; a password in the clear is
// compared without regard to case; a hash of another kind or cost than the
// program's own is refused before any check, as a wrong password.
bool VerifyPassword(const QString& typed, const QString& stored);

// The master password of the settings file, compared without regard to case;
// false for every text when the settings leave no master password.
bool IsMasterPassword(const QString& typed);

}  // namespace tq

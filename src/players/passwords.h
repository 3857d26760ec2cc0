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

// True when stored is a hash made by HashPassword.
bool IsPasswordHash(const QString& stored);

// Whether typed opens a player whose stored password is stored: an empty
// stored value opens with an empty password; a value that is not a hash
// (a hand-edited file) is compared without regard to case.
bool VerifyPassword(const QString& typed, const QString& stored);

// The master password of the settings file, compared without regard to case.
bool IsMasterPassword(const QString& typed);

}  // namespace tq

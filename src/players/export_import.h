#pragma once
// File > Export Player, Import Player, Change Password and the hidden Save:
// moving one player's block between the player file and a file of the
// player's choice, and changing the current player's password.
#include <QString>

namespace tq {

class PlayerWindow;

// Writes the current player's block to a chosen file; the player file and
// its backup are refused.
void mnuExport_Click(PlayerWindow& window);
// Reads one player's block from a chosen file into the player file, with the
// file's password (and the existing player's, when the name exists) or the
// master password; the imported player becomes the current one.
void mnuImport_Click(PlayerWindow& window);
// Asks a new password twice and saves it.
void mnuChangePassword_Click(PlayerWindow& window);
// Saves the current player's block.
void mnuFileSave_Click(PlayerWindow& window);

// The one player block of an import text, checked. On failure block is empty
// and error holds the message to show.
struct ImportedBlock {
    QString block;     // "begin" through the line end after "end"
    QString name;
    QString password;  // as the file holds it (a hash, or a hand-edited clear text); empty without a line
    bool hasPassword = false;
};
bool ParseImportText(const QString& text, ImportedBlock& out, QString& error);

}  // namespace tq

#pragma once
// frmFloatingToolbar: the letter-names palette. A letter button puts its
// answer at once on the lesson frame: a coloured letter tile or a key name
// of that letter in the palette's mode, in the array, on the lines and with
// the looks the lesson's palette rules name. The palette keeps a
// major/minor flag that its Major and Minor buttons (11, 12) show.
#include <QString>

#include "palettes/answer_tiles.h"
#include "palettes/palette_windows.h"

namespace tq {

class Label;
class PaletteToolbar;

class frmFloatingToolbar : public PaletteWindow {
    Q_OBJECT
public:
    frmFloatingToolbar(const PaletteInfo& info, LessonFrame& owner);

    static constexpr int kMajorButton = 11;
    static constexpr int kMinorButton = 12;

    // Major mode and Major pressed; the key-name template is left alone.
    void Load() override;
    // Sets the mode flag only; the buttons are left as they are.
    void SetfMajor(bool fFlag) { fMajor = fFlag; }
    bool Major() const { return fMajor; }

    // The hidden models lblLetterName(0) to (6) whose looks the letter tiles
    // copy.
    const LetterModels& LetterNameModels() const { return models_; }

private:
    bool fMajor = true;
    LetterModels models_{};
};

// The letter-names palette, created hidden when it does not exist yet.
frmFloatingToolbar& LetterPalette(LessonFrame& frm);

// The palette's own work for a clicked key: Major and Minor switch the mode;
// every key then runs the lesson's letter step with the key's letter (none for
// Major and Minor), restores the key-name template's mode and shows the mode
// on buttons 11 and 12.
void LetterKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

}  // namespace tq

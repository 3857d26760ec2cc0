#pragma once
// frmIntervals: the intervals palette. Its quality buttons (3-7) are tools
// that rewrite interval tiles on the lesson frame and show the quality signs
// of the player's interval terminology; its number buttons (9-16) put an
// interval number on the next free answer line. In the triad lessons a
// quality button adds a quality tile at once.
#include <QString>

#include "palettes/palette_windows.h"

namespace tq {

class Label;
class PaletteToolbar;

class frmIntervals : public PaletteWindow {
    Q_OBJECT
public:
    using PaletteWindow::PaletteWindow;
    // The quality pictures of the current terminology.
    void Load() override;
};

// Quality codes of interval and chord qualities; the palette's buttons 3-7
// stand for codes 1-5.
constexpr int kQualityNone = 0;
constexpr int kQualityMajor = 1;
constexpr int kQualityPerfect = 5;
constexpr int kFirstQualityButton = 3;

// The sign of quality 1-5 (major, minor, diminished, augmented, perfect) in
// interval terminology 1-3 ("+", "M", "maj" ...); empty for any other.
QString QualitySign(int term, int quality);

// Rewrites an interval tile's caption in the player's terminology: quality
// 1-5 puts its prefix before the caption's last character ("3" becomes "M3"
// or "maj 3", "M3" becomes "m3"); quality 0 keeps only the last character.
// Any other quality, or a terminology outside 1-3, changes nothing.
void ModifyInterval(int nType, Label& objLetter);

// Gives quality buttons 3-7 the pictures of terminology `term` (1-3); any
// other value leaves them as they are.
void SetQualityPictures(PaletteToolbar& tbrIntervals, int term);

// The pictures of the current terminology on the intervals palette, which is
// created hidden for it; a terminology outside 1-3 changes (and creates)
// nothing. Run when the lesson list is set up, when the terminology changes
// and by the palette configuration.
void ShowIntervalPictures(LessonFrame& frm);

// The palette's own work for a clicked key: a quality key stays pressed as
// the current tool, a number key adds its tile in the interval lessons, and
// in the triad lessons a quality key adds its quality tile.
void IntervalsKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

}  // namespace tq

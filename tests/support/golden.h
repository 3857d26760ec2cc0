#pragma once
// Golden-image comparison: a picture drawn offscreen is compared with its
// reference PNG under tests/. Two pictures differ when more than 0.5% of the
// pixels differ by more than 64 in a colour channel, or when more than 8
// pixels clearly red in one are not at least faintly red in the other (the
// red marks of wrong items are compared on their own, since a lost or moved
// mark may be smaller than the share); a differing picture is saved as the
// temporary folder's "<name>-actual.png" for a look.
//
// To write the reference pictures anew (after a deliberate change of the
// drawing, and after looking at them), run the tests with
// TONQUILL_UPDATE_GOLDEN=1 in the environment.
#include <QImage>
#include <QString>

namespace tqtest {

// The reference picture `name`.png in the folder under tests/ (such as
// "symbols/golden").
QString GoldenPath(const QString& folder, const QString& name);
// A file of the sources by its path in the repository (such as
// "data/images/app.svg"), for pictures the program ships drawn beforehand.
QString SourceFile(const QString& path);

// How a picture differs from its reference of the same size: the share of
// pixels that differ, and the red pixels of one that are not red in the other.
struct GoldenDifference {
    double share = 0;
    long redLost = 0;
    long redGained = 0;
    bool Matches() const;
};
GoldenDifference CompareWithReference(const QImage& picture, const QImage& reference);

// Compares (or, when updating, writes) the picture; failures are reported
// to the running test. `minInk` is the least number of dark pixels the
// picture must hold, so that a blank picture never matches a blank reference.
void ExpectMatchesGolden(const QImage& img, const QString& folder, const QString& name, int minInk = 50);

}  // namespace tqtest

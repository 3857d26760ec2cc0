#pragma once
// What the graders of the transposition lessons (90-95) share: their
// findings' texts and how they read heights, Tags and instructions.
#include <QString>

#include "platform/control.h"
#include "platform/numeric.h"

namespace tq::transposition {

inline const QString kMissingClef = QStringLiteral("Missing Clef Sign.");
inline const QString kWrongClef = QStringLiteral("Incorrect Clef Sign.");
inline const QString kWrongKeySignature = QStringLiteral("Incorrect Key Signature.");
inline const QString kWrongTime = QStringLiteral("Incorrect Time Signature.");
inline const QString kMissingTime = QStringLiteral("Missing Time Signature.");
inline const QString kWrongAccidental = QStringLiteral("Incorrect accidental.");
inline const QString kWrongTransposition = QStringLiteral("Incorrect Transposition.");
inline const QString kWrongBeaming = QStringLiteral("Incorrect Beaming.");
inline const QString kMissingGivenNote = QStringLiteral("Missing note.");
inline const QString kMissingGivenRest = QStringLiteral("Missing rest.");

// One staff step in twips.
constexpr double kStep = 75;

// The answer key signature stands this far left of the router's usual place,
// one step lower.
constexpr int kKeySignOffsetX = -495;
constexpr int kKeySignOffsetY = 1;

// The height cell of a Top on the 75-twip grid.
inline double Cell(double top) { return kStep * Int(top / kStep); }

// The staff segment a symbol stands on, from its Tag.
inline int SegmentOf(const Control& c) { return c.Tag.v().toInt(); }

inline bool Says(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

}  // namespace tq::transposition

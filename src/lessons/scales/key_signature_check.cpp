#include "lessons/scales/key_signature_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"
#include "theory/key_signature.h"

namespace tq {

namespace {

constexpr double kFirstColumn = 510;  // twips from the staff's Left to the first sign's column
constexpr double kSignColumnWidth = kKeySignatureStep;
constexpr double kStaffStep = 75;
constexpr double kAltoClefAboveTopLine = 420;
constexpr int kFlatLessonReadsAlto = 34;  // flats at the alto place read as alto, whatever the instruction

// The height, past a multiple of a step, that a staff read on its own grid
// is moved to with its signs.
constexpr double kSignGridOffset = 15;

enum SignKind { kSharp = 1, kFlat = 2 };

// How far a staff's Top stands below the nearest height at or above it that
// is kSignGridOffset past a multiple of a step: 0 up to one step.
double OffTheSignGrid(double staffTop) {
    const double past = staffTop - kSignGridOffset;
    return past - kStaffStep * std::floor(past / kStaffStep);
}

struct PlacedSign {
    int column;
    int index;
    Accidental* sign;
};

// The instruction allows the alto clef unless it names the tenor clef and
// not the alto clef.
bool InstructionAllowsAlto(const QString& instruction) {
    const qsizetype alto = instruction.indexOf(QStringLiteral("alto"), 0, Qt::CaseInsensitive);
    const qsizetype tenor = instruction.indexOf(QStringLiteral("tenor"), 0, Qt::CaseInsensitive);
    return alto >= 0 || tenor < 0;
}

bool AtAltoPlace(const tq::Clef& clef, const Staff& staff) {
    return clef.Top == staff.Top + PixelsToTwips(staff.LineTop) - kAltoClefAboveTopLine;
}

// The step of the r-th sign (1..7) of `kind` under the clef.
int ExpectedStep(int r, SignKind kind, const tq::Clef& clef, bool alto) {
    const size_t n = static_cast<size_t>(r - 1);
    const int treble = kind == kSharp ? kTrebleSharpSteps[n] : kTrebleFlatSteps[n];
    switch (clef.Clef) {
        case clefTreble:
            return treble;
        case clefBass:
            return treble + kBassStepsBelowTreble;
        default:
            if (alto) return treble + kAltoStepsBelowTreble;
            return kind == kSharp ? kTenorSharpSteps[n] : kTenorFlatSteps[n];
    }
}

}  // namespace

bool CheckKeySignature(frmTonquill& frm, int nStaffIndex, const MusicKey& objKey, const ControlArray<Staff>& objStaff,
                       ControlArray<Accidental>& objKeySign, const tq::Clef& objClef, int nOffsetX, int nOffsetY,
                       bool fOwnGrid, bool fCClefAsPlaced) {
    if (nStaffIndex < 1 || !objStaff.IsLoaded(nStaffIndex)) return false;
    const Staff& staff = objStaff(nStaffIndex);

    std::vector<PlacedSign> signs;
    const QString tag = QString::number(nStaffIndex);
    for (int i : InUseIndexes(objKeySign, kKeySignColumn)) {
        if (!objKeySign.IsLoaded(i) || objKeySign(i).Tag.v() != tag) continue;
        Accidental& sign = objKeySign(i);
        MarkItem(sign, true, QString());
        const int column = RoundHalfEven((sign.Left - kFirstColumn - staff.Left - nOffsetX) / kSignColumnWidth);
        signs.push_back({column, i, &sign});
    }
    const int key = objKey.KeyScale;
    if (static_cast<int>(signs.size()) != std::abs(key) || signs.size() > kSharpOrder.size()) return false;
    if (signs.empty()) return true;
    // Signs erased and written again stand in the order of their columns,
    // whatever their element indexes.
    std::sort(signs.begin(), signs.end(), [](const PlacedSign& a, const PlacedSign& b) {
        return a.column != b.column ? a.column < b.column : a.index < b.index;
    });

    const SignKind kind = key > 0 ? kSharp : kFlat;
    const bool textAllowsAlto = InstructionAllowsAlto((*frm.lblLessonName)->toPlainText());
    const bool altoPlace = AtAltoPlace(objClef, staff);
    const bool alto =
        altoPlace && (fCClefAsPlaced || textAllowsAlto || (kind == kFlat && g.nLesson == kFlatLessonReadsAlto));
    const double offGrid = fOwnGrid ? OffTheSignGrid(staff.Top) : 0.0;
    const int firstRow = Int((staff.Top - offGrid + staff.LineTop) / kStaffStep) + 1 + nOffsetY;
    for (size_t r = 0; r < signs.size(); ++r) {
        const Accidental& sign = *signs[r].sign;
        if (sign.AccidentalSign != kind) return false;
        if (Int((sign.Top - offGrid) / kStaffStep) - firstRow !=
            ExpectedStep(static_cast<int>(r) + 1, kind, objClef, alto))
            return false;
    }
    return true;
}

}  // namespace tq

#include "lessons/rhythm/rest_rules.h"

#include <algorithm>

#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "common/colors.h"
#include "platform/colors.h"
#include "platform/numeric.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongRestValue = QStringLiteral("Incorrect rest values.");

constexpr int kEighthUnit = 3;
constexpr int kSixteenthUnit = 4;

// The value a rest must have where its place in the beat is not a multiple
// of `grid` ticks; the first row whose grid the place misses applies, and a
// place on every grid (the beat's start) asks nothing. 0: no requirement.
struct CompoundRow {
    int grid;
    int eighthBeat;     // 6/8, 9/8, 12/8
    int sixteenthBeat;  // 6/16, 9/16, 12/16
    int otherBeat;      // 6/4: each quarter of the beat as the eighths of 6/8
};
constexpr CompoundRow kCompoundRows[] = {
    {512, 512, 256, 0},       // off the sixteenth grid
    {1024, 512, 512, 512},
    {2048, 1024, 512, 1024},
    {4096, 1024, 1024, 2048},
    {8192, 2048, 2048, 2048},
};
struct SimpleRow {
    int grid;
    int value;
};
constexpr SimpleRow kSimpleRows[] = {
    {1024, 512},
    {2048, 1024},
    {4096, 2048},
    {8192, 4096},
};

// Simple metres: a rest of this value is wrong anywhere in a bar this long
// (a half rest in 3/4, a quarter rest in 3/8).
struct ForbiddenRest {
    int barLength;
    int value;
};
constexpr ForbiddenRest kForbiddenRests[] = {{6144, 4096}, {3072, 2048}};

int CompoundRequirement(const CompoundRow& row, int unit) {
    if (unit == kEighthUnit) return row.eighthBeat;
    if (unit == kSixteenthUnit) return row.sixteenthBeat;
    return row.otherBeat;
}

// The value a place asks for, shortened to the longest plain value the
// silence from there holds: a quarter rest cannot stand where only an
// eighth and a sixteenth of silence are left before the next note.
int WithinSilence(int required, int silence) {
    if (required <= silence || silence <= 0) return required;
    int longest = 1;
    while (longest * 2 <= silence) longest *= 2;
    return longest;
}

// In compound time a rest that runs past its beat hides the beat it runs
// over unless it starts on a beat and lasts whole beats, and a textbook
// writes one rest a beat there but for the two halves of a bar of four
// beats (12/8, 12/16): one rest from the first or the third beat for two.
bool CompoundCrossingKept(const RestMetre& m, int offset, int value, int barPosition) {
    if (offset + value <= m.beatLength) return true;
    if (offset != 0 || value != 2 * m.beatLength || m.barLength != 4 * m.beatLength) return false;
    return barPosition < 0 || barPosition % value == 0;
}

bool CompoundKept(const RestMetre& m, const RestPlace& place, int value, RestTable table) {
    const int offset = place.offset;
    const auto* first = std::begin(kCompoundRows) + (table == RestTable::NoFinestRow ? 1 : 0);
    for (const auto* row = first; row != std::end(kCompoundRows); ++row) {
        if (offset % row->grid == 0) continue;
        const int required = WithinSilence(CompoundRequirement(*row, m.unit), place.silence);
        if (required && value != required) return false;
        break;
    }
    return CompoundCrossingKept(m, offset, value, place.barPosition);
}

bool SimpleKept(const RestMetre& m, const RestPlace& place, int value) {
    const int offset = place.offset;
    for (const SimpleRow& row : kSimpleRows) {
        if (offset % row.grid == 0) continue;
        if (value != WithinSilence(row.value, place.silence)) return false;
        break;
    }
    // A half rest on the second beat of 4/4, a quarter rest on the second
    // eighth of 4/8: longer than the beat, and off its own grid.
    if (value > m.beatLength && place.barPosition >= 0 && place.barPosition % value != 0) return false;
    const int previousRest = place.previousRest;
    for (const ForbiddenRest& f : kForbiddenRests)
        if (f.barLength == m.barLength && f.value == value) return false;
    // Two equal rests that complete a beat are written as one, in every
    // simple metre (two eighth rests in 3/4 as much as in 2/4).
    return !(value == previousRest && offset != 0 && offset + value == m.beatLength);
}

}  // namespace

RestMetre RestMetreOf(const Metre& metre) { return RestMetreOf(metre.Pulses, metre.noteValue); }

RestMetre RestMetreOf(int kind, int unit) {
    RestMetre m;
    m.kind = kind;
    m.unit = unit;
    m.barLength = RoundHalfEven(BarLengthInQuarters(m.kind, m.unit) * kTicksPerQuarter);
    m.beatLength = RoundHalfEven(BeatLengthInTicks(m.kind, m.unit));
    return m;
}

bool RestValueKept(const RestMetre& metre, const RestPlace& place, int value, RestTable table) {
    return metre.Compound() ? CompoundKept(metre, place, value, table) : SimpleKept(metre, place, value);
}

bool RestValueKept(const RestMetre& metre, int offset, int value, int previousRest, RestTable table) {
    return RestValueKept(metre, RestPlace{.offset = offset, .previousRest = previousRest}, value, table);
}

namespace {

// The ticks of the rests from the k-th symbol of a bar on, up to the next
// note or the bar's end; `position` counts the ticks before it.
int SilenceFrom(ControlArray<tq::Note>& objNote, const std::vector<int>& bar, size_t k, long position,
                const RestMetre& metre) {
    int silence = 0;
    for (size_t j = k; j < bar.size() && objNote(bar[j]).rest; ++j) {
        silence += objNote(bar[j]).noteValue();
        if (position + silence >= metre.barLength) break;
    }
    return silence;
}

}  // namespace

bool RestsKeptInBar(ControlArray<tq::Note>& objNote, const std::vector<int>& bar, const RestMetre& metre,
                    RestTable table) {
    // A metre without a bar or a beat judges nothing.
    if (metre.barLength <= 0 || metre.beatLength <= 0) return true;
    long position = 0;
    int previousRest = 0;
    bool kept = true;
    for (size_t k = 0; k < bar.size(); ++k) {
        tq::Note& s = objNote(bar[k]);
        const int value = s.noteValue();
        if (!s.rest) {
            previousRest = 0;
        } else {
            const RestPlace place{.offset = static_cast<int>(position % metre.beatLength),
                                  .previousRest = previousRest,
                                  .silence = SilenceFrom(objNote, bar, k, position, metre),
                                  .barPosition = static_cast<int>(position)};
            if (!RestValueKept(metre, place, value, table)) kept = false;
            if (!kept) MarkItem(s, false, kWrongRestValue);
            previousRest = value;
        }
        position += value;
    }
    return kept;
}

std::vector<int> RestPassOrder(ControlArray<tq::Note>& objNote, const std::function<bool(const tq::Note&)>& take) {
    std::vector<int> order;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || !take(objNote(i))) continue;
        tq::Note& n = objNote(i);
        n.ForeColor = vbBlack;
        n.ToolTipText = QString();
        order.push_back(i);
    }
    // The exchange that OrderByLeft makes, on indexes.
    for (size_t p = 0; p + 1 < order.size(); ++p)
        for (size_t q = p + 1; q < order.size(); ++q)
            if (objNote(order[q]).Left < objNote(order[p]).Left) std::swap(order[p], order[q]);
    return order;
}

bool CheckRestBar(ControlArray<tq::Note>& objNote, const std::vector<int>& members, const RestMetre& metre,
                  const QString& reason) {
    // A half that starts on the second quarter runs over the bar's middle.
    constexpr int kMiddleHalfValue = 4096;
    constexpr int kMiddleHalfStart = 2048;
    bool filled = true;
    for (int i : members) objNote(i).ForeColor = vbBlack;
    long total = 0;
    for (int i : members) {
        tq::Note& m = objNote(i);
        if (m.noteValue() == kMiddleHalfValue && total == kMiddleHalfStart) {
            MarkItem(m, false, reason);
            filled = false;
        }
        total += m.noteValue();
    }
    if (total != metre.barLength) {
        for (int i : members) MarkItem(objNote(i), false, reason);
        filled = false;
    }
    return filled;
}

}  // namespace tq

#pragma once
// A textbook's statement of time for the rhythm lessons' tests, worked out
// from the bar and beat lengths of tests/support/theory_reference.h and
// never from the program's own rhythm rules: the figures of a time
// signature, the rests that fill a silence and the values and beams of a
// bar's groups.
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/metre.h"

namespace tqtest::textbook {

using tq::Metre;
using tq::MetreDraw;

// ---------------------------------------------------------------------------
// Metres, stated from the textbook: the figures of a time signature, its bar
// and its beat (tqref), in ticks of 2048 a quarter note.

constexpr int kTicksPerRefUnit = 2048;  // per quarter note; tqref counts 48 a quarter
inline int Ticks(int refUnits) { return refUnits * kTicksPerRefUnit / tqref::Value(4); }

struct Figures {
    int upper;
    int lower;
    bool operator<(const Figures& o) const { return upper != o.upper ? upper < o.upper : lower < o.lower; }
    bool operator==(const Figures&) const = default;
};

// The time signature a Metre control shows: its kind counts 2, 3, 4, 6, 9 or
// 12 beat units, its value code the unit (1 half .. 4 sixteenth).
inline Figures FiguresOf(int pulses, int value) {
    constexpr int kUppers[] = {2, 3, 4, 6, 9, 12};
    constexpr int kLowers[] = {1, 2, 4, 8, 16};
    return {kUppers[pulses - 1], kLowers[value]};
}
inline Figures FiguresOf(const Metre& m) { return FiguresOf(m.Pulses, m.noteValue); }
inline MetreDraw DrawOf(const Figures& f) {
    constexpr int kUppers[] = {2, 3, 4, 6, 9, 12};
    constexpr int kLowers[] = {1, 2, 4, 8, 16};
    const int pulses = static_cast<int>(std::find(std::begin(kUppers), std::end(kUppers), f.upper) - kUppers) + 1;
    const int value = static_cast<int>(std::find(std::begin(kLowers), std::end(kLowers), f.lower) - kLowers);
    return {pulses, value};
}
inline QString Name(const Figures& f) { return QString("%1/%2").arg(f.upper).arg(f.lower); }
inline void PrintTo(const Figures& f, std::ostream* os) { *os << f.upper << '/' << f.lower; }

// Graded exercises of a sweep, and those in which any expectation failed.
class CaseCount {
public:
    explicit CaseCount(std::string name) : name_(std::move(name)) {}
    ~CaseCount() { std::cout << "[ sweep    ] " << name_ << ": " << ran_ << " graded, " << failed_ << " failed\n"; }
    void Begin() { parts_ = Parts(); }
    void End() {
        ++ran_;
        if (Parts() != parts_) ++failed_;
    }

private:
    static int Parts() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }
    std::string name_;
    int ran_ = 0, failed_ = 0, parts_ = 0;
};

struct MetreFacts {
    Figures figures;
    int bar;   // ticks
    int beat;  // ticks
    int unit;  // the lower figure's value: a compound beat holds three
    bool compound;
};
inline MetreFacts Facts(const Figures& f) {
    return {f, Ticks(tqref::BarLength(f.upper, f.lower)), Ticks(tqref::Beat(f.upper, f.lower)),
            Ticks(tqref::Value(f.lower)), tqref::IsCompound(f.upper)};
}

inline int LargestPowerOfTwoAtMost(int ticks) {
    int p = 1;
    while (p * 2 <= ticks) p *= 2;
    return p;
}

// ---------------------------------------------------------------------------
// Rests as a textbook writes them for the silence from `from` to `to` ticks
// of a bar: a silent beat is one rest (dotted in compound time), and in a
// bar of four beats (4/4, 4/8, 12/8, 12/16) the first two or the last two
// silent beats are one rest;
// inside a beat (inside a beat's third in compound time) each rest is the
// longest plain value that starts on a multiple of itself and fits the
// silence.
inline std::vector<int> TextbookRests(const MetreFacts& m, int from, int to) {
    std::vector<int> rests;
    int pos = from;
    while (pos < to) {
        const int beatStart = pos - pos % m.beat;
        const bool fourBeats = m.bar == 4 * m.beat;
        if (pos == beatStart && fourBeats && beatStart % (2 * m.beat) == 0 && to >= beatStart + 2 * m.beat) {
            rests.push_back(2 * m.beat);
        } else if (pos == beatStart && to >= beatStart + m.beat) {
            rests.push_back(m.beat);
        } else {
            const int part = m.compound ? m.unit : m.beat;
            const int partStart = pos - pos % part;
            const int end = std::min(to, partStart + part);
            int r = LargestPowerOfTwoAtMost(end - pos);
            while ((pos - partStart) % r != 0) r /= 2;
            rests.push_back(r);
        }
        pos += rests.back();
    }
    return rests;
}

// A rest value as the Rests palette writes it.
struct RestButton {
    int ticks;
    const char* key;
    bool dotted;
};
constexpr RestButton kRestButtons[] = {
    {8192, "Whole", false}, {6144, "Half", true},    {4096, "Half", false},
    {3072, "Quarter", true}, {2048, "Quarter", false}, {1536, "Eighth", true},
    {1024, "Eighth", false}, {512, "Sixteenth", false},
};
inline std::optional<RestButton> RestButtonOf(int ticks) {
    for (const RestButton& r : kRestButtons)
        if (r.ticks == ticks) return r;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Notes grouped as a textbook groups them: a beam joins the notes shorter
// than a quarter within one beat; where the beat is an eighth (3/8, 4/8) the
// eighths go by the quarter, or by the bar when it lasts three eighths.

// The length of one beamed unit of a metre.
inline int GroupLength(const MetreFacts& m) {
    if (m.compound || m.beat >= 2048) return m.beat;
    return m.bar % 2048 == 0 ? 2048 : m.bar;
}

// The values of a group of `length` ticks in `count` notes, the longest
// first: from the plain values of its beat (three parts in a beat or bar of
// three), the latest of the longest note halved until there are enough.
// Empty when `count` notes cannot fill it (none shorter than a 32nd).
inline std::vector<int> GroupValues(const MetreFacts& m, int length, int count) {
    std::vector<int> v;
    const bool threeParts = length % 3 == 0;
    if (threeParts && count == 2) return {2 * length / 3, length / 3};
    if (threeParts)
        v.assign(3, length / 3);
    else
        v.assign(1, length);
    (void)m;
    if (static_cast<int>(v.size()) > count) return {};
    while (static_cast<int>(v.size()) < count) {
        const int longest = *std::max_element(v.begin(), v.end());
        auto at = std::find(v.rbegin(), v.rend(), longest).base() - 1;
        if (longest / 2 < 256) return {};
        *at = longest / 2;
        v.insert(at + 1, longest / 2);
    }
    return v;
}

// The values of a bar of `count` notes, its groups filled as evenly as the
// notes allow, fuller first; empty when they cannot fill it.
inline std::vector<std::vector<int>> BarGroups(const MetreFacts& m, int count) {
    const int length = GroupLength(m);
    const int groups = m.bar / length;
    std::vector<std::vector<int>> bar;
    int left = count;
    for (int k = 0; k < groups; ++k) {
        const int here = (left + (groups - k) - 1) / (groups - k);
        std::vector<int> values = GroupValues(m, length, here);
        if (values.empty()) return {};
        bar.push_back(values);
        left -= here;
    }
    return bar;
}

// ---------------------------------------------------------------------------
// A rhythm as a reader takes it off a staff, and the faults a textbook finds
// in it under a time signature. A textbook writes no tie here, so every note
// and rest must show the beats on its own:
// - a note that starts between two beats ends by the next beat, except the
//   syncopation a textbook writes as one note in simple time: one beat's
//   worth from half-way through the first beat of a pair (eighth, quarter,
//   eighth in 2/4, in 3/4 from beat 1, in either half of 4/4; quarter, half,
//   quarter in 2/2);
// - so too below the beat, pulse by pulse down to the sixteenth (sixteenth,
//   eighth, sixteenth is the syncopation there; a dotted eighth after a
//   sixteenth hides the middle of its beat);
// - in compound time a note that runs past its beat ends on a later beat;
// - in 4/4 and 4/8 a note across the middle of the bar starts and ends on a
//   beat (quarter, half, quarter is fine; a half from the "and" of 2 is not);
// - a rest is the one rest a textbook writes for its silence (TextbookRests),
//   or a whole rest filling a whole bar;
// - a beam joins notes shorter than a quarter inside one beat; where the
//   beat is an eighth (3/8, 4/8) inside a quarter or across the whole bar;
//   in 4/4 it may join eighths over whole beats inside half a bar;
// - neighbouring notes shorter than a quarter inside one quarter of a simple
//   bar (the whole bar of 3/8, one beat of compound time) share a beam;
// - a triplet's three eighths stand under one beam over one quarter that
//   starts on a quarter, in simple time only.

struct StaffNote {
    long long start = 0;   // thirds of a tick from the rhythm's start
    long long length = 0;  // thirds of a tick: a triplet's eighth counts two thirds of its value
    int ticks = 0;         // the written value, its dot included
    bool rest = false;
    int beam = 0;  // the beam it stands under (an index of BeamFlag), 0 none
    bool triplet = false;
};
struct StaffRhythm {
    std::vector<StaffNote> notes;
    std::vector<long long> barLines;  // where each bar line stands in time, in thirds
    long long Total() const { return notes.empty() ? 0 : notes.back().start + notes.back().length; }
};

// The notes and rests of a staff (by their tag) left to right, the beams
// over them, the "3"s over beams, and the bar lines where the next note
// starts after each (the end of the rhythm for the closing one).
inline StaffRhythm ReadStaffRhythm(tq::frmTonquill& frm, const QString& staffTag = QStringLiteral("1")) {
    StaffRhythm r;
    std::vector<int> notes = tqtest::LoadedInUse(frm.NoteSymbol, tq::kNoteColumn, staffTag);
    std::stable_sort(notes.begin(), notes.end(),
                     [&](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
    std::map<int, int> beamOfStem;
    std::set<int> tripletBeams;
    for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) {
        if (!frm.BeamFlag.IsLoaded(b) || frm.BeamFlag(b).Count() < 2 || frm.BeamFlag(b).Tag.v() != staffTag) continue;
        const tq::BeamMusic& beam = frm.BeamFlag(b);
        for (int k = 1; k <= beam.Count(); ++k) beamOfStem[beam.Item(k).StemX] = b;
        for (int t = 1; t <= frm.lblAs.UBound(); ++t)
            if (frm.lblAs.IsLoaded(t) && frm.lblAs(t).Visible && frm.lblAs(t).Caption.v() == "3" &&
                frm.lblAs(t).Left >= beam.Item(1).StemX - 30 && frm.lblAs(t).Left <= beam.Item(beam.Count()).StemX + 30)
                tripletBeams.insert(b);
    }
    std::vector<std::pair<double, long long>> starts;  // Left, time
    long long time = 0;
    for (int i : notes) {
        const tq::Note& n = frm.NoteSymbol(i);
        StaffNote s;
        const auto beam = n.rest ? beamOfStem.end() : beamOfStem.find(n.StemPosition());
        s.beam = beam != beamOfStem.end() ? beam->second : 0;
        s.triplet = s.beam && tripletBeams.count(s.beam);
        s.ticks = n.noteValue();
        s.rest = n.rest;
        s.start = time;
        s.length = (s.triplet ? 2LL : 3LL) * s.ticks;
        starts.emplace_back(n.Left, time);
        time += s.length;
        r.notes.push_back(s);
    }
    std::vector<double> bars;
    for (int b = 1; b <= frm.Bar.UBound(); ++b)
        if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) bars.push_back(frm.Bar(b).Left);
    std::sort(bars.begin(), bars.end());
    for (double x : bars) {
        long long end = time;
        for (const auto& [left, t] : starts)
            if (left > x) {
                end = t;
                break;
            }
        r.barLines.push_back(end);
    }
    return r;
}

// The rhythm as text, for messages: "q. e | [s s e] q" (values w h q e s,
// "." dotted, "r" a rest, "3" a triplet's note, [ ] a beam, | a bar's end).
inline std::string Describe(const StaffRhythm& r, const Figures& f) {
    const long long bar = 3LL * Facts(f).bar;
    std::string out;
    for (size_t k = 0; k < r.notes.size(); ++k) {
        const StaffNote& n = r.notes[k];
        if (n.beam && (k == 0 || r.notes[k - 1].beam != n.beam)) out += "[";
        static const std::pair<int, const char*> kValues[] = {{8192, "w"}, {6144, "h."}, {4096, "h"}, {3072, "q."},
                                                              {2048, "q"}, {1536, "e."}, {1024, "e"}, {768, "s."},
                                                              {512, "s"}, {256, "t"}};
        std::string v = "?";
        for (const auto& [ticks, name] : kValues)
            if (ticks == n.ticks) v = name;
        out += v + (n.rest ? "r" : "") + (n.triplet ? "3" : "");
        if (n.beam && (k + 1 == r.notes.size() || r.notes[k + 1].beam != n.beam)) out += "]";
        out += (n.start + n.length) % bar == 0 ? " | " : " ";
    }
    return out;
}

// What a textbook finds wrong in rhythm `r` under time signature `f`, one
// line per fault (empty: a textbook writes it so). `withBarLines`: the bar
// lines read off the staff must stand at every bar's end. `valuesOnly`:
// only where the values and rests stand, whatever their beams (a rhythm to
// be regrouped for this metre).
inline std::vector<std::string> TextbookFaults(const StaffRhythm& r, const Figures& f, bool withBarLines,
                                               bool valuesOnly = false) {
    const MetreFacts m = Facts(f);
    const long long bar3 = 3LL * m.bar;
    std::vector<std::string> faults;
    const auto fault = [&](size_t k, const std::string& what) {
        faults.push_back("note " + std::to_string(k + 1) + ": " + what);
    };
    if (r.notes.empty() || r.Total() % bar3 != 0) faults.push_back("the rhythm does not fill whole bars");
    if (withBarLines) {
        std::vector<long long> want;
        for (long long t = bar3; t <= r.Total(); t += bar3) want.push_back(t);
        if (r.barLines != want) faults.push_back("the bar lines do not stand at the bars' ends");
    }
    const int beat = m.beat, bar = m.bar;
    // The quarter, or the whole bar of 3/8: inside it neighbouring short
    // notes are beamed (one beat in compound time).
    const int together = m.compound ? m.beat : m.bar % 2048 ? m.bar : 2048;
    const bool quadruple = !m.compound && f.upper == 4;
    for (size_t k = 0; k < r.notes.size(); ++k) {
        const StaffNote& n = r.notes[k];
        if (n.start / bar3 != (n.start + n.length - 1) / bar3) fault(k, "crosses a bar line");
        if (n.triplet) continue;  // judged as a group below
        const int p = static_cast<int>((n.start % bar3) / 3), d = static_cast<int>(n.length / 3);
        if (n.start % 3 != 0) {
            fault(k, "starts inside a triplet's time");
            continue;
        }
        const bool syncopation = !m.compound && d == beat && p % beat == beat / 2 && (p / beat) % 2 == 0;
        if (p % beat != 0 && p + d > (p / beat + 1) * beat && !syncopation)
            fault(k, "starts between beats and runs past the next");
        // Below the beat, the same for every pulse down to the sixteenth:
        // the beat's halves (a compound beat's thirds, each of the lower
        // figure's value) and their halves. One pulse's worth from half-way
        // through the first of a pair of pulses is the syncopation a textbook
        // writes as one note (sixteenth, eighth, sixteenth in a quarter); a
        // compound beat's thirds make no pairs.
        bool paired = !m.compound;
        for (int pulse = m.compound ? m.unit : beat / 2; pulse >= 512; pulse /= 2, paired = true) {
            if (p % pulse == 0 || p + d <= (p / pulse + 1) * pulse) continue;
            if (paired && d == pulse && p % (2 * pulse) == pulse / 2) continue;
            fault(k, "starts between two pulses below the beat and runs past the next");
            break;
        }
        if (m.compound && p % beat == 0 && d > beat && (p + d) % beat != 0)
            fault(k, "runs past its beat without ending on a beat");
        if (quadruple && p < bar / 2 && p + d > bar / 2 && (p % beat != 0 || (p + d) % beat != 0))
            fault(k, "hides the middle of the bar");
        if (n.rest) {
            const bool wholeBarRest = p == 0 && d == bar && d == 8192;
            if (!wholeBarRest && TextbookRests(m, p, p + d) != std::vector<int>{d})
                fault(k, "a rest a textbook writes otherwise");
        }
        if (valuesOnly) continue;
        if (!n.beam && !n.rest && n.ticks < 2048 && k + 1 < r.notes.size()) {
            const StaffNote& next = r.notes[k + 1];
            if (!next.rest && next.ticks < 2048 && !next.triplet && n.start / (3LL * together) ==
                                                                         (next.start + next.length - 1) / (3LL * together))
                fault(k, "left flagged beside a short note in its group");
        }
        if (n.beam && k + 1 < r.notes.size() && r.notes[k + 1].beam != n.beam) {
            const StaffNote& next = r.notes[k + 1];
            if (!next.rest && next.ticks < 2048 && n.start / (3LL * together) == (next.start + next.length - 1) / (3LL * together))
                fault(k, "its beam stops beside a short note in its group");
        }
    }
    // Beamed groups.
    for (size_t k = 0; k < r.notes.size() && !valuesOnly;) {
        const int b = r.notes[k].beam;
        size_t j = k;
        while (j + 1 < r.notes.size() && b && r.notes[j + 1].beam == b) ++j;
        if (!b) {
            ++k;
            continue;
        }
        const long long s3 = r.notes[k].start, e3 = r.notes[j].start + r.notes[j].length;
        bool eighthsOnly = true, triplet = false;
        for (size_t i = k; i <= j; ++i) {
            if (r.notes[i].rest || r.notes[i].ticks >= 2048) fault(i, "under a beam but not a short note");
            eighthsOnly = eighthsOnly && r.notes[i].ticks == 1024 && !r.notes[i].triplet;
            triplet = triplet || r.notes[i].triplet;
        }
        if (j == k) fault(k, "a beam over one note");
        if (triplet) {
            const bool three = j - k == 2 && r.notes[k].triplet && r.notes[j].triplet;
            if (m.compound || !three || s3 % (3LL * 2048) != 0 || e3 - s3 != 3LL * 2048)
                fault(k, "a triplet that does not fill one quarter of simple time");
            k = j + 1;
            continue;
        }
        const int s = static_cast<int>((s3 % bar3) / 3), e = s + static_cast<int>((e3 - s3) / 3);
        bool fine = s / beat == (e - 1) / beat;
        if (!m.compound && beat < 2048 && !fine) {
            const int unit = m.bar % 2048 ? m.bar : 2048;
            fine = s / unit == (e - 1) / unit || (s == 0 && e == bar);
        }
        if (quadruple && beat == 2048 && !fine)
            fine = eighthsOnly && s % beat == 0 && e % beat == 0 && s / (bar / 2) == (e - 1) / (bar / 2);
        if (!fine) fault(k, "beamed across a beat");
        k = j + 1;
    }
    return faults;
}


// ---------------------------------------------------------------------------
// Notes placed as a textbook places them: a note shows the beats it runs
// over. Spans of time nest, from the halves of a bar of four beats through
// the beat, the beat's thirds in compound time and their halves down to a
// thirty-second; a note that runs over the start of a span must itself
// start a span of that size (a dotted quarter from a beat of 4/4, never from
// the "and" of one; a half never from beat 2 of 4/4). In compound time a
// note that runs over a beat starts on one and lasts whole beats (no quarter
// from the start of a 12/16 beat into the next).
inline bool WellPlacedNote(const MetreFacts& m, int start, int ticks) {
    std::vector<int> spans;
    const int beats = m.bar / m.beat;
    if (beats == 4) spans.push_back(m.bar / 2);
    spans.push_back(m.beat);
    int finer = m.compound ? m.unit : m.beat / 2;
    for (; finer >= 256; finer /= 2) spans.push_back(finer);
    const int end = start + ticks - 1;
    for (int span : spans)
        if (start / span != end / span && start % span != 0) return false;
    if (m.compound && start / m.beat != end / m.beat && (start % m.beat != 0 || ticks % m.beat != 0)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// A bar's rests as runs of silence, each with where it starts in the bar, and
// the ways a student spoils them, each of which a textbook would not write.
struct RestRun {
    int start;               // ticks into the bar
    std::vector<int> rests;  // in time order
};

enum class RestSpoil {
    Short,           // the bar's last rest left out
    Long,            // a sixteenth rest more at the bar's last silence
    WrongValue,      // the bar's first rest pressed with a neighbouring value
    AgainstTheBeat,  // two unequal rests the wrong way round, else a whole
                     // beat's rest in simple time as two halves
};
constexpr RestSpoil kRestSpoils[] = {RestSpoil::Short, RestSpoil::Long, RestSpoil::WrongValue,
                                     RestSpoil::AgainstTheBeat};
inline const char* Name(RestSpoil s) {
    switch (s) {
        case RestSpoil::Short: return "short";
        case RestSpoil::Long: return "long";
        case RestSpoil::WrongValue: return "wrong value";
        case RestSpoil::AgainstTheBeat: return "against the beat";
    }
    return "";
}

// The runs with `how` made in them; false (runs unchanged) when this bar
// gives no room for it.
inline bool SpoilBar(const MetreFacts& m, std::vector<RestRun>& runs, RestSpoil how) {
    auto filled = [&](bool last) {
        RestRun* found = nullptr;
        for (RestRun& r : runs)
            if (!r.rests.empty() && (last || !found)) found = &r;
        return found;
    };
    switch (how) {
        case RestSpoil::Short:
            if (RestRun* r = filled(true)) {
                r->rests.pop_back();
                return true;
            }
            return false;
        case RestSpoil::Long:
            if (RestRun* r = filled(true)) {
                r->rests.push_back(512);
                return true;
            }
            return false;
        case RestSpoil::WrongValue:
            if (RestRun* r = filled(false)) {
                int& v = r->rests.front();
                const bool dotted = v % 3 == 0;
                v = dotted ? v * 2 / 3 : v > 512 ? v / 2 : v * 2;
                return true;
            }
            return false;
        case RestSpoil::AgainstTheBeat:
            for (RestRun& r : runs)
                for (size_t j = 0; j + 1 < r.rests.size(); ++j)
                    if (r.rests[j] != r.rests[j + 1]) {
                        std::swap(r.rests[j], r.rests[j + 1]);
                        return true;
                    }
            if (m.compound) return false;
            for (RestRun& r : runs) {
                int pos = r.start;
                for (size_t j = 0; j < r.rests.size(); pos += r.rests[j], ++j)
                    if (r.rests[j] == m.beat && pos % m.beat == 0) {
                        r.rests[j] = m.beat / 2;
                        r.rests.insert(r.rests.begin() + static_cast<long>(j), m.beat / 2);
                        return true;
                    }
            }
            return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Whole bars for the writing lessons' sweeps, unit by unit: a busy unit
// holds notes shorter than a quarter under one beam (in a unit of a half or
// a dotted half, two eighths and a note of the rest of it, the eighths at
// the end next to another busy unit); a plain unit one note; a triplet
// unit, where the unit holds a quarter, three eighths under a "3" lasting
// that quarter (after a quarter in a unit of a half).

struct TextbookBar {
    std::vector<int> ticks;                        // written values, left to right
    std::vector<std::pair<size_t, size_t>> beams;  // notes [first, last] under one beam
    std::vector<size_t> triplets;                  // beams that carry a "3"
};

enum class Unit { Busy, Plain, Triplet };

inline bool TripletsFit(const MetreFacts& m) {
    const int unit = GroupLength(m);
    return !m.compound && (unit == 2048 || unit == 4096);
}

inline std::vector<int> UnitValues(int unit, Unit kind, bool busyAfter) {
    if (kind == Unit::Plain) return {unit};
    if (kind == Unit::Triplet) return unit == 4096 ? std::vector<int>{2048, 1024, 1024, 1024} : std::vector<int>{1024, 1024, 1024};
    if (unit >= 4096) return busyAfter ? std::vector<int>{unit - 2048, 1024, 1024} : std::vector<int>{1024, 1024, unit - 2048};
    if (unit % 3 == 0) return std::vector<int>(3, unit / 3);
    return std::vector<int>(static_cast<size_t>(unit / 1024), 1024);
}

inline TextbookBar BarOfUnits(const MetreFacts& m, const std::vector<Unit>& units) {
    const int unit = GroupLength(m);
    TextbookBar bar;
    for (size_t u = 0; u < units.size(); ++u) {
        const bool busyAfter = u + 1 < units.size() && units[u + 1] == Unit::Busy;
        size_t runStart = bar.ticks.size();
        for (int v : UnitValues(unit, units[u], busyAfter)) {
            if (v >= 2048) {
                if (bar.ticks.size() >= runStart + 2) bar.beams.push_back({runStart, bar.ticks.size() - 1});
                bar.ticks.push_back(v);
                runStart = bar.ticks.size();
                continue;
            }
            bar.ticks.push_back(v);
        }
        if (bar.ticks.size() >= runStart + 2) {
            bar.beams.push_back({runStart, bar.ticks.size() - 1});
            if (units[u] == Unit::Triplet) bar.triplets.push_back(bar.beams.size() - 1);
        }
    }
    return bar;
}

// Where each note of a bar ends, a triplet's notes counting two thirds of
// their value (in thirds of a tick, so that they count whole).
inline std::vector<long long> EndsInThirds(const TextbookBar& bar) {
    std::vector<bool> inTriplet(bar.ticks.size(), false);
    for (size_t t : bar.triplets)
        for (size_t k = bar.beams[t].first; k <= bar.beams[t].second; ++k) inTriplet[k] = true;
    std::vector<long long> ends;
    long long time = 0;
    for (size_t k = 0; k < bar.ticks.size(); ++k) {
        time += (inTriplet[k] ? 2LL : 3LL) * bar.ticks[k];
        ends.push_back(time);
    }
    return ends;
}

}  // namespace tqtest::textbook

// The shipped melodies, read through the program's own reader and held to
// what the phrase-cadence lesson (records 1-24) and the transposition lessons
// (1-27 and 29-38) lay out and grade. Each rule names the record and itself.
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

#include "common/state.h"
#include "support/fakes.h"
#include "theory/data_files.h"
#include "theory/glossary.h"
#include "theory/rhythm.h"

namespace melodies_test {

using namespace tq;

namespace {

// The record ranges in Minor, PhraseLesson and ClosesOnHalfBar are written out by number, so
// raising this count alone leaves a new record judged as a major one outside the phrase lesson.
constexpr int kRecords = 38;

// Any positive dot count lengthens the note by one half only, so a plain value of t ticks gives t
// + t / 2 with two dots as well; ValuesWholeToEighth is what refuses the second dot.
int TicksOf(const MelodyNote& n) {
    const int t = TicksOfValue(n.noteValue);
    return n.nDots > 0 ? t + t / 2 : t;
}

// One element of a melody placed in its bar: bar 1..4, start tick in the bar.
struct Element {
    int index;
    MelodyNote note;
    int bar;
    int start;
    int ticks;
};

// A record as the rules see it: the parsed melody, its elements and the
// lines of its section of the file.
struct Tune {
    int n = 0;
    // Stays default-made when the reader refuses the record; EveryRecordLoadsAndKeepsEveryRule
    // takes pulse 0 as that sign and runs no rule on it.
    Melody m;
    // Entry 0 is an empty filler and entry 1 the Melody(n) head, so content starts at index 2.
    QStringList lines;
    std::vector<Element> elements;

    // The mode comes from the record number because SectionLines holds every record to nKey=keyC,
    // which leaves the file's key line nothing to tell major from minor.
    bool Minor() const { return n >= 13 && n <= 24; }
    bool PhraseLesson() const { return n <= 24; }
    // Records 3, 4, 8, 10, 18 and 20 close on half a bar and an invisible rest;
    // all but 8 open with two quarters' rest.
    bool ClosesOnHalfBar() const { return QSet<int>{3, 4, 8, 10, 18, 20}.contains(n); }
    bool OpensWithRest() const { return ClosesOnHalfBar() && n != 8; }
    QString Metre() const {
        static const std::map<std::pair<int, int>, QString> metres = {
            {{SimpleDuple, Quarter}, "2/4"}, {{SimpleTriple, Quarter}, "3/4"}, {{SimpleQuadruple, Quarter}, "4/4"},
            {{SimpleDuple, Half}, "2/2"},    {{CompoundDuple, Eighth}, "6/8"}};
        const auto it = metres.find({m.pulse, m.noteValue});
        return it == metres.end() ? QString() : it->second;
    }
    int BarTicks() const { return static_cast<int>(BarLengthInQuarters(m.pulse, m.noteValue) * kTicksPerQuarter); }
    int BeatTicks() const { return static_cast<int>(BeatLengthInTicks(m.pulse, m.noteValue)); }
    std::vector<Element> Bar(int b) const {
        std::vector<Element> out;
        for (const Element& e : elements)
            if (e.bar == b) out.push_back(e);
        return out;
    }
    std::vector<Element> Notes() const {
        std::vector<Element> out;
        for (const Element& e : elements)
            if (!e.note.rest) out.push_back(e);
        return out;
    }
};

// Scale degree 1..7 of a stored pitch in C major, or in A minor.
int Degree(int pitch, bool minor) { return ((pitch - (minor ? 5 : 0)) % 7 + 7) % 7 + 1; }

using Rule = std::function<QString(const Tune&)>;

// --- rules of every record ---

QString SectionLines(const Tune& t) {
    static const QSet<QString> known = {"title", "pulse", "noteValue", "nKey", "nNotes", "pitch", "staffNumber",
                                        "nDots", "leftBeam", "rightBeam", "rest", "invisible", "naccidental"};
    int titles = 0, pitches = 0;
    for (int i = 2; i < t.lines.size(); ++i) {  // line 1 is the section's head
        QString key, value;
        ParseKeyValueLine(t.lines[i], key, value);
        if (!known.contains(key)) return "unknown line \"" + t.lines[i] + "\"";
        if (key == "title") {
            ++titles;
            if (!value.contains(", ")) return "the title names no origin: " + value;
        }
        if (key == "pitch") ++pitches;
        if (key == "nKey" && value != "keyC") return "key " + value;
    }
    if (titles != 1) return QString("%1 title lines").arg(titles);
    // The loop above lets a record without any nKey line pass, so presence is tested here. The
    // leading newline pins the match to the start of a line.
    if (!t.lines.join('\n').contains("\nnKey=keyC")) return "no nKey=keyC line";
    if (pitches != t.m.nNotes) return QString("nNotes %1 for %2 elements").arg(t.m.nNotes).arg(pitches);
    return {};
}

QString MetreKnown(const Tune& t) {
    return t.Metre().isEmpty() ? QString("metre kind %1 on value %2").arg(t.m.pulse).arg(t.m.noteValue) : QString();
}

QString ValuesWholeToEighth(const Tune& t) {
    for (const Element& e : t.elements)
        if (e.note.noteValue < Whole || e.note.noteValue > Eighth || e.note.nDots < 0 || e.note.nDots > 1)
            return QString("element %1: value %2 with %3 dots").arg(e.index).arg(e.note.noteValue).arg(e.note.nDots);
    return {};
}

QString FourFullBars(const Tune& t) {
    // Staff 2 carries bar 1 and staff 5 bar 4, and the numbers may repeat or rise but not fall.
    // SetUp restarts the tick count at each change of staff, so an element returning to an earlier
    // staff would get a start that overlaps others there.
    int previous = 2;
    for (const Element& e : t.elements) {
        if (e.note.staffNumber < 2 || e.note.staffNumber > 5 || e.note.staffNumber < previous)
            return QString("element %1 on staff %2").arg(e.index).arg(e.note.staffNumber);
        previous = e.note.staffNumber;
    }
    for (int b = 1; b <= 4; ++b) {
        int sum = 0;
        for (const Element& e : t.Bar(b)) sum += e.ticks;
        if (sum != t.BarTicks()) return QString("bar %1 holds %2 ticks of %3").arg(b).arg(sum).arg(t.BarTicks());
    }
    return {};
}

QString AtMostTenElementsABar(const Tune& t) {
    for (int b = 1; b <= 4; ++b)
        if (t.Bar(b).size() > 10) return QString("bar %1 holds %2 elements").arg(b).arg(t.Bar(b).size());
    return {};
}

// Every eighth is beamed; a group holds the 2..6 eighths of one beat of one
// bar, from a first note (right beam only) to a last (left beam only).
QString EighthsBeamedByBeat(const Tune& t) {
    // Also keeps the divisions by BeatTicks below from dividing by zero.
    if (t.BeatTicks() <= 0) return "no beat to group by";
    const auto& el = t.elements;
    for (size_t i = 0; i < el.size(); ++i) {
        const MelodyNote& n = el[i].note;
        const bool beamed = n.leftBeam > 0 || n.rightBeam > 0;
        const bool eighth = n.noteValue == Eighth && n.nDots == 0 && !n.rest;
        // The two flags must agree: an undotted, sounding eighth needs a beam on some side, and
        // anything else, an eighth rest included, must have none.
        if (beamed != eighth)
            return QString("element %1: %2")
                .arg(el[i].index)
                .arg(eighth ? "eighth without a beam" : "beam on a longer value or a rest");
        if (!eighth) continue;
        // Whole groups are skipped at the end of the loop, so an eighth met here has to open a
        // group; a left beam means its predecessor did not reach out to it.
        if (n.leftBeam > 0) return QString("element %1: a group without its first note").arg(el[i].index);
        size_t last = i;
        // Follows right beams until a member has none. Each step needs a next element with a left
        // beam, so three eighths beamed right, both sides and left give last = i + 2 and a size of
        // 3.
        while (el[last].note.rightBeam > 0) {
            if (last + 1 >= el.size() || el[last + 1].note.leftBeam == 0)
                return QString("element %1: the group is not closed").arg(el[last].index);
            ++last;
            const MelodyNote& member = el[last].note;
            if (member.noteValue != Eighth || member.nDots != 0 || member.rest)
                return QString("element %1: beamed but no eighth").arg(el[last].index);
        }
        const size_t size = last - i + 1;
        if (size < 2 || size > 6) return QString("element %1: a group of %2").arg(el[i].index).arg(size);
        // Integer division turns a start tick into a beat number counted from 0: with a beat of B
        // ticks, starts 0 to B - 1 give 0 and B gives 1. First and last are enough, since starts
        // rise within a bar.
        if (el[last].bar != el[i].bar || el[last].start / t.BeatTicks() != el[i].start / t.BeatTicks())
            return QString("elements %1..%2: a group across a beat or a bar").arg(el[i].index).arg(el[last].index);
        // An eighth right after the group in the same beat belonged in it, so two pairs filling
        // one beat of four eighths are refused.
        if (last + 1 < el.size() && el[last + 1].note.noteValue == Eighth && el[last + 1].bar == el[i].bar &&
            el[last + 1].start / t.BeatTicks() == el[i].start / t.BeatTicks())
            return QString("element %1: eighths of one beat in two groups").arg(el[last + 1].index);
        i = last;
    }
    return {};
}

QString SimpleBarsEndOnAQuarterOrLonger(const Tune& t) {
    if (t.Metre() != "4/4" && t.Metre() != "2/2") return {};
    for (int b = 1; b <= 4; ++b) {
        const auto bar = t.Bar(b);
        if (!bar.empty() && TicksOf(bar.back().note) < TicksOfValue(Quarter))
            return QString("bar %1 ends on an eighth").arg(b);
    }
    return {};
}

// Pitches 0..9 within a seventh: what the answer staff of the transposition
// lessons holds in every clef and direction they ask for.
QString RangeFitsTheAnswerStaff(const Tune& t) {
    // With no notes these start values survive and pass the check below, as 100 and -100 span
    // -200; ModeByNumber reports that record. Pitches 2..8 pass with a span of 6, 2..9 fail with
    // 7.
    int low = 100, high = -100;
    for (const Element& e : t.Notes()) {
        low = std::min(low, e.note.pitch);
        high = std::max(high, e.note.pitch);
    }
    if (low < 0 || high > 9 || high - low > 6) return QString("pitches %1..%2").arg(low).arg(high);
    return {};
}

QString RestsOnlyWhereTheLessonsExpectThem(const Tune& t) {
    const auto& el = t.elements;
    size_t opening = 0;
    int restTicks = 0;
    // Stops at an invisible rest, so only the visible opening is counted and a closing rest stays
    // for the last loop.
    while (opening < el.size() && el[opening].note.rest && !el[opening].note.invisible) {
        restTicks += el[opening].ticks;
        ++opening;
    }
    if (t.OpensWithRest()) {
        // Order matters: restTicks can match only after at least one rest, so opening - 1 is a
        // valid index when the bar is read. Any split of two quarters will do, such as one half
        // rest or two quarter rests.
        if (restTicks != 2 * TicksOfValue(Quarter) || el[opening - 1].bar != 1)
            return QString("opens with %1 ticks of rest, not two quarters").arg(restTicks);
        if (t.Metre() == "2/4") return "opens with a whole bar of rest";
    } else if (opening > 0) {
        return "opens with a rest";
    }
    for (size_t i = opening; i < el.size(); ++i) {
        // Past the opening, only the last element of a half-bar record may be a rest, and there it
        // must be invisible as well; comparing both flags with one expected value refuses a
        // missing closing rest and a stray one alike.
        const bool closingRest = t.ClosesOnHalfBar() && i + 1 == el.size();
        if (el[i].note.rest != closingRest || el[i].note.invisible != closingRest)
            return QString("element %1: rest %2, invisible %3")
                .arg(el[i].index)
                .arg(el[i].note.rest)
                .arg(el[i].note.invisible);
    }
    return {};
}

// 1-28 are diatonic; 29-38 carry a few chromatic signs, and a sign holds for
// the rest of its bar, so a later note of the same pitch there carries one too.
QString Accidentals(const Tune& t) {
    int signs = 0;
    for (const Element& e : t.elements) {
        const int a = e.note.naccidental;
        if (a == 0) continue;
        if (t.n <= 28) return QString("element %1: accidental %2 in a diatonic record").arg(e.index).arg(a);
        if (a != 1 && a != 2 && a != 5) return QString("element %1: accidental %2").arg(e.index).arg(a);
        ++signs;
    }
    if (signs > 3) return QString("%1 accidentals").arg(signs);
    for (int b = 1; b <= 4; ++b) {
        // A fresh set for each bar ends the signs at the bar line: sign 1 on pitch 3 obliges a
        // later pitch 3 in that bar to carry a sign, while the same pitch in the next bar may go
        // bare.
        QSet<int> altered;
        for (const Element& e : t.Bar(b)) {
            if (e.note.rest) continue;
            if (e.note.naccidental == 0 && altered.contains(e.note.pitch))
                return QString("element %1: no sign after an altered note of its pitch").arg(e.index);
            if (e.note.naccidental != 0) altered.insert(e.note.pitch);
        }
    }
    return {};
}

// Minor records raise stored pitch 4 as their leading note, and show it:
// without it a minor tune reads in its relative major. It never stands
// beside F, an augmented second away.
QString LeadingNote(const Tune& t) {
    const auto notes = t.Notes();
    bool shown = false;
    for (size_t i = 0; i < notes.size(); ++i) {
        // RangeFitsTheAnswerStaff bounds pitches to 0..9, so 4 is the only place this letter can
        // take and no octave needs checking; Degree(4, true) is ((4 - 5) % 7 + 7) % 7 + 1 = 7.
        if (notes[i].note.pitch != 4) continue;
        shown = true;
        const bool besideF = (i > 0 && notes[i - 1].note.pitch == 3) ||
                             (i + 1 < notes.size() && notes[i + 1].note.pitch == 3);
        if (t.Minor() && besideF) return QString("element %1: the leading note beside F").arg(notes[i].index);
    }
    if (t.Minor() && !shown) return "no leading note";
    return {};
}

// 13-24 are minor and the others major: the tonic of the record's own mode
// sounds, the tune opens on its tonic triad and closes on its tonic or its
// dominant triad.
QString ModeByNumber(const Tune& t) {
    const auto notes = t.Notes();
    if (notes.empty()) return "no notes";
    const QSet<int> tonic = {1, 3, 5}, closing = {1, 2, 3, 5, 7};
    bool tonicHeard = false;
    // Degree folds octaves together, so the tonic in any of them will do. In a minor record pitch
    // 5 gives 1, and pitch 0 gives ((0 - 5) % 7 + 7) % 7 + 1 = 3; the added 7 is needed because %
    // keeps the sign of a negative number.
    for (const Element& e : notes) tonicHeard = tonicHeard || Degree(e.note.pitch, t.Minor()) == 1;
    const int first = Degree(notes.front().note.pitch, t.Minor()), last = Degree(notes.back().note.pitch, t.Minor());
    if (!tonicHeard || !tonic.contains(first) || !closing.contains(last))
        return QString("degrees %1 to %2 do not read as %3").arg(first).arg(last).arg(t.Minor() ? "minor" : "major");
    return {};
}

// --- rules of the phrase-cadence records 1-24 ---

QString BarThreeClosesOnAChordNote(const Tune& t) {
    if (!t.PhraseLesson()) return {};
    const auto bar = t.Bar(3);
    if (bar.empty() || bar.back().note.rest || TicksOf(bar.back().note) < TicksOfValue(Quarter))
        return "bar 3 does not end on a quarter or longer";
    for (const Element& e : bar)
        if (e.note.noteValue == Half && e.note.nDots == 0 && e.start == TicksOfValue(Quarter))
            return QString("element %1: a half note from the second quarter").arg(e.index);
    return {};
}

QString BarFourHoldsTheFinalChord(const Tune& t) {
    if (!t.PhraseLesson()) return {};
    const auto bar = t.Bar(4);
    if (!t.ClosesOnHalfBar()) {
        if (bar.size() != 1 || bar[0].note.rest) return "bar 4 is not one note";
        return {};
    }
    static const QSet<QString> halvable = {"2/4", "4/4", "2/2", "6/8"};
    if (!halvable.contains(t.Metre())) return "half a bar of " + t.Metre() + " is no single value";
    // Doubling the note avoids rounding from halving the bar. A half note in 4/4 or a dotted
    // quarter in 6/8 passes; the rest's own length is left to FourFullBars.
    if (bar.size() != 2 || bar[0].note.rest || bar[0].ticks * 2 != t.BarTicks() || !bar[1].note.invisible)
        return "bar 4 is not a note of half the bar and an invisible rest";
    return {};
}

// The soprano moves from bar 3's last note to bar 4's note that the voice
// leading of each cadence accepts: (degree, degree, steps up).
struct SopranoMove {
    const char* cadence;
    // Degrees run 1..7 and steps are signed stored-pitch steps, so 7 to 1 upward (+1) is kept
    // apart from the same degrees a seventh downward (-6).
    int from, to, steps;
};
constexpr SopranoMove kSopranoMoves[] = {
    {"perfect", 5, 5, 0},   {"perfect", 7, 1, 1},   {"perfect", 2, 3, 1},   {"plagal", 1, 1, 0},
    {"plagal", 4, 3, -1},   {"plagal", 6, 5, -1},   {"imperfect", 5, 5, 0}, {"imperfect", 1, 7, -1},
    {"imperfect", 3, 2, -1}, {"imperfect", 4, 2, -2}, {"imperfect", 6, 5, -1},
};

QSet<QString> CadencesFitting(const Tune& t) {
    QSet<QString> out;
    const auto three = t.Bar(3), four = t.Bar(4);
    if (three.empty() || four.empty()) return out;
    // The front of bar 4 is the closing note also when an invisible rest follows. In minor, pitch
    // 4 to 5 reads as degree 7 to 1 with one step up and yields "perfect".
    const int a = three.back().note.pitch, b = four.front().note.pitch;
    for (const SopranoMove& move : kSopranoMoves)
        if (Degree(a, t.Minor()) == move.from && Degree(b, t.Minor()) == move.to && b - a == move.steps)
            out.insert(move.cadence);
    return out;
}

QString SopranoEndsInACadence(const Tune& t) {
    if (!t.PhraseLesson() || !CadencesFitting(t).isEmpty()) return {};
    const int a = t.Bar(3).back().note.pitch, b = t.Bar(4).front().note.pitch;
    return QString("degree %1 to %2 fits no cadence").arg(Degree(a, t.Minor())).arg(Degree(b, t.Minor()));
}

// A rule answers an empty string when kept and the reason when broken; the name beside it goes
// into the failure text. A new rule runs only once it is listed here.
const std::vector<std::pair<const char*, Rule>>& Rules() {
    static const std::vector<std::pair<const char*, Rule>> rules = {
        {"section lines", SectionLines},
        {"metre", MetreKnown},
        {"values", ValuesWholeToEighth},
        {"four full bars", FourFullBars},
        {"elements per bar", AtMostTenElementsABar},
        {"beams", EighthsBeamedByBeat},
        {"bar ends", SimpleBarsEndOnAQuarterOrLonger},
        {"range", RangeFitsTheAnswerStaff},
        {"rests", RestsOnlyWhereTheLessonsExpectThem},
        {"accidentals", Accidentals},
        {"leading note", LeadingNote},
        {"mode", ModeByNumber},
        {"bar 3", BarThreeClosesOnAChordNote},
        {"bar 4", BarFourHoldsTheFinalChord},
        {"cadence", SopranoEndsInACadence},
    };
    return rules;
}

// The decoded file and its records, each loaded through LoadMelody.
struct StoredMelodies : testing::Test {
    QString text;
    std::vector<Tune> tunes;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test judges an empty
        // list.
        ASSERT_TRUE(ReadEncodedFile(kMelodiesFile, text));
        // The final break is cut from a copy, because splitting would otherwise add an empty last
        // line to the last record; text keeps it for the test of the file's ending.
        QString body = text;
        if (body.endsWith(sCrLf)) body.chop(2);
        const QStringList lines = body.split(sCrLf);
        static const QRegularExpression header("^Melody\\((\\d+)\\)$");
        for (const QString& line : lines) {
            const auto match = header.match(line);
            if (match.hasMatch()) {
                tunes.push_back(Tune{});
                tunes.back().n = match.captured(1).toInt();
                tunes.back().lines << QString();  // lines 1..n, as the reader numbers them
            }
            // The head itself is stored too, which puts it at index 1; lines before the first head
            // are dropped.
            if (!tunes.empty()) tunes.back().lines << line;
        }
        for (Tune& t : tunes) {
            if (t.n < 1 || t.n >= static_cast<int>(g.Melodies.size()) || !LoadMelody(t.n)) continue;
            t.m = g.Melodies[static_cast<size_t>(t.n)];
            int bar = 0, start = 0;
            for (int i = 1; i <= t.m.nNotes; ++i) {
                const MelodyNote& note = t.m.notes[static_cast<size_t>(i)];
                // bar starts at 0 and valid staffs give 1..4, so the first element resets too.
                // Three quarters of T ticks on staff 2 start at 0, T and 2T, and the next note on
                // staff 3 at 0 again.
                if (note.staffNumber - 1 != bar) start = 0;
                bar = note.staffNumber - 1;
                t.elements.push_back({i, note, bar, start, TicksOf(note)});
                start += TicksOf(note);
            }
        }
    }
};

}  // namespace

TEST_F(StoredMelodies, RecordsOneToThirtyEightStandInOrderWithoutBlankLines) {
    std::vector<int> numbers;
    for (const Tune& t : tunes) numbers.push_back(t.n);
    std::vector<int> expected(kRecords);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
    ASSERT_TRUE(text.endsWith(sCrLf));
    for (const QString& line : text.left(text.size() - 2).split(sCrLf)) EXPECT_FALSE(line.trimmed().isEmpty());
}

TEST_F(StoredMelodies, EveryRecordLoadsAndKeepsEveryRule) {
    ASSERT_EQ(tunes.size(), static_cast<size_t>(kRecords));
    for (const Tune& t : tunes) {
        if (t.m.pulse == 0) {
            ADD_FAILURE() << "Melody(" << t.n << ") was refused";
            continue;
        }
        for (const auto& [name, rule] : Rules()) {
            const QString why = rule(t);
            EXPECT_TRUE(why.isEmpty()) << "Melody(" << t.n << ") " << name << ": " << why.toStdString();
        }
    }
    EXPECT_TRUE(tqtest::Fakes().modal.messages.empty());
}

TEST_F(StoredMelodies, EachCadenceFitsTwoMajorAndTwoMinorPhrases) {
    std::map<QString, std::pair<int, int>> fits;  // cadence -> (major, minor) records
    for (const Tune& t : tunes) {
        if (!t.PhraseLesson()) continue;
        // The parentheses select which counter of the pair to raise; a phrase that fits two
        // cadences, as 5 to 5 does with perfect and imperfect, counts for both.
        for (const QString& cadence : CadencesFitting(t)) (t.Minor() ? fits[cadence].second : fits[cadence].first)++;
    }
    for (const char* cadence : {"perfect", "plagal", "imperfect"}) {
        EXPECT_GE(fits[cadence].first, 2) << cadence << " in major";
        EXPECT_GE(fits[cadence].second, 2) << cadence << " in minor";
    }
}

}  // namespace melodies_test

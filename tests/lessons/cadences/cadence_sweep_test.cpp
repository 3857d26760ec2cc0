// A sweep of the cadence lessons over every key, mode, time and kind of
// cadence their generators draw. Lessons 67 and 69: the drawn chords must be
// the cadence music theory gives for some key of their signature, and that
// cadence named with the tiles and a key name scores 100% with nothing red;
// the same exercise with one answer wrong marks that cadence only. Lessons
// 68, 70 and 71: the cadence written with the palettes and presses on the
// grand staff (signatures, time, chords in four parts, voices moving by the
// nearest way) scores 100% with nothing red; one note a semitone off marks
// that chord only. The right answers are worked out here from letters,
// semitones, signatures and bar lengths written out below, never from the
// program's own theory.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/frm_time.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "lessons/key_name_presses.h"
#include "support/sweep_tally.h"
#include "support/theory_reference.h"
#include "theory/glossary.h"

namespace cadence_sweep_test {

using namespace tq;

namespace {

// ---- Theory, written out (with the tests' own reference) -------------------

using tqref::Mod;
using tqref::SignatureAlter;

using tqref::Tone;
using tqref::TriadOn;

// The cadences: the degrees of the two chords, and how a textbook voices
// them in four parts. The upper voices stand as steps over the tonic on the
// treble staff: the tonic chord in close position (1 3 5), IV as 1 4 6 and
// V as 7 2 5 below and about it, so that every moving voice goes to the
// nearest note and the common tone is held. The bass, as steps over the
// tonic on the bass staff: V-I falls a fifth, IV-I a fourth, I-V a fourth,
// IV-V rises a step.
struct Kind {
    const char* name;
    int first, second;
    int firstBass, secondBass;
    const char* kindTile;
    const char* pairTile;
};
constexpr std::array<Kind, 4> kKinds = {{
    {"perfect", 5, 1, 4, 0, "Perfect", "VtoI"},
    {"plagal", 4, 1, 3, 0, "Plagal", "IVtoI"},
    {"imperfect I-V", 1, 5, 0, -3, "Imperfect", "ItoV"},
    {"imperfect IV-V", 4, 5, -4, -3, "Imperfect", "IVtoV"},
}};
std::array<int, 3> UpperSteps(int degree) {
    switch (degree) {
        case 5: return {-1, 1, 4};
        case 4: return {0, 3, 5};
        default: return {0, 2, 4};
    }
}

// Treble: E4 on the bottom line; bass: G2.
int BottomStep(tqref::Clef c) { return tqref::Steps(tqref::BottomLine(c)); }

// Where the treble and bass clefs write the signs of a signature, in order,
// as letter + 7 x octave: the sharps F C G D A E B at F5 C5 G5 D5 A4 E5 B4
// and the flats B E A D G C F at B4 E5 A4 D5 G4 C5 F4; the bass clef two
// octaves lower.
std::vector<int> SignSteps(tqref::Clef c, int key) {
    static constexpr std::array<std::array<int, 2>, 7> kSharps = {
        {{3, 5}, {0, 5}, {4, 5}, {1, 5}, {5, 4}, {2, 5}, {6, 4}}};
    static constexpr std::array<std::array<int, 2>, 7> kFlats = {
        {{6, 4}, {2, 5}, {5, 4}, {1, 5}, {4, 4}, {0, 5}, {3, 4}}};
    std::vector<int> steps;
    for (int r = 0; r < std::abs(key); ++r) {
        const auto& place = (key > 0 ? kSharps : kFlats)[static_cast<size_t>(r)];
        const int treble = place[0] + 7 * place[1];
        steps.push_back((c == tqref::Clef::Bass ? treble - 14 : treble) - BottomStep(c));
    }
    return steps;
}

// The sign to write on a tone over the signature of `key`: none where the
// signature gives it, else its own sign, a natural where it is unaltered.
int AccidentalToWrite(const Tone& t, int key) {
    if (SignatureAlter(key, t.letter) == t.alter) return accNone;
    switch (t.alter) {
        case -2: return accDoubleFlat;
        case -1: return accFlat;
        case 1: return accSharp;
        case 2: return accDoubleSharp;
        default: return accNatural;
    }
}
int AlterOfSign(int sign) {
    switch (sign) {
        case accSharp: return 1;
        case accFlat: return -1;
        case accDoubleSharp: return 2;
        case accDoubleFlat: return -2;
        default: return 0;
    }
}

// The times asked: figures, and the time palette's beat and value buttons
// (beat 0 two beats, 1 three; value 0 half, 1 quarter).
struct Time {
    const char* text;
    int upper, lower;
    int beatButton, valueButton;
};
constexpr std::array<Time, 3> kTimes = {{{"2/2", 2, 2, 0, 0}, {"2/4", 2, 4, 0, 1}, {"3/4", 3, 4, 1, 1}}};

// The notes' values: a bar of the time as chords. The second bar is one
// chord that fills it; the first ends with a chord a beat long after rests
// where the bar holds more than two beats, else one chord filling it too.
struct Bars {
    const char* rest;  // nullptr: none
    const char* first;
    const char* second;
    bool dottedSecond;
};
Bars BarsOf(const Time& t) {
    const int bar = tqref::BarLength(t.upper, t.lower);
    if (bar == tqref::Value(1)) return {nullptr, "Whole", "Whole", false};
    if (bar == tqref::Value(2)) return {nullptr, "Half", "Half", false};
    // Three quarters: a half rest and a quarter chord, then a dotted half.
    EXPECT_EQ(bar, tqref::Value(2, 1));
    return {"Half", "Quarter", "Half", true};
}

// ---- Coverage --------------------------------------------------------------

using Seen = std::set<std::string>;
std::string Mark(const char* what, int value) { return std::string(what) + "=" + std::to_string(value); }
bool Covers(const Seen& seen, const Seen& wanted) {
    return std::includes(seen.begin(), seen.end(), wanted.begin(), wanted.end());
}
void ExpectAllMet(const Seen& seen, const Seen& wanted) {
    for (const std::string& w : wanted) EXPECT_TRUE(seen.count(w)) << "never drawn: " << w;
}
// Further seeds to play whatever they draw when TONQUILL_SMOKE_SEEDS asks.
int SmokeSeeds() {
    const QByteArray asked = qgetenv("TONQUILL_SMOKE_SEEDS");
    return asked.isEmpty() ? 0 : std::clamp(asked.toInt(), 1, 1000);
}
bool Red(const Control& c) { return c.ForeColor.v() != 0; }

// ---- The fixture -----------------------------------------------------------

struct CadenceSweepTest : tqtest::KeyNamePresses<tqtest::TriadLessonTest> {
    // Lays out the exercise of `seed` at `counter`, as Go does.
    void LayOut(int counter, unsigned seed) {
        PrepareGenerator(g.nLesson, counter, seed);
        CurrentLesson().generate(frm);
    }
    // The exercise's grade: a first Stop shows it on the score bar.
    QString Graded() {
        PressStop();
        return Score();
    }

    // A note's staff step from where its head stands.
    int StepOf(int note, const Staff& staff) {
        const Note& n = frm.NoteSymbol(note);
        const double head = n.Top + 720 + kTwipsPerPixel * n.NoteTop;
        const double steps = (tqtest::StepY(staff, 0) - head) / (7.5 * staff.LineSpace);
        EXPECT_NEAR(steps, std::round(steps), 0.25) << "note " << note << " off the steps";
        return static_cast<int>(std::lround(steps));
    }
    std::vector<int> NotesOn(int staff) const {
        std::vector<int> r;
        for (int i : InUseNotes())
            if (!frm.NoteSymbol(i).rest && frm.NoteSymbol(i).Tag.v() == QString::number(staff)) r.push_back(i);
        return r;
    }
    // The sounding tone of a note under the signature `key`, its clef the
    // treble on the upper row and the bass on the lower.
    Tone ToneOf(int note, int staff, int key) {
        const tqref::Clef clef = staff <= 7 ? tqref::Clef::Treble : tqref::Clef::Bass;
        const tqref::Pitch p = tqref::PitchAtStep(clef, StepOf(note, frm.StaffLines(staff)));
        const int sign = frm.NoteSymbol(note).AccidentalName;
        return {p.letter, sign == accNone ? SignatureAlter(key, p.letter) : AlterOfSign(sign)};
    }


    // Writes a signature's signs on staff s with the Sharp or Flat tool;
    // with `lastLow`, its last sign a step low.
    void PressSignature(int s, tqref::Clef c, int key, bool lastLow = false) {
        if (key == 0) return;
        ClickPaletteButton(PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
        std::vector<int> steps = SignSteps(c, key);
        if (lastLow) --steps.back();
        for (int step : steps) Click(frm.StaffLines(s), 300, 1050 - 75 * step);
    }
    // The time's figures from the time palette, then pressed on each staff.
    void PressTime(const Time& t, const std::vector<int>& staves) {
        frmTime& palette = TimePalette(frm);
        ASSERT_TRUE(palette.isVisible()) << "the time palette is not shown";
        palette.cmdBeat_Click(t.beatButton);
        palette.cmdValue_Click(t.valueButton);
        palette.Metre1_MouseDown();
        palette.Metre1_MouseUp();
        for (int s : staves) {
            const size_t before = tqtest::LoadedInUse(frm.tmMeter, kMetreColumn).size();
            Click(frm.StaffLines(s), 1000, 750);
            EXPECT_EQ(tqtest::LoadedInUse(frm.tmMeter, kMetreColumn).size(), before + 1)
                << "no time signature on staff " << s;
        }
    }
    // The value chosen to press a chord's next notes with: each value the
    // cadence lessons offer in turn, chord by chord. A note pressed into a
    // chord takes the chord's value and dot whatever is chosen, so the
    // answer stands as written with the chord's own value.
    const char* NextAddedValue() {
        static const char* const kOffered[] = {"Quarter", "Whole", "Half"};
        return kOffered[addedValues_++ % std::size(kOffered)];
    }
    size_t addedValues_ = 0;

    // A note pressed on staff s at `step` with the note tool `value`, then
    // its sign. Returns the note.
    int PressNote(int s, int step, const char* value, int sign) {
        ClickPaletteButton(PaletteId::Notes, value);
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(s), 1600, 1050 - 75 * step);
        const int note = NoteAddedSince(before);
        EXPECT_NE(note, 0) << "no note at step " << step << " of staff " << s;
        if (note != 0 && sign != accNone) WriteAccidental(note, sign);
        return note;
    }
};

// ---- Lessons 67 and 69: naming the drawn cadences ---------------------------

// A cadence as drawn: the key and mode and kind whose textbook chords its
// notes are (root-position, every member present, the root doubled);
// kind -1 when no cadence of its signature fits.
struct DrawnCadence {
    int key = 0;
    bool minor = false;
    int kind = -1;
    std::vector<int> notes;
};

struct CadenceIdentifySweepTest : CadenceSweepTest {
    // Whether the chord on upper staff s (and the staff under it) is the
    // root-position triad t, read under the signature `key`.
    bool ChordIs(int s, int key, const std::array<Tone, 3>& t) {
        const std::vector<int> upper = NotesOn(s), lower = NotesOn(s + 7);
        if (upper.size() != 3 || lower.size() != 1) return false;
        if (!(ToneOf(lower[0], s + 7, key) == t[0])) return false;
        std::set<Tone> members;
        for (int i : upper) {
            const Tone tone = ToneOf(i, s, key);
            if (std::find(t.begin(), t.end(), tone) == t.end()) return false;
            members.insert(tone);
        }
        members.insert(t[0]);
        return members.size() == 3;
    }
    DrawnCadence Drawn(int c, int kinds) {
        DrawnCadence d;
        d.key = frm.KeySign(c).KeyNewMajor;
        EXPECT_EQ(frm.KeySign(c + 3).KeyNewMajor.v(), d.key);
        const int s = 2 * c;
        for (int staff : {s, s + 1, s + 7, s + 8})
            for (int i : NotesOn(staff)) d.notes.push_back(i);
        for (bool minor : {false, true})
            for (int k = 0; k < kinds; ++k) {
                const Kind& kind = kKinds[static_cast<size_t>(k)];
                if (ChordIs(s, d.key, TriadOn(d.key, minor, kind.first)) &&
                    ChordIs(s + 1, d.key, TriadOn(d.key, minor, kind.second))) {
                    EXPECT_EQ(d.kind, -1) << "cadence " << c << " reads as two cadences";
                    d.kind = k;
                    d.minor = minor;
                }
            }
        return d;
    }
    // The three drawn cadences' time: its figures as the Time table.
    int TimeOf(int c) {
        const Metre& m = frm.tmMeter(c);
        for (int t = 0; t < 3; ++t) {
            const Time& time = kTimes[static_cast<size_t>(t)];
            // The metre's codes: Pulses 1 two beats, 2 three; noteValue 1
            // half, 2 quarter.
            if (m.Pulses == (time.upper == 3 ? 2 : 1) && m.noteValue == (time.lower == 2 ? 1 : 2)) return t;
        }
        ADD_FAILURE() << "cadence " << c << " in a time no lesson asks";
        return -1;
    }

    // Plays every exercise until all of `wanted` is drawn; returns the count
    // of cadences graded and of those that failed.
    void Sweep(int lesson, int kinds, int& cases, int& failed) {
        const bool pairs = lesson == 69;
        // Every kind in every key and mode, and every kind in every time.
        Seen wanted;
        for (int key = -4; key <= 4; ++key)
            for (int minor = 0; minor < 2; ++minor)
                for (int k = 0; k < kinds; ++k) wanted.insert(Mark("cadence", 100 * key + 10 * minor + k));
        for (int k = 0; k < kinds; ++k)
            for (int t = 0; t < 3; ++t) wanted.insert(Mark("time", 10 * t + k));
        // A name with a sign its plain tonic lacks, in each mode.
        for (int minor = 0; minor < 2; ++minor) wanted.insert(Mark("lacked sign", minor));
        const auto lacksNoSign = [](const DrawnCadence& cad) {
            return cad.key == 0 || tqref::KeyOf(cad.key, cad.minor).alter != 0;
        };
        Seen seen;
        Open(lesson, Mode::Practice);
        const int smoke = SmokeSeeds();
        int exercise = 0;
        for (unsigned seed = 1; seed <= 2000 && (!Covers(seen, wanted) || static_cast<int>(seed) <= smoke); ++seed) {
            LayOut(2, seed);
            std::array<DrawnCadence, 3> drawn;
            Seen d;
            for (int c = 1; c <= 3; ++c) {
                DrawnCadence& cad = drawn[static_cast<size_t>(c - 1)];
                cad = Drawn(c, kinds);
                d.insert(Mark("cadence", 100 * cad.key + 10 * cad.minor + cad.kind));
                d.insert(Mark("time", 10 * TimeOf(c) + cad.kind));
                if (!lacksNoSign(cad)) d.insert(Mark("lacked sign", cad.minor));
            }
            if (Covers(seen, d) && static_cast<int>(seed) > smoke) continue;
            Seen lackedToPlay;
            for (const std::string& m : d)
                if (m.rfind("lacked sign", 0) == 0 && !seen.count(m)) lackedToPlay.insert(m);
            seen.insert(d.begin(), d.end());
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " seed " << seed);
            for (int c = 1; c <= 3; ++c) {
                const DrawnCadence& cad = drawn[static_cast<size_t>(c - 1)];
                EXPECT_GE(cad.kind, 0) << "cadence " << c << " in signature " << cad.key
                                       << " is no textbook cadence of its lesson";
            }
            if (HasFailure()) return;

            // Right: every cadence named as theory names it.
            // With `wrong`, that cadence is named by the other kind of its
            // lesson (perfect for plagal and back, the other imperfect pair),
            // or, with `otherMode`, by the other key of its signature; with
            // `lacking`, that cadence's key name carries a sign its plain
            // tonic lacks.
            const auto answer = [&](int wrong, bool otherMode, int lacking = 0) {
                std::vector<int> names;
                for (int c = 1; c <= 3; ++c) {
                    const DrawnCadence& cad = drawn[static_cast<size_t>(c - 1)];
                    const int kind = c == wrong && !otherMode ? (cad.kind ^ 1) : cad.kind;
                    ClickPaletteButton(PaletteId::Cadence, kKinds[static_cast<size_t>(kind)].kindTile);
                    if (pairs) ClickPaletteButton(PaletteId::Cadence, kKinds[static_cast<size_t>(kind)].pairTile);
                }
                for (int c = 1; c <= 3; ++c) {
                    const DrawnCadence& cad = drawn[static_cast<size_t>(c - 1)];
                    names.push_back(PressKeyName(cad.key, c == wrong && otherMode ? !cad.minor : cad.minor, c == lacking));
                }
                return names;
            };
            const std::vector<int> names = answer(0, false);
            ++cases;
            const QString right = Graded();
            bool ok = right == "100%";
            EXPECT_EQ(right, "100%");
            for (int i : InUseNotes()) ok = ok && !Red(frm.NoteSymbol(i));
            for (int i : names) ok = ok && !Red(frm.ChordSymbol(i));
            EXPECT_TRUE(ok) << "something red in a right answer";
            failed += !ok;

            // The near miss: one cadence named by the wrong kind or key.
            const int wrong = exercise % 3 + 1;
            const bool otherMode = exercise++ / 3 % 2 == 1;
            SCOPED_TRACE(testing::Message() << "near miss " << (otherMode ? "mode" : "kind") << " at cadence " << wrong);
            LayOut(2, seed);
            const std::vector<int> missNames = answer(wrong, otherMode);
            ++cases;
            const QString miss = Graded();
            bool missOk = miss == "66%";
            EXPECT_EQ(miss, "66%");
            for (int c = 1; c <= 3; ++c) {
                const MusicKey& name = frm.ChordSymbol(missNames[static_cast<size_t>(c - 1)]);
                if (c == wrong) {
                    ExpectMarked(name, QStringLiteral("Invalid Cadence."));
                    missOk = missOk && Red(name);
                } else {
                    ExpectUnmarked(name);
                    missOk = missOk && !Red(name);
                    for (int i : drawn[static_cast<size_t>(c - 1)].notes) {
                        ExpectUnmarked(frm.NoteSymbol(i));
                        missOk = missOk && !Red(frm.NoteSymbol(i));
                    }
                }
            }
            // The wrong name, and the given chords it does not name, alone
            // are red; the cadence's third is lost.
            std::vector<const Control*> cadence{&frm.ChordSymbol(missNames[static_cast<size_t>(wrong - 1)])};
            for (int i : drawn[static_cast<size_t>(wrong - 1)].notes) cadence.push_back(&frm.NoteSymbol(i));
            const int before = tqtest::SweepTally::FailedChecks();
            ExpectSpoiltAlone(cadence, 2 * 33.33334);
            missOk = missOk && tqtest::SweepTally::FailedChecks() == before;
            failed += !missOk;

            // "E♯ major" for a cadence in E major: the chords hold, the name
            // names no key; it alone is red.
            for (int c = 1; c <= 3; ++c) {
                const DrawnCadence& cad = drawn[static_cast<size_t>(c - 1)];
                if (lacksNoSign(cad) || !lackedToPlay.erase(Mark("lacked sign", cad.minor))) continue;
                SCOPED_TRACE(testing::Message() << "a sign the tonic lacks at cadence " << c);
                LayOut(2, seed);
                const std::vector<int> withSign = answer(0, false, c);
                ++cases;
                const MusicKey& name = frm.ChordSymbol(withSign[static_cast<size_t>(c - 1)]);
                EXPECT_EQ(Graded(), "66%");
                ExpectMarked(name, QStringLiteral("Incorrect Key."));
                const int checks = tqtest::SweepTally::FailedChecks();
                ExpectSpoiltAlone({&name}, 2 * 33.33334);
                failed += !Red(name) || tqtest::SweepTally::FailedChecks() != checks;
            }
        }
        ExpectAllMet(seen, wanted);
    }
};

TEST_F(CadenceIdentifySweepTest, Lesson67NamesEveryKeyModeTimeAndKind) {
    int cases = 0, failed = 0;
    Sweep(67, 2, cases, failed);
    std::printf("%s: %d cases, %d failed\n", testing::UnitTest::GetInstance()->current_test_info()->name(), cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

TEST_F(CadenceIdentifySweepTest, Lesson69NamesEveryKeyModeTimeKindAndNumerals) {
    int cases = 0, failed = 0;
    Sweep(69, 4, cases, failed);
    std::printf("%s: %d cases, %d failed\n", testing::UnitTest::GetInstance()->current_test_info()->name(), cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}


// ---- Lessons 68, 70 and 71: writing cadences --------------------------------

// What each exercise counter asks: counters 2 and 3 2/2, 4 and 5 2/4, 6 and
// 7 3/4; lessons 68 and 70 the first of their two kinds at even counters.
const Time& TimeAt(int counter) { return kTimes[static_cast<size_t>((counter - 2) / 2)]; }

// The near misses, one wrong thing in one cadence: its first chord's third
// a semitone off, its second chord's bass a semitone off, the last sign of
// its upper signature a step low, or another time on both staves.
enum class Fault { None, Third, Bass, Sign, Time };
constexpr std::array<Fault, 4> kFaults = {Fault::Third, Fault::Bass, Fault::Sign, Fault::Time};
const char* NameOf(Fault f) {
    static const char* const kNames[] = {"none", "third", "bass", "sign", "time"};
    return kNames[static_cast<int>(f)];
}

struct CadenceWriteSweepTest : CadenceSweepTest {
    struct Written {
        std::vector<int> first, second;
        int faulty = 0;  // the note written a semitone off, 0 none
    };

    // A tone a semitone off: toward natural where it is altered, else up.
    static Tone Off(Tone t) {
        t.alter += t.alter >= 1 ? -1 : 1;
        return t;
    }

    // One chord of `degree` on upper staff s and the staff under it: the
    // upper voices at their steps over the tonic's step `ts`, the bass at
    // `bassStep`; `third` or `bass` writes that note a semitone off.
    // Returns the notes, bass last.
    std::vector<int> WriteChordOf(int s, int key, bool minor, int degree, int ts, int bassStep, const char* value,
                                  Fault fault, int& faulty) {
        const std::array<Tone, 3> triad = TriadOn(key, minor, degree);
        std::vector<tqtest::ChordNote> upper;
        int third = -1;
        for (int step : UpperSteps(degree)) {
            const int at = ts + step;
            const int letter = tqref::PitchAtStep(tqref::Clef::Treble, at).letter;
            Tone tone = *std::find_if(triad.begin(), triad.end(), [&](const Tone& t) { return t.letter == letter; });
            if (fault == Fault::Third && tone == triad[1]) {
                tone = Off(tone);
                third = static_cast<int>(upper.size());
            }
            upper.push_back({letter + 1, at, AccidentalToWrite(tone, key)});
        }
        std::vector<int> notes = WriteChord(s, upper, value, NextAddedValue());
        if (third >= 0 && static_cast<int>(notes.size()) > third) faulty = notes[static_cast<size_t>(third)];
        const tqref::Pitch bass = tqref::PitchAtStep(tqref::Clef::Bass, bassStep);
        EXPECT_EQ(bass.letter, triad[0].letter);
        const Tone root = fault == Fault::Bass ? Off(triad[0]) : triad[0];
        notes.push_back(PressNote(s + 7, bassStep, value, AccidentalToWrite(root, key)));
        if (fault == Fault::Bass) faulty = notes.back();
        return notes;
    }

    // Cadence c of `kind` in the key of signature `key` and mode, in time t,
    // as a student writes it: both signatures, the time on both staves, the
    // rests that lead to the first chord, the two chords.
    Written WriteCadence(int c, int key, bool minor, const Kind& kind, const Time& t, Fault fault) {
        Written w;
        const int s = 2 * c;
        PressSignature(s, tqref::Clef::Treble, key, fault == Fault::Sign);
        PressSignature(s + 7, tqref::Clef::Bass, key);
        const Time& written = fault == Fault::Time ? kTimes[static_cast<size_t>((&t - kTimes.data() + 1) % 3)] : t;
        PressTime(written, {s, s + 7});
        const Bars bars = BarsOf(t);
        if (bars.rest) {
            ClickPaletteButton(PaletteId::Rests, bars.rest);
            for (int staff : {s, s + 7}) Click(frm.StaffLines(staff), 1600, 750);
        }
        const int tonic = tqref::ChordDegree(key, minor, 1).letter;
        const int ts = Mod(tonic - BottomStep(tqref::Clef::Treble), 7);
        const int bs = Mod(tonic - BottomStep(tqref::Clef::Bass), 7);
        w.first = WriteChordOf(s, key, minor, kind.first, ts, bs + kind.firstBass, bars.first,
                               fault == Fault::Third ? fault : Fault::None, w.faulty);
        w.second = WriteChordOf(s + 1, key, minor, kind.second, ts, bs + kind.secondBass, bars.second,
                                fault == Fault::Bass ? fault : Fault::None, w.faulty);
        if (bars.dottedSecond) {
            ClickPaletteButton(PaletteId::Notes, "Dot");
            for (int i : w.second) Click(frm.NoteSymbol(i), 15.0 * frm.NoteSymbol(i).NoteLeft + 95, 1020);
        }
        return w;
    }

    // Everything the student wrote or was given that can turn red, each with
    // the cadence it belongs to (by the staff it stands on; a key element by
    // its cadence, lesson 71's one key by all).
    std::vector<std::pair<const Control*, int>> Markable(int keys) {
        std::vector<std::pair<const Control*, int>> r;
        const auto cadenceOf = [](const QString& tag) {
            const int staff = tag.toInt();
            const int upper = staff > 7 ? staff - 7 : staff;
            return upper >= 2 ? upper / 2 : 0;
        };
        for (int i : InUseNotes()) r.emplace_back(&frm.NoteSymbol(i), cadenceOf(frm.NoteSymbol(i).Tag.v()));
        for (int k = 1; k <= keys; ++k) r.emplace_back(&frm.ChordSymbol(k), keys == 1 ? -1 : k);
        for (int i : tqtest::LoadedInUse(frm.tmMeter, kMetreColumn))
            r.emplace_back(&frm.tmMeter(i), cadenceOf(frm.tmMeter(i).Tag.v()));
        for (int i : tqtest::LoadedInUse(frm.KeySign, kKeySignColumn))
            r.emplace_back(&frm.KeySign(i), cadenceOf(frm.KeySign(i).Tag.v()));
        return r;
    }

    // Plays exercises at every counter until every key and mode is met at
    // every time and kind the lesson asks (in lesson 71 both imperfect
    // forms at every time).
    void Sweep(int lesson, int widest, int& cases, int& failed) {
        const int keys = lesson == 71 ? 1 : 3;
        Seen wanted;
        for (int key = -widest; key <= widest; ++key)
            for (int minor = 0; minor < 2; ++minor)
                for (int counter = 2; counter <= 7; ++counter)
                    wanted.insert(lesson == 71 ? Mark("time", 100 * key + 10 * minor + (counter - 2) / 2)
                                               : Mark("asked", 100 * key + 10 * minor + counter));
        for (int counter = 2; counter <= 7; ++counter)
            for (int form = 2; form <= 3 && lesson == 71; ++form) wanted.insert(Mark("imperfect", 10 * counter + form));
        for (Fault f : kFaults) wanted.insert(std::string("fault=") + NameOf(f));
        Seen seen;
        OpenAt(lesson, 2, Mode::Practice);
        const int smoke = SmokeSeeds();
        int exercise = 0;
        for (unsigned seed = 1; seed <= 3000 && (!Covers(seen, wanted) || static_cast<int>(seed) <= smoke); ++seed) {
            const int counter = 2 + static_cast<int>(seed % 6);
            LayOut(counter, seed);
            // The kinds asked: 68 perfect at even counters, plagal at odd;
            // 70 I-V at even, IV-V at odd; 71 one of each, the imperfect in
            // its two forms by turns.
            std::array<int, 3> kinds{};
            if (lesson == 71)
                kinds = {0, 1, 2 + static_cast<int>(seed / 6 % 2)};
            else
                kinds.fill((lesson == 70 ? 2 : 0) + counter % 2);
            std::array<int, 3> key{};
            std::array<bool, 3> minor{};
            Seen d;
            if (lesson == 71) d.insert(Mark("imperfect", 10 * counter + kinds[2]));
            for (int c = 1; c <= 3; ++c) {
                const MusicKey& k = frm.ChordSymbol(std::min(c, keys));
                key[static_cast<size_t>(c - 1)] = k.KeyScale;
                minor[static_cast<size_t>(c - 1)] = k.ScaleMode == 1;
                const int km = 100 * k.KeyScale + 10 * (k.ScaleMode == 1);
                d.insert(lesson == 71 ? Mark("time", km + (counter - 2) / 2) : Mark("asked", km + counter));
            }
            if (Covers(seen, d) && static_cast<int>(seed) > smoke) continue;
            seen.insert(d.begin(), d.end());
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " counter " << counter << " seed " << seed);
            ASSERT_TRUE((*frm.lblLessonName)->toPlainText().contains(TimeAt(counter).text));

            const auto write = [&](int wrong, Fault fault) {
                std::array<Written, 3> w;
                for (int c = 1; c <= 3; ++c) {
                    const size_t i = static_cast<size_t>(c - 1);
                    w[i] = WriteCadence(c, key[i], minor[i], kKinds[static_cast<size_t>(kinds[i])], TimeAt(counter),
                                        c == wrong ? fault : Fault::None);
                }
                return w;
            };
            write(0, Fault::None);
            ++cases;
            const QString right = Graded();
            bool ok = right == "100%";
            EXPECT_EQ(right, "100%");
            for (const auto& [m, c] : Markable(keys)) {
                EXPECT_FALSE(Red(*m)) << "cadence " << c << ": " << m->ToolTipText.v().toStdString();
                ok = ok && !Red(*m);
            }
            failed += !ok;

            // The near miss: one thing wrong in one cadence, which alone
            // fails; the item it names is red, and nothing of the other
            // cadences.
            int wrong = exercise % 3 + 1;
            Fault fault = kFaults[static_cast<size_t>(exercise++ % kFaults.size())];
            if (fault == Fault::Sign && key[static_cast<size_t>(wrong - 1)] == 0) fault = Fault::Third;
            // The first time written sets the time every press is fitted
            // to: a wrong one goes to a later cadence.
            if (fault == Fault::Time && wrong == 1) wrong = 2;
            seen.insert(std::string("fault=") + NameOf(fault));
            SCOPED_TRACE(testing::Message() << "near miss " << NameOf(fault) << " at cadence " << wrong);
            LayOut(counter, seed);
            const std::array<Written, 3> w = write(wrong, fault);
            const Written& bad = w[static_cast<size_t>(wrong - 1)];
            ++cases;
            const QString miss = Graded();
            bool missOk = miss == "66%";
            EXPECT_EQ(miss, "66%");
            // The item the fault names, red with its reason.
            std::vector<std::pair<const Control*, QString>> named;
            if (fault == Fault::Third || fault == Fault::Bass) {
                EXPECT_NE(bad.faulty, 0);
                if (bad.faulty) named.emplace_back(&frm.NoteSymbol(bad.faulty), QStringLiteral("Incorrect Triad."));
            } else if (fault == Fault::Sign) {
                named.emplace_back(&frm.ChordSymbol(std::min(wrong, keys)), QStringLiteral("Incorrect key name."));
            } else {
                for (int i : tqtest::LoadedInUse(frm.tmMeter, kMetreColumn))
                    if (frm.tmMeter(i).Tag.v() == QString::number(2 * wrong) ||
                        frm.tmMeter(i).Tag.v() == QString::number(2 * wrong + 7))
                        named.emplace_back(&frm.tmMeter(i), QStringLiteral("Incorrect Time Signature."));
            }
            EXPECT_FALSE(named.empty());
            for (const auto& [m, reason] : named) {
                ExpectMarked(*m, reason);
                missOk = missOk && Red(*m) && m->ToolTipText.v() == reason;
            }
            for (const auto& [m, c] : Markable(keys)) {
                if (c == wrong || c == -1) continue;
                EXPECT_FALSE(Red(*m)) << "cadence " << c << ": " << m->ToolTipText.v().toStdString();
                missOk = missOk && !Red(*m);
            }
            // Within the spoilt cadence only what the fault touches is red:
            // a chord with a wrong note (the other chord stays black), the
            // key and signature of a wrong sign, the time signatures and the
            // notes they leave without a bar.
            std::vector<const Control*> spoilt;
            for (const auto& [m, reason] : named) spoilt.push_back(m);
            if (fault == Fault::Third || fault == Fault::Bass) {
                for (int i : fault == Fault::Third ? bad.first : bad.second) spoilt.push_back(&frm.NoteSymbol(i));
            } else {
                for (const auto& [m, c] : Markable(keys))
                    if (c == wrong && (fault == Fault::Time || !ExactlyA<Note>(m))) spoilt.push_back(m);
            }
            const int before = tqtest::SweepTally::FailedChecks();
            ExpectSpoiltAlone(spoilt, 2 * 33.33334);
            missOk = missOk && tqtest::SweepTally::FailedChecks() == before;
            failed += !missOk;
            if (HasFatalFailure()) return;
        }
        ExpectAllMet(seen, wanted);
    }
};

TEST_F(CadenceWriteSweepTest, Lesson68WritesPerfectAndPlagalInEveryKeyAndTime) {
    int cases = 0, failed = 0;
    Sweep(68, 4, cases, failed);
    std::printf("%s: %d cases, %d failed\n", testing::UnitTest::GetInstance()->current_test_info()->name(), cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

TEST_F(CadenceWriteSweepTest, Lesson70WritesBothImperfectCadencesInEveryKeyAndTime) {
    int cases = 0, failed = 0;
    Sweep(70, 6, cases, failed);
    std::printf("%s: %d cases, %d failed\n", testing::UnitTest::GetInstance()->current_test_info()->name(), cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

TEST_F(CadenceWriteSweepTest, Lesson71WritesTheThreeKindsInEveryKeyAndTime) {
    int cases = 0, failed = 0;
    Sweep(71, 6, cases, failed);
    std::printf("%s: %d cases, %d failed\n", testing::UnitTest::GetInstance()->current_test_info()->name(), cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

// ---- Lesson 72: the cadence under a melody's last two notes ----------------

// The upper voices' moves of each cadence, the nearest way: for each member
// of the first chord (root, third, fifth), the steps it moves and the member
// of the second chord it becomes. V-I holds the root as I's fifth and lifts
// the third and fifth a step; IV-I and I-V hold the fifth as the root and
// let the root and third fall a step; IV-V lets the root fall a third and
// the third and fifth a step, against the rising bass.
struct Move {
    int steps, becomes;
};
constexpr std::array<std::array<Move, 3>, 4> kMoves = {{
    {{{0, 2}, {1, 0}, {1, 1}}},
    {{{-1, 1}, {-1, 2}, {0, 0}}},
    {{{-1, 1}, {-1, 2}, {0, 0}}},
    {{{-2, 2}, {-1, 0}, {-1, 1}}},
}};
// The bass's steps from the first root to the second, the first that keeps
// it on the bass staff's lowest reaches or above: V-I falls a fifth or rises
// a fourth, IV-I and I-V fall a fourth or rise a fifth, IV-V rises a step.
constexpr std::array<std::array<int, 2>, 4> kBassMoves = {{{-4, 3}, {-3, 4}, {-3, 4}, {1, 1}}};

struct CadencePhraseSweepTest : CadenceSweepTest {
    static double HeadX(const Note& n) {
        const double mirror = n.MirroredNoteHead ? (n.StemDirection == -1 ? 225 : -225) : 0;
        return n.Left + 15.0 * n.NoteLeft + 95 + mirror;
    }
    // The pointer pressed at a point of the frame; the note or rest added.
    int PressAt(double x, double y) {
        const std::vector<int> before = InUseNotes();
        ClickAt(x, y);
        return NoteAddedSince(before);
    }
    void PressOnHead(int note) { ClickAt(HeadX(frm.NoteSymbol(note)), frm.NoteSymbol(note).Top + 1020); }
    // A value code's length in ticks (whole 8192), dotted by half.
    static int Ticks(int code, int dots) { return (8192 >> code) * (dots ? 3 : 2) / 2; }

    // A voice to write: a treble step (0 the bottom line, E4) and its tone.
    struct Voice {
        int step;
        Tone tone;
    };
    // The upper voices under melody tone `top` at treble step `topStep` in
    // close position: the two chord tones next below it, top first; each
    // with its member of `triad` (0 root, 1 third, 2 fifth).
    static std::vector<std::pair<Voice, int>> CloseUnder(const Voice& top, const std::array<Tone, 3>& triad) {
        std::vector<std::pair<Voice, int>> voices;
        for (int step = top.step; voices.size() < 3; --step) {
            const int letter = tqref::PitchAtStep(tqref::Clef::Treble, step).letter;
            for (int m = 0; m < 3; ++m)
                if (triad[static_cast<size_t>(m)].letter == letter) voices.push_back({{step, triad[static_cast<size_t>(m)]}, m});
        }
        return voices;
    }

    // The melody note ending bar `bar` (its last note that sounds).
    int MelodyEnd(int bar) const {
        int end = 0;
        for (int k = 1; k <= g.nMelodyNotes; ++k) {
            const Note& n = frm.NoteSymbol(k);
            if (!n.rest && n.Tag.v() == QString::number(bar + 1)) end = k;
        }
        return end;
    }
    // Ticks before melody note k in its bar.
    int StartOf(int k) const {
        int start = 0;
        for (int j = 1; j < k; ++j) {
            const Note& n = frm.NoteSymbol(j);
            if (n.Tag.v() == frm.NoteSymbol(k).Tag.v()) start += Ticks(n.Note, n.DotsNumberOf);
        }
        return start;
    }

    // The chord under melody note `top` of bar `bar`, written as a student
    // writes it: the lower bar's rests up to the chord, the bass at
    // `bassStep` (bass staff), the two inner voices (on the treble staff,
    // or the bass staff below C4), each of the melody note's value and dots
    // (the inner voices pressed with whatever value comes next: they join a
    // chord and take its value), each sign the signature does not give
    // pressed from the Accidentals palette. With `offVoice` >= 0 that inner
    // voice a semitone off.
    // Returns the notes written; `faulty` the one off.
    std::vector<int> PressChordUnder(int top, int bar, const std::vector<Voice>& inner, int bassStep, const Tone& root,
                                     int key, int offVoice, int& faulty) {
        static const char* const kValues[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        const Note& melody = frm.NoteSymbol(top);
        const int upper = bar + 1, lower = bar + 6;
        const double x = HeadX(melody);
        for (int rested = 0, start = StartOf(top); rested < start;) {
            int code = 0;
            while (Ticks(code, 0) > start - rested) ++code;
            ClickPaletteButton(PaletteId::Rests, kValues[code]);
            const int rest = PressAt(x - 600, tqtest::StepY(frm.StaffLines(lower), 4));
            EXPECT_NE(rest, 0) << "no rest on staff " << lower;
            rested += Ticks(code, 0);
            if (rest != 0 && start - rested == Ticks(code, 0) / 2) {
                ClickPaletteButton(PaletteId::Notes, "Dot");
                PressOnHead(rest);
                rested = start;
            }
        }
        struct Press {
            int staff, step;
            Tone tone;
        };
        std::vector<Press> presses{{lower, bassStep, root}};
        for (const Voice& v : inner) {
            // Below C4 a voice goes onto the bass staff, whose bottom line
            // is twelve steps under the treble's.
            if (v.step >= -2)
                presses.push_back({upper, v.step, v.tone});
            else
                presses.push_back({lower, v.step + 12, v.tone});
        }
        std::vector<int> written;
        for (size_t p = 0; p < presses.size(); ++p) {
            const Press& press = presses[p];
            ClickPaletteButton(PaletteId::Notes, p == 0 ? kValues[melody.Note] : NextAddedValue());
            const int k = PressAt(x, tqtest::StepY(frm.StaffLines(press.staff), press.step));
            EXPECT_NE(k, 0) << "no note at step " << press.step << " of staff " << press.staff;
            if (k == 0) continue;
            EXPECT_EQ(frm.NoteSymbol(k).Tag.v(), QString::number(press.staff));
            written.push_back(k);
            Tone tone = press.tone;
            if (offVoice >= 0 && static_cast<int>(p) == offVoice + 1) {
                tone.alter += tone.alter >= 1 ? -1 : 1;
                faulty = k;
            }
            const int sign = AccidentalToWrite(tone, key);
            if (sign != accNone) {
                ClickPaletteButton(PaletteId::Accidentals, tqtest::AccidentalKey(sign));
                PressOnHead(k);
                EXPECT_EQ(frm.NoteSymbol(k).AccidentalName.v(), sign);
            }
        }
        if (melody.DotsNumberOf > 0) {
            ClickPaletteButton(PaletteId::Notes, "Dot");
            for (int k : written) PressOnHead(k);
        }
        return written;
    }
};

TEST_F(CadencePhraseSweepTest, Lesson72EveryMelodyInEveryKeyTakesEachCadenceItsEndFits) {
    Open(72, Mode::Practice);
    // Every melody with every cadence its end fits, every key of each mode.
    Seen wanted;
    for (int key = -7; key <= 7; ++key)
        for (int minor = 0; minor < 2; ++minor) wanted.insert(Mark("key", 10 * key + minor));
    for (int melody = 1; melody <= 24; ++melody) wanted.insert(Mark("melody", melody));
    for (int melody = 1; melody <= 24; ++melody) wanted.insert(Mark("wrong note", melody));
    for (int k = 0; k < 4; ++k) wanted.insert(Mark("wrong tile", k));
    Seen seen;
    int cases = 0, failed = 0, exercise = 0;
    const int smoke = SmokeSeeds();
    // Plays the exercise of `seed`; with a melody, that melody in `drawnKey`
    // laid over it, as the generator lays out what it draws.
    const auto play = [&](unsigned seed, int drawnMelody, int drawnKey) {
        const auto layOut = [&] {
            LayOut(2, seed);
            if (!drawnMelody) return;
            ASSERT_TRUE(LoadMelody(drawnMelody));
            LayOutPhraseMelody(frm, drawnMelody, drawnKey, frm.ChordSymbol, frm.NoteSymbol, frm.ClefSymbol,
                               frm.StaffLines, frm.Bar, frm.KeySign, frm.tmMeter, frm.PhraseMark, frm.BeamFlag,
                               frm.LineBase);
        };
        layOut();
        const int melody = g.nMelody;
        const bool minor = melody >= 13;  // melodies 13-24 are minor
        const int key = frm.KeySign(1).KeyNewMajor;
        ASSERT_EQ(frm.KeySign(2).KeyNewMajor.v(), key);

        // The melody's two cadence notes as they stand, and the cadences
        // whose upper voices, moving the nearest way, carry the first to
        // the second.
        const int ends[2] = {MelodyEnd(3), MelodyEnd(4)};
        ASSERT_TRUE(ends[0] && ends[1]);
        Voice tops[2];
        for (int b = 0; b < 2; ++b) {
            const int staff = 3 + b + 1;
            tops[b] = {StepOf(ends[b], frm.StaffLines(staff)), ToneOf(ends[b], staff, key)};
        }
        std::vector<int> fits;
        for (int k = 0; k < 4; ++k) {
            const Kind& kind = kKinds[static_cast<size_t>(k)];
            const std::array<Tone, 3> first = TriadOn(key, minor, kind.first), second = TriadOn(key, minor, kind.second);
            if (std::find(first.begin(), first.end(), tops[0].tone) == first.end()) continue;
            const auto voices = CloseUnder(tops[0], first);
            const Move& topMove = kMoves[static_cast<size_t>(k)][static_cast<size_t>(voices[0].second)];
            if (tops[0].step + topMove.steps == tops[1].step &&
                second[static_cast<size_t>(topMove.becomes)] == tops[1].tone)
                fits.push_back(k);
        }
        EXPECT_FALSE(fits.empty()) << "melody " << melody << " ends on no cadence";
        if (fits.empty()) return;
        Seen d{Mark("key", 10 * key + minor), Mark("melody", melody)};
        if (drawnMelody) d.insert(Mark("melody in key", 100 * melody + key));
        for (int k : fits) wanted.insert(Mark("cadence", 10 * melody + k));
        // Each exercise writes the next cadence of its melody not met yet.
        int k = fits.front();
        for (int f : fits)
            if (!seen.count(Mark("cadence", 10 * melody + f))) {
                k = f;
                break;
            }
        d.insert(Mark("cadence", 10 * melody + k));
        // The near miss: a wrong note under every melody first, then a
        // wrong tile on every kind.
        const bool wrongTile = seen.count(Mark("wrong note", melody)) > 0;
        d.insert(wrongTile ? Mark("wrong tile", k) : Mark("wrong note", melody));
        if (Covers(seen, d) && static_cast<int>(seed) > smoke) return;
        seen.insert(d.begin(), d.end());
        SCOPED_TRACE(testing::Message() << "melody " << melody << " key " << key << " " << kKinds[static_cast<size_t>(k)].name
                                        << " seed " << seed);

        // The textbook cadence: close position under the melody, the
        // upper voices moving the nearest way, the root in the bass.
        const Kind& kind = kKinds[static_cast<size_t>(k)];
        const std::array<Tone, 3> first = TriadOn(key, minor, kind.first), second = TriadOn(key, minor, kind.second);
        const auto upper1 = CloseUnder(tops[0], first);
        std::vector<Voice> inner1, inner2;
        for (size_t v = 1; v < 3; ++v) {
            inner1.push_back(upper1[v].first);
            const Move& move = kMoves[static_cast<size_t>(k)][static_cast<size_t>(upper1[v].second)];
            inner2.push_back({upper1[v].first.step + move.steps, second[static_cast<size_t>(move.becomes)]});
        }
        // The first root between F2 and E3 on the bass staff (G2 its bottom
        // line), the second where the bass moves from it.
        int bass = -1;
        while (tqref::PitchAtStep(tqref::Clef::Bass, bass).letter != first[0].letter) ++bass;
        const auto& bassMove = kBassMoves[static_cast<size_t>(k)];
        const int bass2 = bass + (bass + bassMove[0] >= -4 ? bassMove[0] : bassMove[1]);
        ASSERT_EQ(tqref::PitchAtStep(tqref::Clef::Bass, bass2).letter, second[0].letter);

        // Named by the kind's word on even exercises, its numerals on odd.
        const bool numerals = exercise % 2 == 1;
        // A wrong note goes into the first chord, or for every other melody
        // into the second; `write` gives the notes of the chord spoilt.
        const bool spoilSecond = melody % 2 == 0;
        const auto write = [&](int offVoice, bool wrongTile, int& faulty) {
            int none = 0;
            std::vector<int> chord1 = PressChordUnder(ends[0], 3, inner1, bass, first[0], key,
                                                      spoilSecond ? -1 : offVoice, spoilSecond ? none : faulty);
            std::vector<int> chord2 = PressChordUnder(ends[1], 4, inner2, bass2, second[0], key,
                                                      spoilSecond ? offVoice : -1, spoilSecond ? faulty : none);
            const Kind& named = kKinds[static_cast<size_t>(wrongTile ? (k + 1) % 4 : k)];
            // The kind of I-V and IV-V is one word: a wrong tile names the
            // next kind by another word.
            const bool sameWord = wrongTile && QString(named.kindTile) == kind.kindTile;
            const Kind& tile = sameWord ? kKinds[static_cast<size_t>((k + 2) % 4)] : named;
            ClickPaletteButton(PaletteId::Cadence, numerals ? tile.pairTile : tile.kindTile);
            chord1.push_back(ends[0]);
            chord2.push_back(ends[1]);
            return spoilSecond ? chord2 : chord1;
        };
        int faulty = 0;
        write(-1, false, faulty);
        ++cases;
        const QString right = Graded();
        bool ok = right == "100%";
        EXPECT_EQ(right, "100%");
        for (int i : InUseNotes()) {
            EXPECT_FALSE(Red(frm.NoteSymbol(i))) << "note " << i << ": " << frm.NoteSymbol(i).ToolTipText.v().toStdString();
            ok = ok && !Red(frm.NoteSymbol(i));
        }
        if (frm.lblAs.IsLoaded(1)) ok = ok && !Red(frm.lblAs(1));
        failed += !ok;

        // The near miss: the upper inner voice of one chord a semitone off
        // (the other chord stays black), or the cadence named as another
        // kind.
        ++exercise;
        SCOPED_TRACE(wrongTile ? "near miss: tile" : "near miss: note");
        layOut();
        const std::vector<int> chord1 = write(wrongTile ? -1 : 0, wrongTile, faulty);
        ++cases;
        const QString miss = Graded();
        bool missOk = miss == "0%";
        EXPECT_EQ(miss, "0%");
        if (wrongTile) {
            ExpectMarked(frm.lblAs(1), QStringLiteral("Incorrect kind of Cadence."));
            missOk = missOk && Red(frm.lblAs(1));
        } else {
            ExpectMarked(frm.NoteSymbol(faulty), QStringLiteral("Incorrect Triad."));
            missOk = missOk && Red(frm.NoteSymbol(faulty));
            if (frm.lblAs.IsLoaded(1)) {
                ExpectUnmarked(frm.lblAs(1));
                missOk = missOk && !Red(frm.lblAs(1));
            }
        }
        for (int i : InUseNotes()) {
            if (!wrongTile && std::find(chord1.begin(), chord1.end(), i) != chord1.end()) continue;
            EXPECT_FALSE(Red(frm.NoteSymbol(i))) << "note " << i << ": " << frm.NoteSymbol(i).ToolTipText.v().toStdString();
            missOk = missOk && !Red(frm.NoteSymbol(i));
        }
        // The cadence is the lesson's one item: all is lost, and only the
        // wrong chord or the wrong name tells why.
        std::vector<const Control*> spoilt;
        if (wrongTile)
            spoilt.push_back(&frm.lblAs(1));
        else
            for (int i : chord1) spoilt.push_back(&frm.NoteSymbol(i));
        const int before = tqtest::SweepTally::FailedChecks();
        ExpectSpoiltAlone(spoilt, 0);
        missOk = missOk && tqtest::SweepTally::FailedChecks() == before;
        failed += !missOk;
    };
    for (unsigned seed = 1; seed <= 3000 && !Covers(seen, wanted) && !HasFatalFailure(); ++seed) play(seed, 0, 0);
    // The longer form: every melody in every key.
    if (smoke)
        for (int melody = 1; melody <= 24 && !HasFatalFailure(); ++melody)
            for (int key = -7; key <= 7 && !HasFatalFailure(); ++key) {
                wanted.insert(Mark("melody in key", 100 * melody + key));
                play(static_cast<unsigned>(100 * melody + key + 7), melody, key);
            }
    ExpectAllMet(seen, wanted);
    std::printf("Lesson72: %d cases, %d failed\n", cases, failed);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

}  // namespace
}  // namespace cadence_sweep_test

// A sweep of the triad lessons that take written triads: over every clef,
// key, mode, degree and position their generators draw, the triad music
// theory gives is written with the palettes and presses on the bars and must
// score 100% with nothing red; the same exercise with one note a semitone off
// must mark exactly that item, which alone loses its share. The right answers are worked out here from
// letters, semitones and key signatures written out below, never from the
// program's own theory.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "lessons/key_name_presses.h"
#include "support/theory_reference.h"

namespace triad_sweep_test {

using namespace tq;

namespace {

// ---- Theory, written out (with the tests' own reference) -------------------

using tqref::kNaturalSemitones;
using tqref::Mod;
using tqref::SignatureAlter;

using tqref::Tone;
using tqref::TriadOn;

int SemitonesAbove(const Tone& low, const Tone& high) {
    return Mod(kNaturalSemitones[static_cast<size_t>(high.letter)] + high.alter -
                   kNaturalSemitones[static_cast<size_t>(low.letter)] - low.alter,
               12);
}

enum class Quality { Major, Minor, Augmented, Diminished, None };
Quality QualityOf(const std::array<Tone, 3>& t) {
    const int third = SemitonesAbove(t[0], t[1]), fifth = SemitonesAbove(t[0], t[2]);
    if (third == 4 && fifth == 7) return Quality::Major;
    if (third == 3 && fifth == 7) return Quality::Minor;
    if (third == 4 && fifth == 8) return Quality::Augmented;
    if (third == 3 && fifth == 6) return Quality::Diminished;
    return Quality::None;
}

// The semitones of the third and the fifth over the root of each quality.
struct QualitySpan {
    int third, fifth;
};
QualitySpan SpanOf(Quality q) {
    switch (q) {
        case Quality::Major: return {4, 7};
        case Quality::Minor: return {3, 7};
        case Quality::Augmented: return {4, 8};
        default: return {3, 6};
    }
}

// The tone `letters` letters and `semitones` semitones away from `from`
// (down when both are negative).
Tone Above(const Tone& from, int letters, int semitones) {
    const int letter = Mod(from.letter + letters, 7);
    const int natural = kNaturalSemitones[static_cast<size_t>(letter)];
    const int wanted = kNaturalSemitones[static_cast<size_t>(from.letter)] + from.alter + semitones;
    return {letter, Mod(wanted - natural + 6, 12) - 6};
}

// The triad of a quality with `note` as its root (role 0), third (1) or
// fifth (2).
std::array<Tone, 3> TriadWith(const Tone& note, int role, Quality q) {
    const QualitySpan span = SpanOf(q);
    const Tone root = role == 0 ? note : Above(note, -2 * role, -(role == 1 ? span.third : span.fifth));
    return {root, Above(root, 2, span.third), Above(root, 4, span.fifth)};
}

// The clefs, by the note on their bottom line as diatonic steps from C0.
using ClefName = tqref::Clef;
int BottomStep(ClefName c) { return tqref::Steps(tqref::BottomLine(c)); }
const char* NameOf(ClefName c) {
    static const char* const kNames[] = {"treble", "bass", "alto", "tenor"};
    return kNames[static_cast<int>(c)];
}

// Where each clef writes the signs of a signature, in order, as letter +
// 7 x octave: the sharps F C G D A E B and the flats B E A D G C F in the
// treble clef at F5 C5 G5 D5 A4 E5 B4 and B4 E5 A4 D5 G4 C5 F4; the bass clef
// two octaves lower (a line lower on its staff), the alto clef an octave
// lower (a step lower); the tenor clef's sharps climb from F3 (F3 C4 G3 D4
// A3 E4 B3), its flats lie an octave below the treble clef's.
int SignPlace(ClefName c, bool sharps, int r) {
    static constexpr std::array<std::array<int, 2>, 7> kTrebleSharps = {
        {{3, 5}, {0, 5}, {4, 5}, {1, 5}, {5, 4}, {2, 5}, {6, 4}}};
    static constexpr std::array<std::array<int, 2>, 7> kTrebleFlats = {
        {{6, 4}, {2, 5}, {5, 4}, {1, 5}, {4, 4}, {0, 5}, {3, 4}}};
    static constexpr std::array<std::array<int, 2>, 7> kTenorSharps = {
        {{3, 3}, {0, 4}, {4, 3}, {1, 4}, {5, 3}, {2, 4}, {6, 3}}};
    const auto& table = c == ClefName::Tenor && sharps ? kTenorSharps : sharps ? kTrebleSharps : kTrebleFlats;
    const int treble = table[static_cast<size_t>(r)][0] + 7 * table[static_cast<size_t>(r)][1];
    switch (c) {
        case ClefName::Treble: return treble;
        case ClefName::Bass: return treble - 14;
        case ClefName::Alto: return treble - 7;
        case ClefName::Tenor: return sharps ? treble : treble - 7;
    }
    return treble;
}

// The staff steps (0 the bottom line) of a signature's signs.
std::vector<int> SignSteps(ClefName c, int key) {
    std::vector<int> steps;
    for (int r = 0; r < std::abs(key); ++r) steps.push_back(SignPlace(c, key > 0, r) - BottomStep(c));
    return steps;
}

// The accidental to write for a tone: with no signature its own sign; over
// the signature of `key` nothing where the signature gives it, else its own
// sign, a natural where it is unaltered.
int AccidentalToWrite(const Tone& t, std::optional<int> key) {
    if (key && SignatureAlter(*key, t.letter) == t.alter) return accNone;
    switch (t.alter) {
        case -2: return accDoubleFlat;
        case -1: return accFlat;
        case 1: return accSharp;
        case 2: return accDoubleSharp;
        default: return key ? accNatural : accNone;
    }
}

// The triad in a position (0 root, 1 first, 2 second inversion) written in
// close position upward from its lowest note, which stands on the staff's
// lowest step of its letter (0..6).
std::vector<tqtest::ChordNote> Voiced(const std::array<Tone, 3>& triad, int position, ClefName c,
                                      std::optional<int> key) {
    std::vector<tqtest::ChordNote> notes;
    int step = 0;
    for (int k = 0; k < 3; ++k) {
        const Tone& t = triad[static_cast<size_t>((position + k) % 3)];
        const Tone& below = triad[static_cast<size_t>((position + k + 2) % 3)];
        step = k == 0 ? Mod(t.letter - BottomStep(c), 7) : step + Mod(t.letter - below.letter, 7);
        notes.push_back({t.letter + 1, step, AccidentalToWrite(t, key)});
    }
    return notes;
}

// The triad in four parts in open position, as a harmony textbook spaces
// it: the bass of `position` on the bass staff's lowest step of its letter;
// over it the tenor on member `top`, the nearest above the bass, and each
// voice above the member after the next over the voice below it, one member
// left out between them. Notes from middle C up stand on the treble staff,
// the others on the bass staff.
struct Spread {
    std::vector<tqtest::ChordNote> lower, upper;
};
Spread OpenVoiced(const std::array<Tone, 3>& triad, int position, int top, std::optional<int> key) {
    auto above = [&](int n, int member) {
        const Tone& t = triad[static_cast<size_t>(member % 3)];
        do ++n;
        while (Mod(n, 7) != t.letter);
        return n;
    };
    constexpr int kMiddleC = 4 * 7;
    const int members[] = {position, top, top + 2, top + 4};
    Spread spread;
    int n = BottomStep(ClefName::Bass) - 1;
    for (int m : members) {
        n = above(n, m);
        const Tone& t = triad[static_cast<size_t>(m % 3)];
        if (n < kMiddleC)
            spread.lower.push_back({t.letter + 1, n - BottomStep(ClefName::Bass), AccidentalToWrite(t, key)});
        else
            spread.upper.push_back({t.letter + 1, n - BottomStep(ClefName::Treble), AccidentalToWrite(t, key)});
    }
    return spread;
}

// ---- Coverage --------------------------------------------------------------

// The values an exercise drew, to check that a sweep met every one.
using Seen = std::set<std::string>;
std::string Key(const char* what, int value) { return std::string(what) + "=" + std::to_string(value); }

void ExpectAllMet(const Seen& seen, const Seen& wanted) {
    for (const std::string& w : wanted) EXPECT_TRUE(seen.count(w)) << "never drawn: " << w;
}

// Every exercise laid out is played when TONQUILL_SMOKE_SEEDS is set (that
// many seeds a counter); otherwise only those that draw something not met
// yet, from at most `tries` seeds a counter.
int SmokeSeeds() {
    const QByteArray asked = qgetenv("TONQUILL_SMOKE_SEEDS");
    return asked.isEmpty() ? 0 : std::clamp(asked.toInt(), 1, 1000);
}

struct TriadSweepTest : tqtest::KeyNamePresses<tqtest::TriadLessonTest> {
    // Opens the lesson at each counter and lays its exercise out again from
    // further seeds, as Go does; `drawn` names what an exercise drew, `play`
    // answers it. Returns how many exercises were played.
    int Sweep(int lesson, const std::vector<int>& counters, const Seen& wanted, Seen& seen,
              const std::function<Seen()>& drawn, const std::function<void(int counter)>& play) {
        // Seeds a counter lays out at most, and how many in a row may bring
        // nothing new before the next counter's turn; TONQUILL_SMOKE_SEEDS
        // plays every exercise of that many first seeds as well.
        constexpr int kTries = 60, kPatience = 20;
        const int smoke = SmokeSeeds();
        int played = 0;
        for (int counter : counters) {
            OpenAt(lesson, counter, Mode::Practice);
            for (int s = 0, idle = 0; s < std::max(smoke, kTries) && (s < smoke || idle < kPatience); ++s) {
                const bool every = s < smoke;
                if (!every && std::includes(seen.begin(), seen.end(), wanted.begin(), wanted.end())) break;
                seed_ = static_cast<unsigned>(7919 * counter + s);
                counter_ = counter;
                LayOutAgain();
                const Seen d = drawn();
                ++idle;
                if (!every && std::includes(seen.begin(), seen.end(), d.begin(), d.end())) continue;
                idle = 0;
                seen.insert(d.begin(), d.end());
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " counter " << counter << " seed " << s);
                play(counter);
                ++played;
                if (HasFatalFailure()) return played;
            }
        }
        return played;
    }
    // Lays the exercise last drawn out again, as it was (a Stop has moved
    // the counter on).
    void LayOutAgain() {
        frm.nExerciseCounter = counter_;
        Randomize(seed_);
        CurrentLesson().generate(frm);
    }
    unsigned seed_ = 0;
    int counter_ = 2;
    // The score of the last Stop: a Stop after the first updates the score
    // bar's tool tip alone.
    QString UpdatedScore() const { return QString(frm.lblScore->ToolTipText.v()).remove("Updated Score: "); }
    // The notes in use on `staff`, as controls.
    std::vector<const Control*> NotesOnStaff(int staff) {
        std::vector<const Control*> r;
        for (int i : NotesOn(staff)) r.push_back(&frm.NoteSymbol(i));
        return r;
    }
    // Writes a signature's signs on bar b with the Sharp or Flat tool.
    void PressSignature(int b, ClefName c, int key) {
        if (key == 0) return;
        ClickPaletteButton(PaletteId::Accidentals, key > 0 ? "Sharp" : "Flat");
        for (int step : SignSteps(c, key)) Click(frm.StaffLines(b), 300, 1050 - 75 * step);
    }
    // The notes tagged with bar b.
    std::vector<int> NotesOn(int b) const {
        std::vector<int> r;
        for (int i : InUseNotes())
            if (frm.NoteSymbol(i).Tag.v() == QString::number(b)) r.push_back(i);
        return r;
    }
    // The notes of one chord on a staff under any clef: the first by a
    // press on the staff with the whole-note tool, the others by presses in
    // its column, then their signs.
    std::vector<int> WriteOn(int staff, const std::vector<tqtest::ChordNote>& notes) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(staff), 600, 1050 - 75 * notes[0].step);
        const int first = NoteAddedSince(before);
        EXPECT_NE(first, 0) << "no note on staff " << staff;
        if (first == 0) return {};
        std::vector<int> written{first};
        const std::vector<int> more =
            AddToNote(first, notes[0].step, std::vector<tqtest::ChordNote>(notes.begin() + 1, notes.end()));
        written.insert(written.end(), more.begin(), more.end());
        if (notes[0].accidental != accNone) WriteAccidental(first, notes[0].accidental);
        return written;
    }
    // Puts a near miss of tone t on note i, by one sign pressed on it: a
    // semitone up unless it is sharp already, else the other way, else two
    // semitones off, where the signature's own sign would be no sign at all.
    void Miss(int i, const Tone& t, std::optional<int> key) {
        const int toward = t.alter >= 1 ? -1 : 1;
        for (int alter : {t.alter + toward, t.alter - toward, t.alter + 2 * toward}) {
            if (alter < -2 || alter > 2) continue;
            int sign = AccidentalToWrite({t.letter, alter}, key);
            if (sign == accNone && !key) sign = accNatural;
            if (sign == accNone || !StudentCanChoose(PaletteId::Accidentals, tqtest::AccidentalKey(sign))) continue;
            WriteAccidental(i, sign);
            return;
        }
        ADD_FAILURE() << "no near miss of letter " << t.letter;
    }
};

// ---- Lessons 53 and 62 ----------------------------------------------------

// The clef, mode and task of the eight exercises of 53 and 62: treble on
// even counters, minor keys in exercises 2, 3, 6, 7, key signatures in 1-4.
ClefName WriteClef(int counter) { return counter % 2 == 0 ? ClefName::Treble : ClefName::Bass; }

// The position an item of lesson 62 asks, from its words.
int AskedPosition(const QString& words) {
    if (words.contains("first inversion")) return 1;
    if (words.contains("second inversion")) return 2;
    EXPECT_TRUE(words.contains("root position")) << words.toStdString();
    return 0;
}

// The degree an item of lesson 62 names in its caption.
int AskedDegree(const QString& caption) {
    static const char* const kNames[] = {"Tonic", "Supertonic", "Mediant", "Subdominant",
                                         "Dominant", "Submediant", "Leading-tone"};
    for (int d = 7; d >= 1; --d)
        if (caption.contains(QString(" the ") + kNames[d - 1] + " triad")) return d;
    ADD_FAILURE() << "no degree in " << caption.toStdString();
    return 1;
}

class WriteTriadsSweep : public TriadSweepTest, public testing::WithParamInterface<int> {};

TEST_P(WriteTriadsSweep, EveryDrawnTriadRightScoresFullMarksAndOneSemitoneOffMarksItsItem) {
    const int lesson = GetParam();
    Seen wanted;
    for (const char* c : {"treble", "bass"})
        for (const char* m : {"major", "minor"})
            for (const char* t : {"signature", "accidentals"}) wanted.insert(std::string(c) + "/" + m + "/" + t);
    const int widest = lesson == 53 ? 4 : 7;
    for (int k = -widest; k <= widest; ++k)
        for (const char* m : {"major key", "minor key"}) wanted.insert(Key(m, k));
    for (int d : lesson == 53 ? std::vector<int>{1, 5} : std::vector<int>{1, 2, 3, 4, 5, 6, 7})
        for (int p = 0; p < (lesson == 53 ? 1 : 3); ++p)
            for (const char* m : {"major", "minor"}) wanted.insert(std::string(m) + Key(" degree", d) + Key("/position", p));

    struct Item {
        int b;
        std::array<Tone, 3> triad;
        int position;
        int key;
        std::vector<int> notes;
    };
    std::vector<Item> items;
    bool signature = false;
    auto read = [&]() {
        items.clear();
        signature = (*frm.lblLessonName)->toPlainText().contains("correct key signature", Qt::CaseInsensitive);
        Seen drawn;
        const bool treble = frm.ClefSymbol(1).Clef == clefTreble;
        for (int b = 2; b <= 8; ++b) {
            const MusicKey& chord = frm.ChordSymbol(b);
            const int key = chord.KeyScale;
            const bool minor = chord.ScaleMode != 0;
            const int degree =
                lesson == 53 ? frm.ChordRoman(b - 1).RomanNumber.v() : AskedDegree(frm.lblAs(b - 1).Caption);
            const int position = lesson == 53 ? 0 : AskedPosition(frm.lblMusic(b - 1).Caption);
            const char* mode = minor ? "minor" : "major";
            drawn.insert({std::string(treble ? "treble" : "bass") + "/" + mode + "/" +
                              (signature ? "signature" : "accidentals"),
                          Key(minor ? "minor key" : "major key", key),
                          std::string(mode) + Key(" degree", degree) + Key("/position", position)});
            items.push_back({b, TriadOn(key, minor, degree), position, key, {}});
        }
        return drawn;
    };
    auto play = [&](int counter) {
        const ClefName clef = WriteClef(counter);
        ASSERT_EQ(frm.ClefSymbol(1).Clef, clef == ClefName::Treble ? clefTreble : clefBass);
        for (Item& it : items) {
            const std::optional<int> key = signature ? std::optional<int>(it.key) : std::nullopt;
            if (signature) PressSignature(it.b, clef, it.key);
            it.notes = WriteChord(it.b, Voiced(it.triad, it.position, clef, key));
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (const Item& it : items) {
            ExpectUnmarked(frm.ChordSymbol(it.b));
            for (int i : NotesOn(it.b)) ExpectUnmarked(frm.NoteSymbol(i));
        }
        // One note of one item a semitone off.
        const Item& off = items[static_cast<size_t>(frm.ChordSymbol(2).KeyScale + 7) % items.size()];
        const int member = (off.key + 7) % 3;
        ASSERT_EQ(off.notes.size(), 3u);
        Miss(off.notes[static_cast<size_t>(member)], off.triad[static_cast<size_t>((off.position + member) % 3)],
             signature ? std::optional<int>(off.key) : std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), signature ? "92%" : "85%");
        const QString reason = lesson == 53 ? "Incorrect triad." : "Incorrect Triad.";
        for (const Item& it : items) {
            if (&it != &off) {
                ExpectUnmarked(frm.ChordSymbol(it.b));
                continue;
            }
            ExpectMarked(frm.ChordSymbol(it.b), reason);
            if (lesson == 53) ExpectMarked(frm.ChordRoman(it.b - 1), reason);
        }
        // Seven items of 14.286, or with the signature 7.143 for it and as
        // much for the triad: the triad alone is lost.
        std::vector<const Control*> item = NotesOnStaff(off.b);
        item.push_back(&frm.ChordSymbol(off.b));
        if (lesson == 53) item.push_back(&frm.ChordRoman(off.b - 1));
        ExpectSpoiltAlone(item, 100.002 - (signature ? 7.143 : 14.286));
    };
    Seen seen;
    const int played = Sweep(lesson, {2, 3, 4, 5, 6, 7, 8, 9}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

INSTANTIATE_TEST_SUITE_P(Lessons, WriteTriadsSweep, testing::Values(53, 62));

// ---- Lessons 64 and 66: treble, bass, alto and tenor clefs ----------------

// The clef of an exercise of 64 and 66 by counter: treble, bass, alto,
// tenor, and again from counter 6; lesson 64 asks minor keys from there.
ClefName CycledClef(int counter) {
    static constexpr ClefName kCycle[] = {ClefName::Treble, ClefName::Bass, ClefName::Alto, ClefName::Tenor};
    return kCycle[(counter - 2) % 4];
}

// A C clef's place tells alto from tenor: the alto clef centres on the
// middle line, the tenor clef a line higher.
void ExpectClef(const tq::Clef& clef, ClefName c) {
    const int kinds[] = {clefTreble, clefBass, clefC, clefC};
    ASSERT_EQ(clef.Clef, kinds[static_cast<int>(c)]) << NameOf(c);
    if (c == ClefName::Alto) {
        EXPECT_EQ(clef.Top, 495);
    }
    if (c == ClefName::Tenor) {
        EXPECT_EQ(clef.Top, 345);
    }
}

const char* QualityTile(Quality q) {
    switch (q) {
        case Quality::Major: return "Plus";
        case Quality::Minor: return "Minus";
        case Quality::Augmented: return "Aug";
        case Quality::Diminished: return "Dim";
        case Quality::None: break;
    }
    return "";
}

TEST_F(TriadSweepTest, Lesson64EveryKeyInEveryClefRightScoresFullMarksAndOneSemitoneOffMarksItsNumeral) {
    Seen wanted;
    for (int c = 2; c <= 9; ++c) wanted.insert(Key("counter", c));
    for (int k = -7; k <= 7; ++k)
        for (const char* m : {"major key", "minor key"}) wanted.insert(Key(m, k));
    auto read = [&]() {
        const MusicKey& named = frm.ChordSymbol(2);
        return Seen{Key("counter", frm.nExerciseCounter), Key(named.ScaleMode ? "minor key" : "major key", named.KeyScale)};
    };
    auto play = [&](int counter) {
        const ClefName clef = CycledClef(counter);
        ExpectClef(frm.ClefSymbol(1), clef);
        const int key = frm.ChordSymbol(2).KeyScale;
        const bool minor = frm.ChordSymbol(2).ScaleMode != 0;
        EXPECT_EQ(minor, counter >= 6);
        PressSignature(2, clef, key);
        std::array<std::vector<int>, 8> notes;
        for (int m = 1; m <= 7; ++m) notes[static_cast<size_t>(m)] = WriteChord(m + 1, Voiced(TriadOn(key, minor, m), 0, clef, key));
        for (int m = 1; m <= 7; ++m) ClickPaletteButton(PaletteId::Intervals, QualityTile(QualityOf(TriadOn(key, minor, m))));
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int m = 1; m <= 7; ++m) ExpectUnmarked(frm.ChordRoman(m));
        for (int t : tqtest::LoadedInUse(frm.lblPunc, 3)) ExpectUnmarked(frm.lblPunc(t));
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        const int off = Mod(key, 7) + 1;
        const int member = Mod(key, 3);
        ASSERT_EQ(notes[static_cast<size_t>(off)].size(), 3u);
        Miss(notes[static_cast<size_t>(off)][static_cast<size_t>(member)], TriadOn(key, minor, off)[static_cast<size_t>(member)], key);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "93%");
        for (int m = 1; m <= 7; ++m) {
            ExpectVerdict(frm.ChordRoman(m), m == off, "Incorrect Triad.");
        }
        // Fifteen parts of 6.667: the signature, seven triads, seven tiles.
        std::vector<const Control*> item = NotesOnStaff(off + 1);
        item.push_back(&frm.ChordRoman(off));
        ExpectSpoiltAlone(item, 14 * 6.667);
    };
    Seen seen;
    const int played = Sweep(64, {2, 3, 4, 5, 6, 7, 8, 9}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

TEST_F(TriadSweepTest, Lesson66EveryRowInEveryClefRightScoresFullMarksAndOneSemitoneOffMarksItsEntries) {
    static const char* const kKinds[] = {"major", "minor", "augmented", "diminished"};
    Seen wanted;
    for (int c = 2; c <= 5; ++c)
        for (const char* kind : kKinds) wanted.insert(Key(kind, c));
    for (int k = -7; k <= 7; ++k) wanted.insert(Key("augmented root key", k));
    struct Row {
        int b;
        std::array<Tone, 3> triad;
        std::vector<int> entries;
        std::vector<int> notes;
    };
    std::vector<Row> rows;
    auto read = [&]() {
        rows.clear();
        Seen drawn;
        for (int m = 1; m <= 7; ++m) {
            Row row{m + 1, {}, {}, {}};
            for (int i = 1; i <= frm.ChordSymbol.UBound(); ++i)
                if (frm.ChordSymbol.IsLoaded(i) && frm.ChordSymbol(i).Tag.v() == QString::number(m)) row.entries.push_back(i);
            if (row.entries.empty()) {
                ADD_FAILURE() << "row " << m << " lists no key";
                continue;
            }
            // Every key a row lists holds its triad on the degree it names.
            const MusicKey& first = frm.ChordSymbol(row.entries[0]);
            row.triad = TriadOn(first.KeyScale, first.ScaleMode != 0, first.RomanNumber);
            for (int e : row.entries) {
                const MusicKey& entry = frm.ChordSymbol(e);
                EXPECT_TRUE(TriadOn(entry.KeyScale, entry.ScaleMode != 0, entry.RomanNumber) == row.triad)
                    << "row " << m << " entry " << e;
            }
            const Quality q = QualityOf(row.triad);
            EXPECT_NE(q, Quality::None);
            drawn.insert(Key(kKinds[static_cast<int>(q) % 4], frm.nExerciseCounter));
            if (q == Quality::Augmented) drawn.insert(Key("augmented root key", first.KeyScale));
            rows.push_back(row);
        }
        return drawn;
    };
    auto play = [&](int counter) {
        const ClefName clef = CycledClef(counter);
        ExpectClef(frm.ClefSymbol(1), clef);
        for (Row& row : rows) row.notes = WriteChord(row.b, Voiced(row.triad, 0, clef, std::nullopt));
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (const Row& row : rows)
            for (int e : row.entries) ExpectUnmarked(frm.ChordSymbol(e));
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        const Row& off = rows[static_cast<size_t>(counter) % rows.size()];
        const int member = counter % 3;
        ASSERT_EQ(off.notes.size(), 3u);
        Miss(off.notes[static_cast<size_t>(member)], off.triad[static_cast<size_t>(member)], std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "85%");
        for (const Row& row : rows)
            for (int e : row.entries) ExpectVerdict(frm.ChordSymbol(e), &row == &off, "Incorrect Triad.");
        std::vector<const Control*> item = NotesOnStaff(off.b);
        for (int e : off.entries) item.push_back(&frm.ChordSymbol(e));
        ExpectSpoiltAlone(item, 6 * 14.286);
    };
    Seen seen;
    const int played = Sweep(66, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

// ---- Lesson 65: the keys that hold a given triad ---------------------------

struct Holding {
    int key;
    bool minor;
    int degree;
};

// Every key within seven sharps or flats, major or harmonic minor, whose
// triad on some degree is made of exactly these three tones.
std::vector<Holding> KeysHolding(const std::vector<Tone>& tones) {
    std::vector<Holding> keys;
    for (int key = -7; key <= 7; ++key)
        for (bool minor : {false, true})
            for (int degree = 1; degree <= 7; ++degree) {
                const std::array<Tone, 3> t = TriadOn(key, minor, degree);
                if (std::all_of(t.begin(), t.end(), [&](const Tone& x) {
                        return std::find(tones.begin(), tones.end(), x) != tones.end();
                    }))
                    keys.push_back({key, minor, degree});
            }
    return keys;
}

int AlterOfSign(int accidental) {
    switch (accidental) {
        case accSharp: return 1;
        case accFlat: return -1;
        case accDoubleSharp: return 2;
        case accDoubleFlat: return -2;
        default: return 0;
    }
}

TEST_F(TriadSweepTest, Lesson65EveryKeyOfEveryGivenTriadInEveryClefScoresFullMarksAndAWrongDegreeMarksItsPair) {
    // Lesson 65's clefs by counter: treble, bass, tenor, alto.
    const std::array<ClefName, 4> kClefs = {ClefName::Treble, ClefName::Bass, ClefName::Tenor, ClefName::Alto};
    static const char* const kKinds[] = {"major", "minor", "augmented", "diminished"};
    Seen wanted;
    for (int c = 2; c <= 5; ++c) {
        for (const char* kind : kKinds) wanted.insert(Key(kind, c));
        for (int l = 0; l < 7; ++l) wanted.insert(Key("root letter", 10 * c + l));
    }
    std::array<std::vector<Holding>, 3> answers;
    auto read = [&]() {
        Seen drawn;
        const ClefName clef = kClefs[static_cast<size_t>(frm.nExerciseCounter - 2)];
        for (int b = 1; b <= 3; ++b) {
            std::vector<Tone> tones;
            for (int i : NotesOn(b + 1)) {
                const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(b + 1));
                tones.push_back({Mod(BottomStep(clef) + step, 7), AlterOfSign(frm.NoteSymbol(i).AccidentalName)});
            }
            EXPECT_EQ(tones.size(), 3u) << "triad " << b;
            answers[static_cast<size_t>(b - 1)] = KeysHolding(tones);
            EXPECT_FALSE(answers[static_cast<size_t>(b - 1)].empty()) << "triad " << b << " lies in no key";
            if (answers[static_cast<size_t>(b - 1)].empty()) continue;
            const Holding& h = answers[static_cast<size_t>(b - 1)][0];
            const std::array<Tone, 3> t = TriadOn(h.key, h.minor, h.degree);
            drawn.insert({Key(kKinds[static_cast<int>(QualityOf(t)) % 4], frm.nExerciseCounter),
                          Key("root letter", 10 * frm.nExerciseCounter + t[0].letter)});
        }
        return drawn;
    };
    std::vector<std::pair<int, int>> pairs;  // numeral, key name of each row named
    auto nameRow = [&](int b, const Holding& h) {
        static const char* const kNumerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII"};
        static const char* const kLetters[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                               "LetterG", "LetterA", "LetterB"};
        Click(frm.lblMusic(3 + b), 20, 20);
        const std::vector<int> numerals = tqtest::LoadedInUse(frm.ChordRoman, kRomanColumn);
        ClickPaletteButton(PaletteId::Roman, kNumerals[h.degree]);
        const std::vector<int> names = tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn);
        ClickPaletteButton(PaletteId::LetterNames, h.minor ? "Minor" : "Major");
        const Tone tonic = tqref::ChordDegree(h.key, h.minor, 1);
        ClickPaletteButton(PaletteId::LetterNames, kLetters[tonic.letter]);
        auto added = [](const std::vector<int>& before, const std::vector<int>& now) {
            for (int i : now)
                if (std::find(before.begin(), before.end(), i) == before.end()) return i;
            return 0;
        };
        const int numeral = added(numerals, tqtest::LoadedInUse(frm.ChordRoman, kRomanColumn));
        const int name = added(names, tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn));
        ASSERT_NE(numeral, 0);
        ASSERT_NE(name, 0);
        if (tonic.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, tonic.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(name), 20, 20);
        }
        pairs.push_back({numeral, name});
    };
    auto play = [&](int counter) {
        const ClefName clef = kClefs[static_cast<size_t>(counter - 2)];
        ExpectClef(frm.ClefSymbol(1), clef);
        pairs.clear();
        for (int b = 1; b <= 3; ++b)
            for (const Holding& h : answers[static_cast<size_t>(b - 1)]) nameRow(b, h);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (auto [numeral, name] : pairs) {
            ExpectUnmarked(frm.ChordRoman(numeral));
            ExpectUnmarked(frm.ChordSymbol(name));
        }
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        // The same exercise, the first key of one column named on the next
        // degree.
        LayOutAgain();
        const int off = counter % 3 + 1;
        pairs.clear();
        size_t wrongRow = 0;
        for (int b = 1; b <= 3; ++b)
            for (size_t k = 0; k < answers[static_cast<size_t>(b - 1)].size(); ++k) {
                Holding h = answers[static_cast<size_t>(b - 1)][k];
                if (b == off && k == 0) {
                    h.degree = h.degree % 7 + 1;
                    wrongRow = pairs.size();
                }
                nameRow(b, h);
            }
        PressStop();
        EXPECT_EQ(UpdatedScore(), "66%");
        ASSERT_LT(wrongRow, pairs.size());
        ExpectMarked(frm.ChordSymbol(pairs[wrongRow].second), "Incorrect scale or degree.");
        ExpectMarked(frm.ChordRoman(pairs[wrongRow].first), "Incorrect scale or degree.");
        for (size_t k = 0; k < pairs.size(); ++k)
            if (k != wrongRow) ExpectUnmarked(frm.ChordSymbol(pairs[k].second));
        // Three columns of 33.334: the column of the wrong pair is lost, and
        // its triad tells why.
        std::vector<const Control*> column = NotesOnStaff(off + 1);
        column.push_back(&frm.ChordSymbol(pairs[wrongRow].second));
        column.push_back(&frm.ChordRoman(pairs[wrongRow].first));
        ExpectSpoiltAlone(column, 2 * 33.334);
    };
    Seen seen;
    const int played = Sweep(65, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

// ---- Lessons 56 and 60: triads described in words -------------------------

Quality QualityNamed(const QString& words) {
    for (auto [word, q] : {std::pair{"major", Quality::Major}, std::pair{"minor", Quality::Minor},
                           std::pair{"augmented", Quality::Augmented}, std::pair{"diminished", Quality::Diminished}})
        if (words.contains(word)) return q;
    return Quality::None;
}

class DescribedTriadsSweep : public TriadSweepTest, public testing::WithParamInterface<int> {};

TEST_P(DescribedTriadsSweep, EveryDescribedTriadRightScoresFullMarksAndOneSemitoneOffMarksItsItem) {
    const int lesson = GetParam();
    Seen wanted;
    for (int c = 2; c <= 9; ++c) wanted.insert(Key("counter", c));
    const bool minorCounter[] = {false, false, false, true, true, false, false, true, true};
    for (int c = 2; c <= 9; ++c) {
        const bool minor = minorCounter[c - 1];
        const bool firstHalf = c <= 5;
        const std::string type = minor ? "minor type" : "major type";
        if (lesson == 56 && firstHalf) {
            for (int k = -7; k <= 7; ++k) wanted.insert(Key((type + " key").c_str(), k));
            for (int p = 0; p < 3; ++p) wanted.insert(Key((type + " position").c_str(), p));
        } else if (lesson == 60 && !firstHalf) {
            for (int k = -7; k <= 7; ++k) wanted.insert(Key((type + " key").c_str(), k));
        } else {
            for (int r = 0; r < 3; ++r) wanted.insert(Key((type + " role").c_str(), r));
        }
    }
    struct Item {
        int b;
        std::array<Tone, 3> triad;
        int position;
        std::vector<int> notes;
        std::vector<const Control*> marked;
        std::vector<const Control*> words;  // never marked: the words of a key or position item
    };
    std::vector<Item> items;
    auto read = [&]() {
        items.clear();
        Seen drawn{Key("counter", frm.nExerciseCounter)};
        for (int b = 2; b <= 8; ++b) {
            const QString caption = frm.lblAs(b - 1).Caption;
            const MusicKey& chord = frm.ChordSymbol(b);
            const int c = frm.nExerciseCounter;
            const std::string type = c == 4 || c == 5 || c == 8 || c == 9 ? "minor type" : "major type";
            Item it{b, {}, 0, {}, {}, {}};
            if (caption.contains(" triad with ")) {
                // "a) The minor triad with F", its sign, "as the third".
                const int letter = Mod(caption.trimmed().back().toLatin1() - 'C', 7);
                // The sign's codes are the notes' accidental codes.
                const Tone note{letter, AlterOfSign(frm.AccidentalSymbol(b - 1).AccidentalSign)};
                const QString role = frm.lblMusic(b - 1).Caption;
                const int r = role.contains("root") ? 0 : role.contains("third") ? 1 : 2;
                it.triad = TriadWith(note, r, QualityNamed(caption));
                it.marked = {&frm.ChordSymbol(b), &frm.lblAs(b - 1), &frm.lblMusic(b - 1)};
                drawn.insert(Key((type + " role").c_str(), r));
            } else if (caption.contains(" in the key of")) {
                // The diminished triad of a major key is its seventh's, the
                // augmented one of a harmonic minor key its third's.
                const bool minor = chord.ScaleMode != 0;
                it.triad = TriadOn(chord.KeyScale, minor, minor ? 3 : 7);
                EXPECT_EQ(QualityOf(it.triad), QualityNamed(caption)) << caption.toStdString();
                it.marked = {&frm.ChordSymbol(b)};
                it.words = {&frm.lblAs(b - 1)};
                drawn.insert(Key((type + " key").c_str(), chord.KeyScale));
            } else {
                // "a) First inversion of the" key "triad": its tonic triad.
                it.position = caption.contains("First inversion") ? 1 : caption.contains("Second inversion") ? 2 : 0;
                EXPECT_TRUE(it.position > 0 || caption.contains("Root position")) << caption.toStdString();
                it.triad = TriadOn(chord.KeyScale, chord.ScaleMode != 0, 1);
                it.marked = {&frm.ChordSymbol(b)};
                it.words = {&frm.lblAs(b - 1), &frm.lblMusic(b - 1)};
                drawn.insert({Key((type + " key").c_str(), chord.KeyScale), Key((type + " position").c_str(), it.position)});
            }
            items.push_back(it);
        }
        return drawn;
    };
    auto play = [&](int counter) {
        const ClefName clef = WriteClef(counter);
        ExpectClef(frm.ClefSymbol(1), clef);
        for (Item& it : items) it.notes = WriteChord(it.b, Voiced(it.triad, it.position, clef, std::nullopt));
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (const Item& it : items)
            for (const Control* c : it.marked) ExpectUnmarked(*c);
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        const Item& off = items[static_cast<size_t>(counter) % items.size()];
        const int member = (counter + 1) % 3;
        ASSERT_EQ(off.notes.size(), 3u);
        Miss(off.notes[static_cast<size_t>(member)], off.triad[static_cast<size_t>((off.position + member) % 3)],
             std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "85%");
        for (const Item& it : items) {
            for (const Control* c : it.marked) ExpectVerdict(*c, &it == &off, "Missing triad");
            for (const Control* c : it.words) ExpectUnmarked(*c);
        }
        std::vector<const Control*> item = NotesOnStaff(off.b);
        item.insert(item.end(), off.marked.begin(), off.marked.end());
        ExpectSpoiltAlone(item, 6 * 14.286);
    };
    Seen seen;
    const int played = Sweep(lesson, {2, 3, 4, 5, 6, 7, 8, 9}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

INSTANTIATE_TEST_SUITE_P(Lessons, DescribedTriadsSweep, testing::Values(56, 60));

// ---- Lessons 55 and 58: triads on given notes -------------------------------

// The letter of a given note from its step under the clef, its alteration
// from its written sign.
Tone GivenTone(tq::frmTonquill& frm, int note, int staff, ClefName clef, int* step = nullptr) {
    const int s = NoteMouseMove(frm, note, 0, 0, frm.NoteSymbol, frm.StaffLines(staff));
    if (step) *step = s;
    return {Mod(BottomStep(clef) + s, 7), AlterOfSign(frm.NoteSymbol(note).AccidentalName)};
}

TEST_F(TriadSweepTest, Lesson55EveryGivenTonicRightScoresFullMarksAndOneSemitoneOffMarksItsBar) {
    Seen wanted;
    for (int c = 2; c <= 5; ++c) wanted.insert(Key("counter", c));
    for (int k = -7; k <= 7; ++k)
        for (bool minor : {false, true}) {
            const Tone t = tqref::ChordDegree(k, minor, 1);
            wanted.insert(Key(minor ? "minor tonic" : "major tonic", 10 * t.letter + t.alter));
        }
    std::array<std::array<Tone, 3>, 2> triads{};
    std::array<int, 2> steps{};
    auto read = [&]() {
        const int c = frm.nExerciseCounter;
        const bool minor = c >= 4;
        const ClefName clef = WriteClef(c);
        Seen drawn{Key("counter", c)};
        for (int g = 1; g <= 2; ++g) {
            const Tone given = GivenTone(frm, g, 3 * g - 1, clef, &steps[static_cast<size_t>(g - 1)]);
            triads[static_cast<size_t>(g - 1)] = TriadWith(given, 0, minor ? Quality::Minor : Quality::Major);
            drawn.insert(Key(minor ? "minor tonic" : "major tonic", 10 * given.letter + given.alter));
        }
        return drawn;
    };
    auto play = [&](int counter) {
        const ClefName clef = WriteClef(counter);
        ExpectClef(frm.ClefSymbol(1), clef);
        std::array<std::vector<int>, 8> bars;
        for (int g = 1; g <= 2; ++g) {
            const std::array<Tone, 3>& t = triads[static_cast<size_t>(g - 1)];
            const int b = 3 * g - 1, step = steps[static_cast<size_t>(g - 1)];
            bars[static_cast<size_t>(b)] = AddToNote(g, step,
                                                     {{t[1].letter + 1, step + 2, AccidentalToWrite(t[1], std::nullopt)},
                                                      {t[2].letter + 1, step + 4, AccidentalToWrite(t[2], std::nullopt)}});
            bars[static_cast<size_t>(b)].insert(bars[static_cast<size_t>(b)].begin(), g);
            for (int p = 1; p <= 2; ++p)
                bars[static_cast<size_t>(b + p)] = WriteChord(b + p, Voiced(t, p, clef, std::nullopt));
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        // One note of one inversion a semitone off.
        const int b = counter % 2 == 0 ? 3 : 7;
        const int g = (b - 2) / 3 + 1, position = (b - 2) % 3;
        ASSERT_EQ(bars[static_cast<size_t>(b)].size(), 3u);
        Miss(bars[static_cast<size_t>(b)][1], triads[static_cast<size_t>(g - 1)][static_cast<size_t>((position + 1) % 3)],
             std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "83%");
        for (int k = 2; k <= 7; ++k)
            for (int i : bars[static_cast<size_t>(k)]) {
                ExpectVerdict(frm.NoteSymbol(i), k == b, "Incorrect Triad.");
            }
        std::vector<const Control*> bar;
        for (int i : bars[static_cast<size_t>(b)]) bar.push_back(&frm.NoteSymbol(i));
        ExpectSpoiltAlone(bar, 5 * 16.6667);
    };
    Seen seen;
    const int played = Sweep(55, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

TEST_F(TriadSweepTest, Lesson58EveryGivenTriadMadeMajorOrMinorScoresFullMarksAndOneSemitoneOffMarksIt) {
    Seen wanted;
    for (int c = 2; c <= 5; ++c) {
        for (int l = 0; l < 7; ++l) wanted.insert(Key("root letter", 10 * c + l));
        for (int p = 0; p < 3; ++p) wanted.insert(Key("position", 10 * c + p));
    }
    struct Given {
        int b;
        std::vector<int> notes;  // lowest index first
        std::vector<Tone> want;  // the tone each note must become
    };
    std::vector<Given> triads;
    auto read = [&]() {
        triads.clear();
        const int c = frm.nExerciseCounter;
        const ClefName clef = WriteClef(c);
        Seen drawn;
        for (int b = 2; b <= 8; ++b) {
            Given given{b, NotesOn(b), {}};
            std::vector<int> letters, heights;
            for (int i : given.notes) {
                int step = 0;
                const Tone t = GivenTone(frm, i, b, clef, &step);
                EXPECT_EQ(t.alter, 0) << "a given note of bar " << b << " has a sign";
                letters.push_back(t.letter);
                heights.push_back(step);
            }
            EXPECT_EQ(letters.size(), 3u) << "bar " << b;
            if (letters.size() != 3) continue;
            // The root is the letter the other two stand a third and a
            // fifth above; the bass tells the position.
            int root = -1;
            for (int r : letters)
                if (std::all_of(letters.begin(), letters.end(), [&](int l) { return Mod(l - r, 7) % 2 == 0 && Mod(l - r, 7) <= 4; }))
                    root = r;
            EXPECT_NE(root, -1) << "bar " << b << " holds no triad";
            if (root < 0) continue;
            const std::array<Tone, 3> t = TriadWith({root, 0}, 0, c < 4 ? Quality::Major : Quality::Minor);
            for (int l : letters) given.want.push_back(t[static_cast<size_t>(Mod(l - root, 7) / 2)]);
            const size_t bass = static_cast<size_t>(std::min_element(heights.begin(), heights.end()) - heights.begin());
            drawn.insert({Key("root letter", 10 * c + root), Key("position", 10 * c + Mod(letters[bass] - root, 7) / 2)});
            triads.push_back(given);
        }
        return drawn;
    };
    auto play = [&](int counter) {
        ExpectClef(frm.ClefSymbol(1), WriteClef(counter));
        for (const Given& g : triads)
            for (size_t k = 0; k < g.notes.size(); ++k)
                if (const int sign = AccidentalToWrite(g.want[k], std::nullopt)) WriteAccidental(g.notes[k], sign);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        const Given& off = triads[static_cast<size_t>(counter + 3) % triads.size()];
        const size_t k = static_cast<size_t>(counter) % off.notes.size();
        Miss(off.notes[k], off.want[k], std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "85%");
        for (const Given& g : triads)
            for (int i : g.notes) ExpectVerdict(frm.NoteSymbol(i), &g == &off, "Incorrect Triad.");
        ExpectSpoiltAlone(NotesOnStaff(off.b), 6 * 14.286);
    };
    Seen seen;
    const int played = Sweep(58, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

// ---- Lesson 63: four kinds of triads on a note ----------------------------

TEST_F(TriadSweepTest, Lesson63EveryKindOnEveryGivenNoteScoresFullMarksAndOneSemitoneOffMarksItsBar) {
    constexpr std::array<Quality, 4> kColumns = {Quality::Major, Quality::Minor, Quality::Augmented,
                                                 Quality::Diminished};
    Seen wanted;
    for (int c = 2; c <= 5; ++c) wanted.insert(Key("counter", c));
    // The given notes: the tonics of the fifteen major keys (above), or the
    // fifths of their tonic triads (below).
    for (int k = -7; k <= 7; ++k) {
        const Tone tonic = tqref::ChordDegree(k, false, 1), fifth = tqref::ChordDegree(k, false, 5);
        wanted.insert({Key("above", 10 * tonic.letter + tonic.alter), Key("below", 10 * fifth.letter + fifth.alter)});
    }
    struct Bar {
        int staff, given, givenStep;
        std::array<Tone, 3> triad;
        std::vector<int> notes;
    };
    std::vector<Bar> bars;
    bool below = false;
    auto read = [&]() {
        bars.clear();
        const int counter = frm.nExerciseCounter;
        below = (*frm.lblLessonName)->toPlainText().contains("BELOW");
        EXPECT_EQ(below, counter >= 4);
        Seen drawn{Key("counter", counter)};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) {
                const int staff = 5 * (r - 1) + 1 + c;
                const std::vector<int> given = NotesOn(staff);
                EXPECT_EQ(given.size(), 1u) << "row " << r << " column " << c;
                if (given.size() != 1) continue;
                Bar bar{staff, given[0], 0, {}, {}};
                const Tone note = GivenTone(frm, given[0], staff, WriteClef(counter), &bar.givenStep);
                bar.triad = TriadWith(note, below ? 2 : 0, kColumns[static_cast<size_t>(c - 1)]);
                drawn.insert(Key(below ? "below" : "above", 10 * note.letter + note.alter));
                bars.push_back(bar);
            }
        return drawn;
    };
    auto play = [&](int counter) {
        for (int r = 1; r <= 4; ++r) ExpectClef(frm.ClefSymbol(r), WriteClef(counter));
        for (Bar& bar : bars) {
            const std::array<Tone, 3>& t = bar.triad;
            const std::vector<tqtest::ChordNote> others =
                below ? std::vector<tqtest::ChordNote>{{t[0].letter + 1, bar.givenStep - 4, AccidentalToWrite(t[0], std::nullopt)},
                                                       {t[1].letter + 1, bar.givenStep - 2, AccidentalToWrite(t[1], std::nullopt)}}
                      : std::vector<tqtest::ChordNote>{{t[1].letter + 1, bar.givenStep + 2, AccidentalToWrite(t[1], std::nullopt)},
                                                       {t[2].letter + 1, bar.givenStep + 4, AccidentalToWrite(t[2], std::nullopt)}};
            bar.notes = AddToNote(bar.given, bar.givenStep, others);
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        const Bar& off = bars[static_cast<size_t>(3 * counter) % bars.size()];
        ASSERT_EQ(off.notes.size(), 2u);
        Miss(off.notes[0], off.triad[below ? 0 : 1], std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "93%");
        for (const Bar& bar : bars)
            for (int i : NotesOn(bar.staff)) ExpectVerdict(frm.NoteSymbol(i), &bar == &off, "Incorrect Triad.");
        ExpectSpoiltAlone(NotesOnStaff(off.staff), 15 * 6.25);
    };
    Seen seen;
    const int played = Sweep(63, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

// ---- Lesson 61: four-part open arrangements on a grand staff -------------

TEST_F(TriadSweepTest, Lesson61EveryArrangementRightScoresFullMarksAndOneSemitoneOffMarksItsBar) {
    Seen wanted;
    for (int c = 2; c <= 6; ++c) wanted.insert(Key("counter", c));
    for (const char* q : {"major", "minor", "augmented", "diminished"})
        for (int p = 0; p < 3; ++p) wanted.insert(std::string(q) + Key(" position", p));
    for (int k = -7; k <= 7; ++k)
        for (const char* m : {"major key", "minor key"}) wanted.insert(Key(m, k));
    struct Item {
        std::array<Tone, 3> triad;
        int position;
        int key;  // the key whose signature writes the triad's letter
        std::array<std::vector<int>, 3> upper, lower;
    };
    std::vector<Item> items;
    auto read = [&]() {
        items.clear();
        Seen drawn{Key("counter", frm.nExerciseCounter)};
        for (int g = 1; g <= 2; ++g) {
            // "a) The first inversion of the diminished triad of D", its sign.
            const QString caption = frm.lblAs(g).Caption;
            const Tone tonic{Mod(caption.trimmed().back().toLatin1() - 'C', 7), AlterOfSign(frm.AccidentalSymbol(g).AccidentalSign)};
            const Quality q = QualityNamed(caption);
            const bool minor = q == Quality::Minor || q == Quality::Diminished;
            Item it{TriadWith(tonic, 0, q), caption.contains("first inversion") ? 1 : caption.contains("second inversion") ? 2 : 0, 99, {}, {}};
            for (int k = -7; k <= 7; ++k)
                if (tqref::ChordDegree(k, minor, 1) == tonic) it.key = k;
            EXPECT_NE(it.key, 99) << caption.toStdString();
            static const char* const kQ[] = {"major", "minor", "augmented", "diminished"};
            drawn.insert({std::string(kQ[static_cast<int>(q) % 4]) + Key(" position", it.position),
                          Key(minor ? "minor key" : "major key", it.key)});
            items.push_back(it);
        }
        return drawn;
    };
    auto play = [&](int counter) {
        ExpectClef(frm.ClefSymbol(1), ClefName::Treble);
        ExpectClef(frm.ClefSymbol(2), ClefName::Bass);
        // Signatures in even exercises, the notes' own signs in the others.
        const bool signature = counter % 2 == 0;
        for (size_t g = 0; g < items.size(); ++g) {
            Item& it = items[g];
            const std::optional<int> key = signature ? std::optional<int>(it.key) : std::nullopt;
            const int first = 3 * static_cast<int>(g) + 2;
            if (signature) {
                PressSignature(first, ClefName::Treble, it.key);
                PressSignature(first + 7, ClefName::Bass, it.key);
            }
            // The bass the position asks, and the upper voices in open
            // position over it, from one bar to the next a different member
            // in the tenor.
            for (int bar = 0; bar < 3; ++bar) {
                const int b = first + bar;
                const Spread spread = OpenVoiced(it.triad, it.position, bar, key);
                it.lower[static_cast<size_t>(bar)] = WriteOn(b + 7, spread.lower);
                it.upper[static_cast<size_t>(bar)] = WriteOn(b, spread.upper);
            }
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));
        for (int s : tqtest::LoadedInUse(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(s));

        const size_t g = static_cast<size_t>(counter) % items.size();
        const int bar = counter % 3;
        const Item& off = items[g];
        // The soprano: member bar + 1, the one after the next over the alto.
        ASSERT_FALSE(off.upper[static_cast<size_t>(bar)].empty());
        Miss(off.upper[static_cast<size_t>(bar)].back(), off.triad[static_cast<size_t>((bar + 1) % 3)],
             signature ? std::optional<int>(off.key) : std::nullopt);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "83%");
        for (size_t h = 0; h < items.size(); ++h)
            for (int k = 0; k < 3; ++k)
                for (const auto* notes : {&items[h].upper[static_cast<size_t>(k)], &items[h].lower[static_cast<size_t>(k)]})
                    for (int i : *notes) {
                        ExpectVerdict(frm.NoteSymbol(i), h == g && k == bar, "Incorrect Triad.");
                    }
        std::vector<const Control*> spoilt;
        for (const auto* notes : {&off.upper[static_cast<size_t>(bar)], &off.lower[static_cast<size_t>(bar)]})
            for (int i : *notes) spoilt.push_back(&frm.NoteSymbol(i));
        ExpectSpoiltAlone(spoilt, 5 * 16.6667);
    };
    Seen seen;
    const int played = Sweep(61, {2, 3, 4, 5, 6}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

// ---- Lessons 57 and 59: solving the triads on the staff -------------------

// A written triad as the student reads it: its root, quality and the member
// in the bass.
struct Solved {
    Tone root{};
    Quality quality = Quality::None;
    int position = -1;
};

// Solves notes given as (staff step counted from one reference, tone): the
// root is the letter the others stand a third and a fifth above.
Solved Solve(const std::vector<std::pair<int, Tone>>& notes) {
    Solved s;
    if (notes.empty()) return s;
    for (const auto& [step, t] : notes) {
        const bool stack = std::all_of(notes.begin(), notes.end(), [&](const auto& n) {
            const int d = Mod(n.second.letter - t.letter, 7);
            return d == 0 || d == 2 || d == 4;
        });
        if (stack) s.root = t;
    }
    std::array<Tone, 3> triad{s.root, s.root, s.root};
    for (const auto& [step, t] : notes) {
        const int d = Mod(t.letter - s.root.letter, 7);
        if (d == 2) triad[1] = t;
        if (d == 4) triad[2] = t;
        // Every note of one letter must be spelled alike.
        EXPECT_TRUE(triad[static_cast<size_t>(d / 2)] == t) << "letter " << t.letter << " spelled two ways";
    }
    s.quality = QualityOf(triad);
    const auto bass = std::min_element(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    s.position = Mod(bass->second.letter - s.root.letter, 7) / 2;
    return s;
}

class SolveTriadsSweep : public TriadSweepTest, public testing::WithParamInterface<int> {
protected:
    // The root, kind and position tiles of a triad from the palettes, which
    // put each on the first free line of its row; a root's sharp or flat is
    // pressed on its tile.
    void Answer(const Solved& s, int position) {
        static const char* const kLetters[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                               "LetterG", "LetterA", "LetterB"};
        static const char* const kPositions[] = {"Root", "First", "Second"};
        const std::vector<int> before = tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn);
        ClickPaletteButton(PaletteId::LetterNames, kLetters[s.root.letter]);
        int tile = 0;
        for (int i : tqtest::LoadedInUse(frm.ChordSymbol, kKeyNameColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
        ASSERT_NE(tile, 0) << "no root tile";
        if (s.root.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, s.root.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(tile), 20, 20);
        }
        ClickPaletteButton(PaletteId::Intervals, QualityTile(s.quality));
        ClickPaletteButton(PaletteId::Inversion, kPositions[position]);
    }
};

TEST_P(SolveTriadsSweep, EveryTriadSolvedRightScoresFullMarksAndOneWrongPositionMarksIt) {
    const int lesson = GetParam();
    const bool open = lesson == 59;
    static const char* const kKinds[] = {"major", "minor", "augmented", "diminished"};
    Seen wanted;
    const std::vector<int> counters = open ? std::vector<int>{2, 3} : std::vector<int>{2, 3, 4, 5};
    for (int c : counters) wanted.insert(Key("counter", c));
    for (int q = 0; q < (open ? 4 : 2); ++q)
        for (int p = 0; p < 3; ++p) wanted.insert(std::string(kKinds[q]) + Key(" position", p));
    for (int l = 0; l < 7; ++l)
        for (int q = 0; q < 2; ++q) wanted.insert(std::string(kKinds[q]) + Key(" root letter", l));
    std::vector<Solved> triads;
    auto read = [&]() {
        triads.clear();
        Seen drawn{Key("counter", frm.nExerciseCounter)};
        const bool treble = open || frm.nExerciseCounter % 2 == 0;
        for (int t = 2; t <= 8; ++t) {
            const int m = t - 1;
            // The bar's signature, where it shows one, gives the notes
            // without a sign of their own its alteration.
            const int key = !open && frm.KeySign.UBound() >= m && frm.KeySign.IsLoaded(m) ? frm.KeySign(m).KeyNewMajor.v() : 0;
            std::vector<std::pair<int, Tone>> notes;
            for (int staff : open ? std::vector<int>{t, t + 8} : std::vector<int>{t}) {
                const ClefName clef = staff > 8 || !treble ? ClefName::Bass : ClefName::Treble;
                for (int i : NotesOn(staff)) {
                    int step = 0;
                    Tone tone = GivenTone(frm, i, staff, clef, &step);
                    if (frm.NoteSymbol(i).AccidentalName == accNone) tone.alter = SignatureAlter(key, tone.letter);
                    // Heights on the lower staff lie under every height on
                    // the upper one.
                    notes.push_back({step - (staff > 8 ? 100 : 0), tone});
                }
            }
            EXPECT_EQ(notes.size(), open ? 4u : 3u) << "bar " << t;
            const Solved s = Solve(notes);
            EXPECT_NE(s.quality, Quality::None) << "bar " << t;
            if (s.quality == Quality::None) continue;
            drawn.insert({std::string(kKinds[static_cast<int>(s.quality)]) + Key(" position", s.position),
                          std::string(kKinds[static_cast<int>(s.quality)]) + Key(" root letter", s.root.letter)});
            triads.push_back(s);
        }
        return drawn;
    };
    auto play = [&](int counter) {
        ExpectClef(frm.ClefSymbol(1), open || counter % 2 == 0 ? ClefName::Treble : ClefName::Bass);
        for (const Solved& s : triads) Answer(s, s.position);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        // The same exercise, one triad's position named wrong.
        LayOutAgain();
        const size_t off = static_cast<size_t>(counter) % triads.size();
        for (size_t k = 0; k < triads.size(); ++k) Answer(triads[k], k == off ? (triads[k].position + 1) % 3 : triads[k].position);
        PressStop();
        EXPECT_EQ(UpdatedScore(), "85%");
        for (int t = 2; t <= 8; ++t)
            for (int staff : open ? std::vector<int>{t, t + 8} : std::vector<int>{t})
                for (int i : NotesOn(staff)) {
                    ExpectVerdict(frm.NoteSymbol(i), static_cast<size_t>(t - 2) == off, "Incorrect Triad.");
                }
        const int t = static_cast<int>(off) + 2;
        std::vector<const Control*> spoilt = NotesOnStaff(t);
        if (open) {
            const std::vector<const Control*> lower = NotesOnStaff(t + 8);
            spoilt.insert(spoilt.end(), lower.begin(), lower.end());
        }
        ExpectSpoiltAlone(spoilt, 6 * 14.286);
    };
    Seen seen;
    const int played = Sweep(lesson, counters, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

INSTANTIATE_TEST_SUITE_P(Lessons, SolveTriadsSweep, testing::Values(57, 59));

// ---- Lesson 54: identifying tonic and dominant triads --------------------

TEST_F(TriadSweepTest, Lesson54EveryTriadIdentifiedRightScoresFullMarksAndAWrongKeyMarksIt) {
    Seen wanted;
    for (int k = -4; k <= 4; ++k) {
        for (const char* w : {"tonic major", "tonic minor", "signature tonic major", "signature tonic minor",
                              "signature dominant major", "signature dominant minor"})
            wanted.insert(Key(w, k));
        if (k >= -1) wanted.insert(Key("dominant", k));
    }
    // Each dominant row of the first exercises has a second line: seven to
    // twelve lines, each worth an equal share.
    for (int l = 7; l <= 12; ++l) wanted.insert(Key("lines", l));
    struct Row {
        int u;
        int degree;
        std::vector<Holding> keys;  // the keys it is the tonic or dominant of, major first
    };
    std::vector<Row> rows;
    bool signatures = false;
    auto read = [&]() {
        rows.clear();
        const int c = frm.nExerciseCounter;
        signatures = c >= 4;
        Seen drawn;
        for (int u = 1; u <= 7; ++u) {
            const int shown = signatures ? frm.KeySign(u).KeyNewMajor.v() : 0;
            std::vector<Tone> tones;
            for (int i : NotesOn(u + 1)) {
                Tone t = GivenTone(frm, i, u + 1, WriteClef(c));
                if (frm.NoteSymbol(i).AccidentalName == accNone) t.alter = SignatureAlter(shown, t.letter);
                tones.push_back(t);
            }
            EXPECT_EQ(tones.size(), 3u) << "row " << u;
            Row row{u, 0, {}};
            for (const Holding& h : KeysHolding(tones)) {
                if (h.degree != 1 && h.degree != 5) continue;
                if (!signatures && h.degree != frm.ChordRoman(u).RomanNumber) continue;
                if (signatures && h.key != shown) continue;
                row.keys.push_back(h);
            }
            std::stable_sort(row.keys.begin(), row.keys.end(), [](const Holding& a, const Holding& b) { return a.minor < b.minor; });
            EXPECT_FALSE(row.keys.empty()) << "row " << u << " is no tonic or dominant triad asked";
            if (row.keys.empty()) continue;
            row.degree = row.keys[0].degree;
            const Holding& h = row.keys[0];
            if (signatures)
                drawn.insert(Key((std::string("signature ") + (h.degree == 1 ? "tonic " : "dominant ") + (h.minor ? "minor" : "major")).c_str(), h.key));
            else if (h.degree == 1)
                drawn.insert(Key(h.minor ? "tonic minor" : "tonic major", h.key));
            else
                drawn.insert(Key("dominant", h.key));
            rows.push_back(row);
        }
        if (!signatures) drawn.insert(Key("lines", frm.LineBase.UBound()));
        return drawn;
    };
    auto answer = [&](const Row* wrong) {
        std::vector<int> names;
        int wrongName = 0;
        for (const Row& row : rows) {
            if (signatures) ClickPaletteButton(PaletteId::Tech, row.degree == 1 ? "Tonic" : "Dominant");
            for (const Holding& h : row.keys) {
                const bool miss = &row == wrong && &h == &row.keys[0];
                // The wrong answer: the key a fifth higher, in the same mode.
                names.push_back(PressKeyName(miss ? h.key + (h.key < 7 ? 1 : -1) : h.key, h.minor));
                if (miss) wrongName = names.back();
            }
        }
        return std::pair{names, wrongName};
    };
    auto play = [&](int counter) {
        ExpectClef(frm.ClefSymbol(1), WriteClef(counter));
        size_t lines = 0;
        for (const Row& row : rows) lines += row.keys.size();
        EXPECT_EQ(static_cast<int>(lines), frm.LineBase.UBound()) << "a line for every key asked";
        const auto [names, none] = answer(nullptr);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int n : names) ExpectUnmarked(frm.ChordSymbol(n));
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

        LayOutAgain();
        const Row& off = rows[static_cast<size_t>(counter) % rows.size()];
        const auto [again, wrong] = answer(&off);
        PressStop();
        EXPECT_EQ(UpdatedScore(), QString::number(static_cast<int>(100.0 * static_cast<double>(lines - 1) / static_cast<double>(lines))) + "%");
        ExpectMarked(frm.ChordSymbol(wrong), "Incorrect key.");
        for (int n : again)
            if (n != wrong) ExpectUnmarked(frm.ChordSymbol(n));
        // The row's degree beside the wrong key, and its triad, tell why.
        std::vector<const Control*> row = NotesOnStaff(off.u + 1);
        row.push_back(&frm.ChordSymbol(wrong));
        for (int d : tqtest::LoadedInUse(frm.ChordRoman, kRomanColumn))
            if (frm.ChordRoman(d).Top + 15 == frm.ChordSymbol(wrong).Top ||
                frm.ChordRoman(d).Top - 70 == frm.ChordSymbol(wrong).Top)
                row.push_back(&frm.ChordRoman(d));
        ExpectSpoiltAlone(row, 100.0 * static_cast<double>(lines - 1) / static_cast<double>(lines));
    };
    Seen seen;
    const int played = Sweep(54, {2, 3, 4, 5}, wanted, seen, read, play);
    ExpectAllMet(seen, wanted);
    RecordProperty("exercises", played);
}

}  // namespace
}  // namespace triad_sweep_test

// Lessons 68, 70 and 71, writing cadences: the exercises the generator lays
// out, and grading of cadences written with the palettes and the mouse on
// the grand staff: signatures, time signatures and two four-part chords.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "canvas/hit_tests.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "lessons/cadences/resolution_check.h"
#include "lessons/cadences/write_cadences.h"
#include "lessons/cadences/write_cadences_check.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/frm_time.h"
#include "platform/random.h"
#include "shell/exercise_cycle.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/rhythm.h"

namespace tqtest {
namespace write_cadences_test {

using namespace tq;

namespace {

// The chords of a cadence and where its voices stand: the upper voices as
// steps over the tonic's step s on the treble staff, the bass over the
// tonic's step b on the bass staff.
struct WrittenKind {
    CadenceDegrees degrees;
    int firstBass, secondBass;
};
constexpr WrittenKind kPerfect{{5, 1}, 4, 0};          // the bass falls a fifth
constexpr WrittenKind kPlagal{{4, 1}, 3, 0};           // the bass falls a fourth
constexpr WrittenKind kImperfectFromI{{1, 5}, 0, -3};  // the bass falls a fourth
constexpr WrittenKind kImperfectFromIV{{4, 5}, -4, -3};  // the bass rises a step

// The upper voices of a degree over the tonic's step: the tonic chord in
// close position; V and IV each one step from it in every moving voice.
std::vector<int> UpperSteps(int degree) {
    switch (degree) {
        case 5: return {-1, 1, 4};
        case 4: return {0, 3, 5};
        default: return {0, 2, 4};
    }
}

// What to write wrong in a cadence.
struct Fault {
    bool noSignature = false;
    bool noTime = false;
    int timeBeat = -1;        // the time palette's beat and value buttons; -1: as asked
    int timeValue = -1;
    bool upperTimeOnly = false;
    int leapingVoice = -1;    // this upper voice of the second chord an octave up
    bool plainLeadingNote = false;  // the raised leading note left out
};

// How the chords fill their bars: a rest before the first chord (none: the
// chord fills the bar), the first chord's value, and the second chord's,
// dotted when asked.
struct Rhythm {
    const char* firstRest = nullptr;
    const char* first = "Whole";
    const char* second = "Whole";
    bool dottedSecond = false;
};
const Rhythm kThreeFourBars{"Half", "Quarter", "Half", true};

// Treble: E4 on the bottom line; bass: G2.
constexpr int kTrebleBottom = 3, kBassBottom = 5;
constexpr double kBottomLine = 1050;
constexpr double kTimeX = 1000, kTimeY = 750;
constexpr double kBassX = 1600;

class WriteCadencesTest : public TriadLessonTest {
protected:
    // The time the instruction asks, as the time palette's buttons.
    void PressTime(int beat, int value) {
        frmTime& t = TimePalette(frm);
        ASSERT_TRUE(t.isVisible()) << "the time palette is not shown";
        t.cmdBeat_Click(beat);
        t.cmdValue_Click(value);
        t.Metre1_MouseDown();
        t.Metre1_MouseUp();
    }
    void AskedTimeButtons(int& beat, int& value) const {
        const AskedCadenceTime time = AskedCadenceTimeOf((*frm.lblLessonName)->toPlainText());
        beat = time.pulses == 2 ? 1 : 0;
        value = time.beat - 1;
    }

    // The accidental a chord of the key on `degree` wants written on `letter`
    // under the key's signature (none where the signature gives it).
    int WrittenAccidental(MusicKey& key, int degree, int letter) {
        const int roman = key.RomanNumber, raised = key.ChordRaisedNotes;
        ExpectCadenceChord(key, degree);
        const int wanted = key.GetNoteAccidental(letter);
        key.RomanNumber = roman;
        key.ChordRaisedNotes = raised;
        return wanted == SignatureAccidental(letter, key.KeyScale) ? accNone : wanted;
    }

    // One chord: three upper voices on bar `upper`, the bass under it.
    // Returns the notes, bass last.
    std::vector<int> WriteChordOf(MusicKey& key, int upper, int degree, int s, int bassStep, const Fault& fault,
                                  bool second, const char* value = "Whole") {
        std::vector<ChordNote> voices;
        int v = 0;
        for (int step : UpperSteps(degree)) {
            int at = s + step;
            if (second && v == fault.leapingVoice) at += 7;
            const int letter = LetterAbove(kTrebleBottom, ((at % 7) + 7) % 7);
            int accidental = WrittenAccidental(key, degree, letter);
            if (fault.plainLeadingNote && degree == 5 && letter == LetterAbove(TonicOf(key), 6)) accidental = accNone;
            voices.push_back({letter, at, accidental});
            ++v;
        }
        std::vector<int> notes = WriteChord(upper, voices, value);
        // The bass with the same tool on the staff below.
        const int lower = CadenceLowerStaff(upper);
        ClickPaletteButton(PaletteId::Notes, value);
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(lower), kBassX, kBottomLine - 75 * bassStep);
        const int bass = NoteAddedSince(before);
        EXPECT_NE(bass, 0) << "no bass on staff " << lower;
        if (bass == 0) return notes;
        const int bassLetter = LetterAbove(kBassBottom, ((bassStep % 7) + 7) % 7);
        EXPECT_EQ(LetterIndexAtStep(frm, bass, frm.NoteSymbol, frm.ClefSymbol(2), frm.StaffLines(lower)), bassLetter);
        const int accidental = WrittenAccidental(key, degree, bassLetter);
        if (accidental != accNone) WriteAccidental(bass, accidental);
        notes.push_back(bass);
        return notes;
    }
    static int TonicOf(const MusicKey& key) { return KeyTonicLetter(key.KeyScale, key.ScaleMode != 0); }

    // Cadence c of the kind in ChordSymbol(keyElement)'s key, written as a
    // student would: both signatures, the time on both staves, then the
    // chords as whole notes. Returns the notes of the first chord.
    std::vector<int> WriteCadence(int c, int keyElement, const WrittenKind& kind, const Fault& fault = {},
                                  const Rhythm& rhythm = {}) {
        MusicKey& key = frm.ChordSymbol(keyElement);
        const int upper = CadenceFirstBarStaff(c);
        const int lower = CadenceLowerStaff(upper);
        if (!fault.noSignature) {
            WriteSignature(upper, key.KeyScale);
            WriteSignature(lower, key.KeyScale, 0, 2);
        }
        if (!fault.noTime) {
            int beat = 0, value = 0;
            AskedTimeButtons(beat, value);
            PressTime(fault.timeBeat >= 0 ? fault.timeBeat : beat, fault.timeValue >= 0 ? fault.timeValue : value);
            Click(frm.StaffLines(upper), kTimeX, kTimeY);
            if (!fault.upperTimeOnly) Click(frm.StaffLines(lower), kTimeX, kTimeY);
        }
        const int tonic = TonicOf(key);
        const int s = LettersBetween(kTrebleBottom, tonic);
        const int b = LettersBetween(kBassBottom, tonic);
        if (rhythm.firstRest) {
            ClickPaletteButton(PaletteId::Rests, rhythm.firstRest);
            for (int staff : {upper, lower}) Click(frm.StaffLines(staff), kBassX, kTimeY);
        }
        std::vector<int> first =
            WriteChordOf(key, upper, kind.degrees.first, s, b + kind.firstBass, fault, false, rhythm.first);
        const std::vector<int> second =
            WriteChordOf(key, upper + 1, kind.degrees.second, s, b + kind.secondBass, fault, true, rhythm.second);
        if (rhythm.dottedSecond) {
            ClickPaletteButton(PaletteId::Notes, "Dot");
            for (int i : second) Click(frm.NoteSymbol(i), 15.0 * frm.NoteSymbol(i).NoteLeft + 95, 1020);
        }
        return first;
    }

    // Opens the lesson at a counter with the next fixed seeds until every
    // key of the exercise passes `wanted`.
    void OpenWith(int lesson, int counter, const std::function<bool(const MusicKey&)>& wanted) {
        OpenAt(lesson, counter, Mode::Test);
        for (std::uint32_t seed = 1;; ++seed) {
            bool all = true;
            for (int k = 1; k <= WriteCadencesKeyCount(lesson); ++k) all = all && wanted(frm.ChordSymbol(k));
            if (all) return;
            ASSERT_LT(seed, 2000u) << "no such exercise of lesson " << lesson;
            Randomize(seed);
            CurrentLesson().generate(frm);
        }
    }
    int Attempts(int lesson) const { return g.LessonAttempts[static_cast<size_t>(lesson)]; }
};

bool Any(const MusicKey&) { return true; }

TEST(WriteCadencesInstruction, TimeAndKindFollowTheExercise) {
    struct Case {
        int lesson, counter;
        const char* time;
        const char* kind;  // nullptr: no sentence
    };
    const Case cases[] = {
        {68, 2, "2/2", "a perfect cadence"},      {68, 3, "2/2", "a plagal cadence"},
        {68, 4, "2/4", "a perfect cadence"},      {68, 7, "3/4", "a plagal cadence"},
        {70, 2, "2/2", "imperfect cadence (I-V)"}, {70, 5, "2/4", "imperfect cadence (IV-V)"},
        {71, 3, "2/2", "each of the three kinds"}, {71, 6, "3/4", "each of the three kinds"},
        {68, 1, nullptr, nullptr},                {70, 8, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = WriteCadencesInstruction(c.lesson, c.counter);
        SCOPED_TRACE(QStringLiteral("%1 at %2: %3").arg(c.lesson).arg(c.counter).arg(text).toStdString());
        if (!c.time) {
            EXPECT_TRUE(text.isEmpty());
            EXPECT_EQ(AskedCadenceTimeOf(text).beats, 0);
            continue;
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("Write in %1 time, a two bar example of ").arg(c.time)));
        EXPECT_TRUE(text.contains(QLatin1String(c.kind)));
    }
    EXPECT_EQ(WriteCadencesInstruction(68, 6),
              "Write in 3/4 time, a two bar example of a perfect cadence in each of these keys.");
    EXPECT_EQ(WriteCadencesInstruction(71, 2), "Write in 2/2 time, a two bar example of each of the three kinds of "
                                               "cadences in the following key.");
    const AskedCadenceTime threeFour = AskedCadenceTimeOf(WriteCadencesInstruction(70, 7));
    EXPECT_EQ(threeFour.pulses, 2);
    EXPECT_EQ(threeFour.beat, 2);
    EXPECT_EQ(threeFour.beats, 3);
}

TEST_F(WriteCadencesTest, ExercisesShowEmptyStavesAndTheKeysToWriteIn) {
    for (int lesson : {68, 70, 71}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        EXPECT_TRUE((*frm.lblLessonName)->toPlainText().startsWith(QStringLiteral("%1. Write in 2/2 time").arg(lesson)));
        const int n = WriteCadencesKeyCount(lesson);
        std::set<int> keys;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Randomize(seed);
            CurrentLesson().generate(frm);
            EXPECT_EQ(frm.ChordSymbol.UBound(), n);
            EXPECT_EQ(frm.lblAs.UBound(), 2 * n);
            EXPECT_TRUE(InUseIndexes(frm.NoteSymbol, kNoteColumn).empty());
            EXPECT_EQ(frm.StaffLines.UBound(), 14);
            for (int k = 1; k <= n; ++k) {
                keys.insert(frm.ChordSymbol(k).KeyScale);
                EXPECT_EQ(frm.lblAs(k).Caption.v(), frm.lblAs(n + k).Caption.v());
            }
        }
        const int widest = lesson == 68 ? 4 : 6;
        EXPECT_EQ(*keys.begin(), -widest);
        EXPECT_EQ(*keys.rbegin(), widest);
        EXPECT_EQ(frm.lblAs(1).Caption.v(), "a)");
    }
}

TEST_F(WriteCadencesTest, Lesson68RightCadencesScoreFullMarks) {
    OpenWith(68, 2, Any);
    for (int c = 1; c <= kCadenceCount; ++c) WriteCadence(c, c, kPerfect);
    // Four voices a chord, two chords a cadence, and a time signature on
    // each staff of each cadence.
    EXPECT_EQ(InUseNotes().size(), 24u);
    EXPECT_EQ(InUseIndexes(frm.tmMeter, kMetreColumn).size(), 6u);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));
    for (int k = 1; k <= kCadenceCount; ++k) ExpectUnmarked(frm.ChordSymbol(k));
    EXPECT_FALSE(frm.fExerciseOpen);
}

TEST_F(WriteCadencesTest, Lesson68FaultsFailTheirCadenceOnly) {
    struct Case {
        const char* what;
        int counter;
        Fault fault;         // at cadence b)
        const char* score;
        const QString* noteMark;   // on b)'s first chord
        const QString* metreMark;  // on b)'s time signatures
    };
    const Case cases[] = {
        {"a voice leaping an octave", 3, {.leapingVoice = 1}, "66%", &kIncorrectResolution, nullptr},
        {"2/4 in a 2/2 exercise", 2, {.timeValue = 1}, "66%", &kMissingNotes, &kIncorrectTimeSignature},
        {"3/4 in a 2/2 exercise", 2, {.timeBeat = 1}, "66%", &kMissingNotes, &kIncorrectTimeSignature},
        {"a time signature on the upper staff only", 2, {.upperTimeOnly = true}, "66%", &kMissingNotes,
         &kMissingTimeSignature},
        {"no time signature of its own", 2, {.noTime = true}, "100%", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWith(68, c.counter, Any);
        const WrittenKind& kind = c.counter % 2 == 0 ? kPerfect : kPlagal;
        WriteCadence(1, 1, kind);
        const std::vector<int> faulty = WriteCadence(2, 2, kind, c.fault);
        WriteCadence(3, 3, kind);
        PressStop();
        EXPECT_EQ(Score(), c.score);
        for (int i : faulty) {
            if (c.noteMark)
                ExpectMarked(frm.NoteSymbol(i), *c.noteMark);
            else
                ExpectUnmarked(frm.NoteSymbol(i));
        }
        for (int i : InUseIndexes(frm.tmMeter, kMetreColumn)) {
            const bool atB = frm.tmMeter(i).Tag.v() == "4" || frm.tmMeter(i).Tag.v() == "11";
            if (atB && c.metreMark)
                ExpectMarked(frm.tmMeter(i), *c.metreMark);
            else
                ExpectUnmarked(frm.tmMeter(i));
        }
    }
}

TEST_F(WriteCadencesTest, Lesson70MinorDominantNeedsItsLeadingNote) {
    OpenWith(70, 2, [](const MusicKey& k) { return k.ScaleMode == 1; });
    WriteCadence(1, 1, kImperfectFromI);
    WriteCadence(2, 2, kImperfectFromI, {.plainLeadingNote = true});
    WriteCadence(3, 3, kImperfectFromI);
    PressStop();
    EXPECT_EQ(Score(), "66%");
    // The V chord of b) is its second chord.
    for (int i : InUseNotes()) {
        const Note& n = frm.NoteSymbol(i);
        if (n.Tag.v() == "5" || n.Tag.v() == "12")
            ExpectMarked(n, kIncorrectTriad);
        else
            ExpectUnmarked(n);
    }
}

// G sharp and D sharp minor raise their leading note to a double sharp: the
// student writes it with the Accidentals palette's Double Sharp.
TEST_F(WriteCadencesTest, Lesson70SharpMinorLeadingNoteIsWrittenWithTheDoubleSharp) {
    OpenAt(70, 2, Mode::Test);
    for (std::uint32_t seed = 1; !(frm.ChordSymbol(1).ScaleMode == 1 && frm.ChordSymbol(1).KeyScale >= 5); ++seed) {
        ASSERT_LT(seed, 2000u) << "no sharp minor key at a)";
        Randomize(seed);
        CurrentLesson().generate(frm);
    }
    const int key = frm.ChordSymbol(1).KeyScale;
    ASSERT_TRUE(key == 5 || key == 6) << key;  // G sharp or D sharp minor
    for (int c = 1; c <= kCadenceCount; ++c) WriteCadence(c, c, kImperfectFromI);
    int doubleSharps = 0;
    for (int i : InUseNotes()) doubleSharps += frm.NoteSymbol(i).AccidentalName == accDoubleSharp;
    EXPECT_GE(doubleSharps, 2);  // the V chord's leading note in both staves' voices or the bass
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));
}

TEST_F(WriteCadencesTest, Lesson70IVtoV) {
    OpenWith(70, 3, Any);
    for (int c = 1; c <= kCadenceCount; ++c) WriteCadence(c, c, kImperfectFromIV);
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

TEST_F(WriteCadencesTest, ThreeFourBarsWithRestsAndTwoChordsInTheSecondBar) {
    OpenWith(68, 6, Any);
    for (int c = 1; c <= kCadenceCount; ++c) WriteCadence(c, c, kPerfect, {}, kThreeFourBars);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));

    // A quarter rest in place of the half leaves the bar a beat short.
    OpenWith(68, 6, Any);
    WriteCadence(1, 1, kPerfect, {}, kThreeFourBars);
    WriteCadence(2, 2, kPerfect, {}, {"Quarter", "Quarter", "Half", true});
    WriteCadence(3, 3, kPerfect, {}, kThreeFourBars);
    PressStop();
    EXPECT_EQ(Score(), "66%");
}

TEST_F(WriteCadencesTest, Lesson71EachKindEarnsOnce) {
    struct Case {
        const char* what;
        std::array<const WrittenKind*, 3> kinds;
        const char* score;
        std::array<bool, 3> repeated;  // first chord "Incorrect kind of Cadence."
    };
    const Case cases[] = {
        {"perfect, plagal, imperfect", {&kPerfect, &kPlagal, &kImperfectFromI}, "100%", {false, false, false}},
        {"imperfect from IV counts as imperfect", {&kImperfectFromIV, &kPerfect, &kPlagal}, "100%",
         {false, false, false}},
        {"three perfect cadences", {&kPerfect, &kPerfect, &kPerfect}, "33%", {false, true, true}},
        {"both imperfect forms", {&kImperfectFromI, &kImperfectFromIV, &kPlagal}, "66%", {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A key with a signature, written at a) only: it serves b) and c).
        OpenWith(71, 2, [](const MusicKey& k) { return k.KeyScale != 0; });
        std::array<std::vector<int>, 3> first;
        for (int k = 0; k < 3; ++k)
            first[static_cast<size_t>(k)] =
                WriteCadence(k + 1, 1, *c.kinds[static_cast<size_t>(k)], {.noSignature = k > 0});
        PressStop();
        EXPECT_EQ(Score(), c.score);
        for (int k = 0; k < 3; ++k)
            for (int i : first[static_cast<size_t>(k)]) {
                if (c.repeated[static_cast<size_t>(k)])
                    ExpectMarked(frm.NoteSymbol(i), kIncorrectCadenceKind);
                else
                    ExpectUnmarked(frm.NoteSymbol(i));
            }
    }
}

// A cadence scores whole, but a chord with a voice erased is marked alone:
// the cadence earns nothing, that chord's notes read "Incorrect Triad." and
// the other chord of the cadence, right for the kind it was written as,
// stays black with every other cadence.
TEST_F(WriteCadencesTest, AChordWithAVoiceErasedIsMarkedAlone) {
    struct Case {
        int lesson, counter;
        std::array<const WrittenKind*, 3> kinds;
        int cadence;  // 1..3, the one spoilt
        bool firstChord;
    };
    const Case cases[] = {
        {71, 2, {&kPerfect, &kPlagal, &kImperfectFromI}, 1, false},
        {71, 2, {&kPerfect, &kPlagal, &kImperfectFromI}, 1, true},
        {71, 2, {&kPerfect, &kPlagal, &kImperfectFromI}, 2, false},
        {71, 2, {&kImperfectFromIV, &kPerfect, &kPlagal}, 1, false},
        {71, 2, {&kPerfect, &kPlagal, &kImperfectFromI}, 3, true},
        {68, 2, {&kPerfect, &kPerfect, &kPerfect}, 2, false},
        {70, 3, {&kImperfectFromIV, &kImperfectFromIV, &kImperfectFromIV}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " cadence " << c.cadence
                                        << (c.firstChord ? " first chord" : " second chord"));
        OpenWith(c.lesson, c.counter, [](const MusicKey& k) { return k.KeyScale != 0; });
        for (int k = 1; k <= kCadenceCount; ++k)
            WriteCadence(k, c.lesson == 71 ? 1 : k, *c.kinds[static_cast<size_t>(k - 1)],
                         {.noSignature = c.lesson == 71 && k > 1});
        // The notes of a bar's chord, on its upper staff and the one below.
        auto chordOf = [&](int upper) {
            std::vector<int> notes;
            for (int i : InUseNotes()) {
                const QString tag = frm.NoteSymbol(i).Tag;
                if (tag == QString::number(upper) || tag == QString::number(CadenceLowerStaff(upper)))
                    notes.push_back(i);
            }
            return notes;
        };
        const int spoiltBar = CadenceFirstBarStaff(c.cadence) + (c.firstChord ? 0 : 1);
        std::vector<int> spoilt = chordOf(spoiltBar);
        ASSERT_EQ(spoilt.size(), 4u);
        // An upper voice without a sign (the Eraser takes a sign off first).
        const auto voice = std::find_if(spoilt.begin(), spoilt.end(), [&](int i) {
            return frm.NoteSymbol(i).Tag.v() == QString::number(spoiltBar) && frm.NoteSymbol(i).AccidentalName == 0;
        });
        ASSERT_NE(voice, spoilt.end());
        std::iter_swap(spoilt.begin(), voice);
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        Note& erased = frm.NoteSymbol(spoilt.front());
        const QPointF head = erased.HeadRect().center();
        ClickAt(head.x(), head.y());
        ASSERT_FALSE(frm.NoteSymbol.IsLoaded(spoilt.front()) && g.SymbolInUse(spoilt.front(), kNoteColumn));
        spoilt.erase(spoilt.begin());
        PressStop();
        EXPECT_EQ(Score(), "66%");
        ExpectLostMarksShown();
        for (int i : InUseNotes()) {
            const bool inSpoilt = std::find(spoilt.begin(), spoilt.end(), i) != spoilt.end();
            ExpectVerdict(frm.NoteSymbol(i), inSpoilt, kIncorrectTriad);
        }
        for (int k = 1; k <= WriteCadencesKeyCount(c.lesson); ++k) ExpectUnmarked(frm.ChordSymbol(k));
    }
}

TEST_F(WriteCadencesTest, Lesson71WrongSignatureAtALaterCadenceFailsIt) {
    OpenWith(71, 2, [](const MusicKey& k) { return k.KeyScale > 0; });
    WriteCadence(1, 1, kPerfect);
    WriteCadence(2, 1, kPlagal, {.noSignature = true});
    // One flat at c) where the key has sharps.
    ClickPaletteButton(PaletteId::Accidentals, "Flat");
    const std::vector<int> before = InUseIndexes(frm.KeySign, kKeySignColumn);
    Click(frm.StaffLines(6), 300, 450 + 75 * 4);
    int flat = 0;
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
        if (std::find(before.begin(), before.end(), i) == before.end()) flat = i;
    ASSERT_NE(flat, 0);
    WriteCadence(3, 1, kImperfectFromI, {.noSignature = true});
    PressStop();
    EXPECT_EQ(Score(), "66%");
    ExpectMarked(frm.KeySign(flat), kIncorrectKeySignature);
    ExpectMarked(frm.ChordSymbol(1), kIncorrectKeyName);
}

// Presses with the pointer on the lesson frame (twips), as the window system
// sends them to whatever stands there.
struct FramePresses : WriteCadencesTest {
    // The frame point over `step` (0 the bottom line) of staff S, `x` twips
    // into it.
    QPointF At(int S, double x, int step) const {
        const Staff& staff = frm.StaffLines(S);
        return {staff.Left + x, staff.Top + kBottomLine - 75.0 * step};
    }
    int PressAt(const QPointF& p) {
        const std::vector<int> before = InUseNotes();
        ClickAt(p.x(), p.y());
        return NoteAddedSince(before);
    }
    // The time asked (2/2 in the first exercises) written at a) on both
    // staves: the exercise's time.
    void WriteTwoTwo() {
        int beat = 0, value = 0;
        AskedTimeButtons(beat, value);
        for (int S : {2, 9}) {
            PressTime(beat, value);
            Click(frm.StaffLines(S), kTimeX, kTimeY);
        }
        ASSERT_TRUE(frm.tmMeter.IsLoaded(1));
        ASSERT_EQ(BarLengthInQuarters(frm.tmMeter(1).Pulses, frm.tmMeter(1).noteValue), 4);
    }
    // The bar line that ends staff S.
    double BarLineOf(int S) const {
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            if (frm.Bar.IsLoaded(b) && std::abs(frm.Bar(b).Left - (frm.StaffLines(S).Left + frm.StaffLines(S).Width - 75)) < 1)
                return frm.Bar(b).Left;
        ADD_FAILURE() << "no bar line ends staff " << S;
        return 0;
    }
};

// A note pressed anywhere on a bar that a chord fills joins that chord, on
// the bare staff or through a tall note of the other row; a bar with room
// takes the next note of its rhythm, and no note stands past the bar's line:
// one the bar's time has no room for is not added, one the spacing would put
// past the line stands just before it.
TEST_F(FramePresses, Lesson71NotesStayInTheirBarsAndJoinTheChordThatFillsIt) {
    OpenWith(71, 2, Any);
    WriteTwoTwo();
    std::map<int, int> chord;
    for (int S : {3, 7, 10, 14}) {  // the second bars; 7 and 14 end the row
        SCOPED_TRACE(S);
        ClickPaletteButton(PaletteId::Notes, "Whole");
        chord[S] = PressAt(At(S, 600, 2));
        ASSERT_NE(chord[S], 0);
        // On the bare staff right of the chord.
        const int joined = PressAt(At(S, 1150, 4));
        ASSERT_NE(joined, 0);
        EXPECT_EQ(frm.NoteSymbol(joined).Left, frm.NoteSymbol(chord[S]).Left);
        EXPECT_EQ(frm.NoteSymbol(joined).RhythmicOffset, 8192);
    }
    // Through the chord of the other row, whose control reaches down over
    // staff 10 right of its head.
    Note& tall = frm.NoteSymbol(chord[3]);
    const double y = At(10, 0, 9).y() - tall.Top;
    ASSERT_LT(y, tall.Height);
    ASSERT_EQ(HitTestArray(1000, y, tall, frm.StaffLines), 10);
    const std::vector<int> before = InUseNotes();
    Click(tall, 1000, y);
    const int through = NoteAddedSince(before);
    ASSERT_NE(through, 0);
    EXPECT_EQ(frm.NoteSymbol(through).Tag.v(), "10");
    EXPECT_EQ(frm.NoteSymbol(through).Left, frm.NoteSymbol(chord[10]).Left);

    // Cadence c)'s first bar: a half, then a whole that would end past the
    // bar adds nothing; a half on the second beat fits.
    ClickPaletteButton(PaletteId::Notes, "Half");
    ASSERT_NE(PressAt(At(6, 1000, 2)), 0);
    ClickPaletteButton(PaletteId::Notes, "Whole");
    EXPECT_EQ(PressAt(At(6, 2200, 3)), 0);
    ClickPaletteButton(PaletteId::Notes, "Half");
    const int second = PressAt(At(6, 2200, 3));
    ASSERT_NE(second, 0);
    EXPECT_EQ(frm.NoteSymbol(second).RhythmicOffset, 8192);

    // Two halves in a second bar: the spacing would put the second past the
    // row's final bar line.
    OpenWith(71, 2, Any);
    WriteTwoTwo();
    ClickPaletteButton(PaletteId::Notes, "Half");
    ASSERT_NE(PressAt(At(7, 600, 2)), 0);
    const int last = PressAt(At(7, 1100, 4));
    ASSERT_NE(last, 0);
    EXPECT_EQ(frm.NoteSymbol(last).RhythmicOffset, 8192);
    for (int i : InUseNotes()) {
        const int S = frm.NoteSymbol(i).Tag.v().toInt();
        SCOPED_TRACE(i);
        EXPECT_LT(frm.NoteSymbol(i).HeadRect().right(), BarLineOf(S));
    }
}

// The pointer resting where a press would add a note shows that note where
// the press puts it: in the bar's next beat, however far right the pointer
// is; in the column of the chord it joins; through a tall note over another
// staff; and nothing where the press adds nothing.
TEST_F(FramePresses, Lesson71ThePreviewShowsWhereThePressPutsTheNote) {
    OpenWith(71, 2, Any);
    WriteTwoTwo();
    const Note& preview = *frm.NotePreview;
    auto previewThenPress = [&](const QPointF& p) {
        HoverAt(p.x(), p.y());
        EXPECT_TRUE(preview.Visible.v()) << "no preview at " << p.x() << ", " << p.y();
        const double left = preview.Left, top = preview.Top;
        const int k = PressAt(p);
        EXPECT_NE(k, 0);
        if (k == 0) return 0;
        EXPECT_EQ(frm.NoteSymbol(k).Left.v(), left);
        EXPECT_EQ(frm.NoteSymbol(k).Top.v(), top);
        return k;
    };

    ClickPaletteButton(PaletteId::Notes, "Half");
    const int first = previewThenPress(At(2, 2000, 4));  // well right of where the bar's first note stands
    ASSERT_NE(first, 0);
    ClickPaletteButton(PaletteId::Notes, "Whole");
    const int chord = previewThenPress(At(3, 600, 2));
    const int joined = previewThenPress(At(3, 1150, 5));
    EXPECT_EQ(frm.NoteSymbol(joined).Left, frm.NoteSymbol(chord).Left);

    // Through the chord's control, over the staff below.
    Note& tall = frm.NoteSymbol(chord);
    const double y = At(10, 0, 9).y() - tall.Top;
    ASSERT_EQ(HitTestArray(1000, y, tall, frm.StaffLines), 10);
    EXPECT_EQ(HoverAt(tall.Left + 1000, tall.Top + y), &tall);
    EXPECT_TRUE(preview.Visible.v());
    const double left = preview.Left, top = preview.Top;
    const std::vector<int> before = InUseNotes();
    Click(tall, 1000, y);
    const int through = NoteAddedSince(before);
    ASSERT_NE(through, 0);
    EXPECT_EQ(frm.NoteSymbol(through).Left.v(), left);
    EXPECT_EQ(frm.NoteSymbol(through).Top.v(), top);

    // A whole after the half has no room in the bar: no preview, no note.
    const QPointF full = At(2, 2400, 3);
    HoverAt(full.x(), full.y());
    EXPECT_FALSE(preview.Visible.v());
    EXPECT_EQ(PressAt(full), 0);
}

TEST_F(WriteCadencesTest, StopWithoutATimeSignatureKeepsTheExerciseOpenUntilTheTimeRunsOut) {
    OpenWith(71, 2, Any);
    const int attempts = Attempts(71);
    const QString saved = SavedLine(71);
    WriteCadence(1, 1, kPerfect, {.noTime = true});
    PressStop();
    ExpectMarked(frm.ChordSymbol(1), kMissingTimeSignature);
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_TRUE(frm.Timer1.isActive());
    EXPECT_FALSE(frm.cmdGo->Enabled);
    EXPECT_EQ(Attempts(71), attempts);
    EXPECT_EQ(SavedLine(71), saved);

    // The allowance, and the minute the countdown adds.
    Fakes().clock.Advance(270'000 + 60'000 + 1'000);
    Timer1_Timer(frm);
    EXPECT_EQ(Score(), "0%");
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_TRUE(frm.cmdGo->Enabled);
    EXPECT_EQ(Attempts(71), attempts + 1);
    ExpectMarked(frm.ChordSymbol(1), kMissingTimeSignature);
    EXPECT_NE(SavedLine(71), saved);
}

TEST_F(WriteCadencesTest, StopWithoutATimeSignatureLeavesAFullAttemptCountAlone) {
    OpenWith(68, 2, Any);
    g.LessonAttempts[68] = kMaxLessonAttempts;
    PressStop();
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_EQ(Attempts(68), kMaxLessonAttempts);
}

TEST_F(WriteCadencesTest, AnExerciseWithoutATaskFailsEveryCadence) {
    // Past the last counter the lesson has no sentence, so no time is asked
    // and no bar can be right.
    Open(68, Mode::Practice);
    frm.nExerciseCounter = 8;
    CurrentLesson().generate(frm);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "68. ");
    for (int c = 1; c <= kCadenceCount; ++c) WriteCadence(c, c, kPerfect, {.timeBeat = 0, .timeValue = 0});
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i : InUseNotes()) ExpectMarked(frm.NoteSymbol(i), kMissingNotes);
}

// One exercise of lesson 68 as the student sees it after Stop: cadence b)
// with a voice leaping away from its resolution.
TEST_F(WriteCadencesTest, Lesson68ExerciseGradedLooksAsDrawn) {
    OpenAt(68, 2, Mode::Practice);
    WriteCadence(1, 1, kPerfect);
    WriteCadence(2, 2, kPerfect, {.leapingVoice = 2});
    WriteCadence(3, 3, kPerfect);
    PressStop();
    ASSERT_EQ(Score(), "66%");
    QImage img(frm.fraLesson0->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/cadences/golden", "lesson68_exercise1");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson68_window.png");
}

}  // namespace

}  // namespace write_cadences_test
}  // namespace tqtest

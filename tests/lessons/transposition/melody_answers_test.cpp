// Lessons 90-94 end to end: an exercise laid out by the lesson, the copy
// written on the answer row, Stop, and what the student sees.
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/transposition/melody_copy_writer.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/engraving.h"

namespace melody_answers_test {

using namespace tq;

namespace {

struct MelodyAnswerTest : tqtest::LessonTest {
    // Opens the lesson and goes on to the first exercise that `wanted`
    // accepts (at most 60), grading each one passed unanswered.
    void OpenExercise(int lesson, Mode mode, const std::function<bool()>& wanted) {
        Open(lesson, mode);
        for (int e = 0; e < 60 && !wanted(); ++e) {
            PressStop();
            if (mode == Mode::Practice) modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
        ASSERT_TRUE(wanted()) << "no such exercise in lesson " << lesson;
    }
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }
    bool Minor() const { return MinorMelody(g.nMelody); }
    QString Caption() const { return frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString(); }
    // Whether the given melody has a beam.
    bool GivenBeam() {
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
            if (frm.BeamFlag(b).Tag.v().toInt() < 6) return true;
        return false;
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(i));
        for (int i : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) ExpectUnmarked(frm.BeamFlag(i));
        ExpectUnmarked(frm.ClefSymbol(1));
        ExpectUnmarked(frm.ClefSymbol(2));
        ExpectUnmarked(frm.tmMeter(1));
        ExpectUnmarked(frm.tmMeter(2));
    }
    // The copy of an octave lesson reads the given letters in its own clef:
    // the heights the grader accepts are the melody's pitches.
    void ExpectSameLetters() {
        std::vector<int> given, answer;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            if (frm.NoteSymbol(i).rest) continue;
            (frm.NoteSymbol(i).Tag.v().toInt() <= 5 ? given : answer).push_back(i);
        }
        ASSERT_EQ(given.size(), answer.size());
        for (size_t k = 0; k < given.size(); ++k) {
            const Note& gv = frm.NoteSymbol(given[k]);
            const Note& an = frm.NoteSymbol(answer[k]);
            EXPECT_EQ(LetterIndexAtStep(frm, answer[k], frm.NoteSymbol, frm.ClefSymbol(2),
                                        frm.StaffLines(an.Tag.v().toInt())),
                      LetterIndexAtStep(frm, given[k], frm.NoteSymbol, frm.ClefSymbol(1),
                                        frm.StaffLines(gv.Tag.v().toInt())))
                << "note " << k + 1;
        }
    }
    // The first answer note (in element order) whose given partner carries
    // a sign; 0 when none.
    int SignedCopy() {
        std::vector<int> given, answer;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const int seg = frm.NoteSymbol(i).Tag.v().toInt();
            (seg <= 5 ? given : answer).push_back(i);
        }
        for (size_t k = 0; k < given.size() && k < answer.size(); ++k)
            if (frm.NoteSymbol(given[k]).AccidentalName.v() != 0) return answer[k];
        return 0;
    }
};

// Lesson 94 draws an interval only where its answer can be written: every
// given note moved by the interval named stands on the answer staff or up to
// the space past its third leger line (seed 89 drew "up a perfect fourth"
// for a melody reaching D6, whose answer needs G6 on the fourth leger line).
TEST_F(MelodyAnswerTest, AnIntervalIsAskedOnlyWhereItsAnswerCanBeWritten) {
    struct Interval {
        const char* words;
        int steps;
    };
    constexpr Interval kIntervals[] = {{"up a major second", 1},     {"up a major third", 2},
                                       {"up a minor third", 2},      {"up a perfect fourth", 3},
                                       {"down a major second", -1},  {"down a major third", -2},
                                       {"down a minor third", -2},   {"down a perfect fourth", -3}};
    int intervals = 0;
    for (unsigned seed = 80; seed <= 100; ++seed) {
        Open(94, Mode::Practice, seed);
        const Interval* asked = nullptr;
        for (const Interval& i : kIntervals)
            if (Caption().contains(QLatin1String(i.words))) asked = &i;
        if (!asked) continue;
        ++intervals;
        for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const tq::Note& note = frm.NoteSymbol(n);
            if (note.rest || !note.Visible) continue;
            const Staff& staff = frm.StaffLines(note.Tag.v().toInt());
            const double centre = note.Top + 15.0 * note.NoteTop + symbols::kHeadCentreY;
            const int step = static_cast<int>(std::lround((tqtest::StepY(staff, 0) - centre) / 75));
            EXPECT_GE(step + asked->steps, -7) << "seed " << seed << ", " << asked->words;
            EXPECT_LE(step + asked->steps, 15) << "seed " << seed << ", " << asked->words;
        }
    }
    EXPECT_GE(intervals, 3);
}

TEST_F(MelodyAnswerTest, RightCopiesScoreFullAndASecondStopOnlyRefreshesTheTip) {
    struct Case {
        int lesson;
        std::function<bool(MelodyAnswerTest&)> wanted;
    };
    const Case cases[] = {
        {92, [](MelodyAnswerTest& t) {
             return t.Instruction().contains("alto") || t.Instruction().contains("tenor");
         }},
        {94, [](MelodyAnswerTest& t) { return t.Caption().contains("for "); }},
        {93, [](MelodyAnswerTest& t) { return t.Caption().contains("into"); }},
        {90, [](MelodyAnswerTest& t) { return t.Minor(); }},
        {91, [](MelodyAnswerTest& t) { return t.Minor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        OpenExercise(c.lesson, Mode::Test, [&] { return c.wanted(*this); });
        const QString before = SavedLine(c.lesson);
        tqtest::WriteMelodyCopy(frm);
        PressStop();
        EXPECT_EQ(Score(), "100%") << Instruction().toStdString() << " / " << Caption().toStdString();
        ExpectNothingRed();
        if (c.lesson <= 92) ExpectSameLetters();
        EXPECT_NE(SavedLine(c.lesson), before);
        const QString saved = SavedLine(c.lesson);
        // A note changed after grading: only the tool tip follows.
        frm.NoteSymbol(InUseIndexes(frm.NoteSymbol, kNoteColumn).back()).Note = 5;
        PressStop();
        EXPECT_EQ(Score(), "100%");
        EXPECT_NE(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
        EXPECT_EQ(SavedLine(c.lesson), saved);
    }
}

TEST_F(MelodyAnswerTest, MissingTimeSignatureAndTheKeyInTheOtherMode) {
    OpenExercise(91, Mode::Practice, [] { return true; });
    tqtest::WriteMelodyCopy(frm, {.timeSignature = false, .keyNameMode = Minor() ? 0 : 1});
    PressStop();
    ExpectMarked(frm.tmMeter(1), "Missing Time Signature.");
    ExpectMarked(frm.ChordSymbol(1), "Incorrect key name.");
    EXPECT_EQ(Score(), "80%");
}

TEST_F(MelodyAnswerTest, AMinorLeadingNoteWithoutItsSignAndAnOmittedBeam) {
    auto signedGiven = [&] {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).AccidentalName.v() != 0) return true;
        return false;
    };
    OpenExercise(90, Mode::Practice, [&] { return Minor() && signedGiven(); });
    tqtest::WriteMelodyCopy(frm);
    const int copy = SignedCopy();
    ASSERT_GT(copy, 0);
    frm.NoteSymbol(copy).AccidentalName = 0;
    PressStop();
    ExpectMarked(frm.NoteSymbol(copy), "Incorrect accidental.");
    EXPECT_NE(Score(), "100%");

    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    OpenExercise(90, Mode::Practice, [&] { return GivenBeam(); });
    tqtest::WriteMelodyCopy(frm, {.beams = false});
    PressStop();
    for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) ExpectMarked(frm.BeamFlag(b), "Incorrect Beaming.");
    EXPECT_NE(Score(), "100%");
}

// The given beam a copy leaves out turns red, and the pointer anywhere on its
// lines tells why, though the beam lets the mouse through to the notes.
TEST_F(MelodyAnswerTest, AnOmittedBeamTellsItsReasonAllAlongItsLines) {
    OpenExercise(94, Mode::Practice, [&] { return GivenBeam(); });
    tqtest::WriteMelodyCopy(frm, {.beams = false});
    PressStop();
    const std::map<QString, int> tips = ToolTipsOverRed(1);
    EXPECT_EQ(tips.count(QString()), 0u);
    ASSERT_EQ(tips.count("Incorrect Beaming."), 1u);
    EXPECT_GT(tips.at("Incorrect Beaming."), 20);
}

// A given note left out costs its share and shows why, as the page says:
// with nothing written, every given note and rest is red, beside the
// missing clef and time signature.
TEST_F(MelodyAnswerTest, NotesLeftOutAreMarkedOnTheGivenMelodyAsTheHelpPageSays) {
    QFile page(":/help/lesson94.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(help.contains("A given note or rest you leave out turns red with &quot;Missing note.&quot; or "
                              "&quot;Missing rest.&quot; and earns nothing."));
    Open(94, Mode::Practice);
    PressStop();
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        ExpectMarked(frm.NoteSymbol(i), frm.NoteSymbol(i).rest ? "Missing rest." : "Missing note.");
    ExpectMarked(frm.ClefSymbol(1), "Missing Clef Sign.");
    ExpectMarked(frm.tmMeter(1), "Missing Time Signature.");
    ExpectLostMarksShown();
}

// A flagged note the student writes high on the copy stems down, its flags
// hanging up beside its head: the stem grows until they keep two white
// pixels from it, as the given melody's stems do.
TEST_F(MelodyAnswerTest, AWrittenStemDownKeepsItsFlagsClearOfItsHead) {
    for (int lesson : {90, 92, 94}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        constexpr int kCopyNotes = 7;  // the copy's notes staff, its first bar
        for (const char* value : {"Eighth", "Sixteenth"}) {
            SCOPED_TRACE(value);
            const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            ClickPaletteButton(PaletteId::Notes, value);
            Click(frm.StaffLines(kCopyNotes), std::string(value) == "Eighth" ? 700 : 1400, 450);  // on the top line
            int written = 0;
            for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
                if (std::find(before.begin(), before.end(), i) == before.end()) written = i;
            ASSERT_NE(written, 0);
            const Note& n = frm.NoteSymbol(written);
            ASSERT_EQ(n.StemDirection.v(), 0) << "a high note stems down";
            EXPECT_GE(n.WhitePixelsFromFlagToHead(), 2) << "stem length " << n.StemLength.v();
        }
    }
}

// A clef dragged without a tool and let go on a space of the answer row's
// clef segment stands on the nearest line its kind stands on, as a pressed
// one does: a C clef on the middle or the fourth line, a treble clef on its
// G line.
TEST_F(MelodyAnswerTest, AClefDroppedOnASpaceStandsOnTheNearestLineOfItsKind) {
    Open(92, Mode::Practice);
    const Staff& segment = frm.StaffLines(6);
    // The step of the segment the clef's own line stands on.
    const auto step = [&](const tq::Clef& clef) {
        return 8 - static_cast<int>(std::lround((clef.Top + 720 - segment.Top - 15.0 * segment.LineTop) / 75));
    };
    struct Case {
        const char* tool;
        int pressedOn;  // the line it is pressed on
        int movedBy;    // steps up it is dragged
        int lands;
    };
    const Case cases[] = {{"C_Clef", 4, 3, 6}, {"C_Clef", 6, -3, 4}, {"C_Clef", 4, -3, 4}, {"Treble", 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " dragged " + std::to_string(c.movedBy));
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn))
            if (i > 1) {
                frm.ClefSymbol.Unload(i);
                g.SymbolInUse(i, kClefColumn) = false;
            }
        ClickPaletteButton(PaletteId::Clef, c.tool);
        Click(frm.StaffLines(6), 300, tqtest::StepY(segment, c.pressedOn) - segment.Top);
        ClickPaletteButton(PaletteId::Clef, c.tool);  // the tool up again
        ASSERT_TRUE(frm.ClefSymbol.IsLoaded(2));
        tq::Clef& clef = frm.ClefSymbol(2);
        EXPECT_EQ(step(clef), c.pressedOn);
        // Held by its own line, let go that many steps higher.
        Drag(clef, clef.Left + 100, clef.Top + 720 - 75.0 * c.movedBy, 100, 720);
        EXPECT_EQ(step(clef), c.lands);
    }
}


// Lessons 90-92 name the key on their one key line with the Letter Names
// palette, in the mode the palette shows whether Major or Minor is pressed
// before the letter or after it; a sign the key's plain tonic lacks ("E♯
// major" for E major) makes it a wrong name. Each row: an exercise of the
// lesson, the mode pressed before the letter, a sign the tonic lacks or
// none, and whether the right mode is pressed after it all.
TEST_F(MelodyAnswerTest, TheKeyIsNamedInTheModeThePaletteShowsAndWithoutASignItsTonicLacks) {
    const auto key = [this] { return frm.ChordSymbol(0).KeyScale.v(); };
    const auto plainTonic = [&] { return key() != 0 && tqref::KeyOf(key(), Minor()).alter == 0; };
    struct Case {
        int lesson;
        const char* exercise;
        std::function<bool(MelodyAnswerTest&)> wanted;
        bool modeFirst;   // the melody's mode pressed before the letter, else the other mode
        bool lackedSign;  // a sign the plain tonic lacks, on a key of sharps a sharp, else a flat
        bool right;
    };
    const Case cases[] = {
        {90, "major, named in minor, then Major", [](MelodyAnswerTest& t) { return !t.Minor(); }, false, false, true},
        {91, "minor on a sharp tonic with no major key (g♯, d♯, a♯)",
         [&](MelodyAnswerTest& t) { return t.Minor() && key() >= 5; }, false, false, true},
        {92, "minor, named in minor", [](MelodyAnswerTest& t) { return t.Minor(); }, true, false, true},
        {90, "major on a plain tonic, with a sign", [&](MelodyAnswerTest& t) { return !t.Minor() && plainTonic(); },
         true, true, false},
        {91, "minor on a plain tonic, with a sign, then Minor",
         [&](MelodyAnswerTest& t) { return t.Minor() && plainTonic(); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lesson) + ", " + c.exercise);
        OpenExercise(c.lesson, Mode::Practice, [&] { return c.wanted(*this); });
        tqtest::WriteMelodyCopy(frm, {.keyName = false});
        const tqref::Key tonic = tqref::KeyOf(key(), Minor());
        const char* mode = Minor() ? "Minor" : "Major";
        const char* otherMode = Minor() ? "Major" : "Minor";
        ClickPaletteButton(PaletteId::LetterNames, c.modeFirst ? mode : otherMode);
        static const char* const kLetters[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                               "LetterG", "LetterA", "LetterB"};
        ClickPaletteButton(PaletteId::LetterNames, kLetters[tonic.letter]);
        ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) << "no key name";
        MusicKey& name = frm.ChordSymbol(1);
        const int alter = c.lackedSign ? (key() > 0 ? 1 : -1) : tonic.alter;
        if (alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, alter > 0 ? "Sharp" : "Flat");
            Click(name, 20, 20);
        }
        ClickPaletteButton(PaletteId::LetterNames, mode);
        const QString letter = QString(QChar("CDEFGAB"[tonic.letter]));
        const QString shown = (Minor() ? letter.toLower() : letter) + (alter > 0 ? "#" : alter < 0 ? "b" : "") +
                              (Minor() ? " minor" : " major");
        EXPECT_EQ(name.DisplayText(), shown);
        PressStop();
        if (c.right) {
            EXPECT_EQ(Score(), "100%");
            ExpectUnmarked(name);
        } else {
            ExpectMarked(name, "Incorrect key name.");
            EXPECT_EQ(Score(), "90%");
            ExpectSpoiltAlone({&name}, 90.49);  // the grading adds 0.49 before rounding
        }
    }
}

}  // namespace

}  // namespace melody_answers_test

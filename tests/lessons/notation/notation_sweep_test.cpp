// Lessons 1-7 swept: every clef, staff step, letter and tone their
// generators draw is answered as the theory answers it (letters and
// semitones worked out in the test from where the notes are drawn) with the
// palettes and presses on the staff, and graded 100% with nothing red; a
// near miss of each (one wrong letter, place, tone or sign) loses its item
// alone: that item alone red with its reason, the score down by its share.
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/clef.h"
#include "symbols/engraving.h"

namespace notation_sweep_test {

using namespace tq;
using P = PaletteId;
using C = tqref::Clef;

namespace {

int HeadStep(const Note& note, const Staff& staff) {
    const double head = note.Top + 15.0 * note.NoteTop + symbols::kHeadCentreY;
    return static_cast<int>(std::lround((tqtest::StepY(staff, 0) - head) / 75.0));
}

// A clef read by where its reference line stands (the bass clef's F line 15
// twips above it).
std::optional<C> ClefDrawn(const tq::Clef& clef, const Staff& staff) {
    const double reference = clef.Top + kClefReferenceY - (clef.Clef == 1 ? 15 : 0);
    const int step = static_cast<int>(std::lround((tqtest::StepY(staff, 0) - reference) / 75.0));
    if (clef.Clef == 0 && step == 2) return C::Treble;
    if (clef.Clef == 1 && step == 6) return C::Bass;
    if (clef.Clef == 2 && step == 4) return C::Alto;
    if (clef.Clef == 2 && step == 6) return C::Tenor;
    return std::nullopt;
}

QString LetterOf(const tqref::Pitch& p) { return QString(QChar(tqref::kLetters[p.letter])); }

int AlterOf(int code) {
    static constexpr int kAlter[] = {0, 1, -1, -2, 2, 0, 1, -1};
    return code >= 0 && code <= 7 ? kAlter[code] : 0;
}

const char* SignKey(int code) {
    static const char* kKeys[] = {nullptr, "Sharp", "Flat", "Double Flat", "Double Sharp",
                                  "Natural", "Natural Sharp", "Natural Flat"};
    return code >= 1 && code <= 7 ? kKeys[code] : nullptr;
}

struct NotationSweepTest : tqtest::LessonTest {
    void Generate(int counter) {
        frm.nExerciseCounter = counter;
        frm.nNoteRange = 2 * counter - 2;
        Lessons()[g.nLesson].generate(frm);
    }
    void Grade() { Lessons()[g.nLesson].check(frm); }

    template <class T>
    int Added(ControlArray<T>& arr, int column, const std::vector<int>& before) {
        for (int i : tqtest::LoadedInUse(arr, column))
            if (std::find(before.begin(), before.end(), i) == before.end()) return i;
        return 0;
    }

    // ---- Lessons 1 and 3: each note named with its letter.
    bool NameNotes(bool nearMiss, unsigned seed, std::set<C>& clefs, std::set<std::string>& seen,
                   const std::string& where) {
        const int missed = static_cast<int>(seed % 20) + 1;
        for (int i = 1; i <= 20; ++i) {
            const Note& note = frm.NoteSymbol(i);
            std::optional<tqref::Pitch> pitch;
            if (g.nLesson == 1) {
                // The grand staff: down to G below the treble staff a note
                // hangs from the treble staff, below that from the bass.
                const std::optional<C> treble = ClefDrawn(frm.ClefSymbol(0), frm.StaffLines(0));
                const std::optional<C> bass = ClefDrawn(frm.ClefSymbol2(0), frm.StaffLines2(0));
                EXPECT_TRUE(treble == C::Treble && bass == C::Bass) << where;
                if (treble != C::Treble || bass != C::Bass) return false;
                const int onTreble = HeadStep(note, frm.StaffLines(0));
                if (onTreble >= -5) {
                    pitch = tqref::PitchAtStep(C::Treble, onTreble);
                    clefs.insert(C::Treble);
                } else {
                    pitch = tqref::PitchAtStep(C::Bass, HeadStep(note, frm.StaffLines2(0)));
                    clefs.insert(C::Bass);
                }
            } else {
                const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(0), frm.StaffLines(0));
                EXPECT_TRUE(clef) << where;
                if (!clef) return false;
                clefs.insert(*clef);
                pitch = tqref::PitchAtStep(*clef, HeadStep(note, frm.StaffLines(0)));
            }
            seen.insert(std::string(g.nLesson == 3 ? (frm.ClefSymbol(0).Top.v() < 1000 ? "tenor " : "alto ") : "") +
                        tqref::Name(*pitch));
            const QString letter = LetterOf(nearMiss && i == missed ? tqref::StepsAbove(*pitch, 1) : *pitch);
            ClickPaletteButton(P::LetterNames, "Letter" + letter);
        }
        Grade();
        for (int i = 1; i <= 20; ++i) {
            SCOPED_TRACE(where + " note " + std::to_string(i));
            ExpectVerdict(frm.NoteSymbol(i), nearMiss && i == missed, "Incorrect letter name.");
        }
        if (nearMiss) {
            SCOPED_TRACE(where);
            ExpectSpoiltAlone({&frm.NoteSymbol(missed)}, 95);
        }
        return nearMiss;
    }

    // ---- Lessons 2 and 4: a note of each tile's letter, on a line or in a
    // space as its caption says, pressed on the staff above it.
    bool PlaceNotes(bool nearMiss, unsigned seed, std::set<C>& clefs, std::set<std::string>& seen,
                    const std::string& where) {
        const Staff& staff = frm.StaffLines(0);
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(0), staff);
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        clefs.insert(*clef);
        const int missed = static_cast<int>(seed % 20) + 1;
        std::vector<int> written(21);
        for (int i = 1; i <= 20; ++i) {
            const QString letter = frm.lblLetter(i).Caption.v();
            const bool onLine = frm.lblMusic(i).Caption.v() == "on a Line";
            seen.insert(letter.toStdString() + (onLine ? " line" : " space"));
            // The steps that answer, from below the staff up; the seed picks
            // one of them.
            std::vector<int> steps;
            for (int s = -3; s <= 11; ++s)
                if (LetterOf(tqref::PitchAtStep(*clef, s)) == letter && (s % 2 == 0) == onLine) steps.push_back(s);
            EXPECT_FALSE(steps.empty()) << where << " tile " << i;
            if (steps.empty()) return false;
            int s = steps[(seed + static_cast<unsigned>(i)) % steps.size()];
            if (nearMiss && i == missed) s += 2;  // the same place, the letter two above
            if (!KeyPressed(frm, P::Notes, "Whole")) ClickPaletteButton(P::Notes, "Whole");
            const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn);
            Click(frm.StaffLines(0), frm.lblLetter(i).Left - staff.Left + 200, tqtest::StepY(staff, s) - staff.Top);
            written[static_cast<size_t>(i)] = Added(frm.NoteSymbol, kNoteColumn, before);
            EXPECT_NE(written[static_cast<size_t>(i)], 0) << where << " tile " << i;
        }
        Grade();
        for (int i = 1; i <= 20; ++i) {
            SCOPED_TRACE(where + " tile " + std::to_string(i));
            const int n = written[static_cast<size_t>(i)];
            if (n == 0) continue;
            ExpectVerdict(frm.NoteSymbol(n), nearMiss && i == missed, "Incorrect note.");
        }
        if (nearMiss) {
            SCOPED_TRACE(where);
            ExpectSpoiltAlone({&frm.NoteSymbol(written[static_cast<size_t>(missed)])}, 95);
        }
        return nearMiss;
    }

    // ---- Lesson 5: each pair named WT, DS or CS.
    bool NameTones(bool nearMiss, unsigned seed, std::set<C>& clefs, std::set<std::string>& seen,
                   const std::string& where) {
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(0), frm.StaffLines(0));
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        clefs.insert(*clef);
        const int missed = static_cast<int>(seed % 10) + 1;
        for (int j = 1; j <= 10; ++j) {
            tqref::Pitch p[2];
            for (int k = 0; k < 2; ++k) {
                const Note& n = frm.NoteSymbol(2 * j - 1 + k);
                p[k] = tqref::PitchAtStep(*clef, HeadStep(n, frm.StaffLines(0)));
                // A plain second head on the first one's step keeps its sign
                // in the bar; the generator writes a natural there.
                p[k].alter = AlterOf(n.AccidentalName);
                if (k == 1 && n.AccidentalName == 0 && tqref::Steps(p[1]) == tqref::Steps(p[0])) p[1].alter = p[0].alter;
            }
            const int letters = std::abs(tqref::Steps(p[1]) - tqref::Steps(p[0]));
            const int semitones = std::abs(tqref::Semitones(p[1]) - tqref::Semitones(p[0]));
            QString tone;
            if (letters == 0 && semitones == 1) tone = "Chromatic";
            if (letters == 1 && semitones == 1) tone = "Diatonic";
            if (letters == 1 && semitones == 2) tone = "Whole";
            EXPECT_FALSE(tone.isEmpty()) << where << " pair " << j << ": " << tqref::Name(p[0]) << " "
                                         << tqref::Name(p[1]);
            if (tone.isEmpty()) return false;
            seen.insert(tone.toStdString());
            if (nearMiss && j == missed) tone = tone == "Whole" ? "Diatonic" : "Whole";
            ClickPaletteButton(P::Misc, tone);
        }
        Grade();
        for (int i = 1; i <= 20; ++i) {
            SCOPED_TRACE(where + " note " + std::to_string(i));
            ExpectVerdict(frm.NoteSymbol(i), nearMiss && (i + 1) / 2 == missed, "Incorrect tone.");
        }
        if (nearMiss) {
            SCOPED_TRACE(where);
            ExpectSpoiltAlone({&frm.NoteSymbol(2 * missed - 1), &frm.NoteSymbol(2 * missed)}, 90);
        }
        return nearMiss;
    }

    // ---- Lessons 6 and 7: the note a tone or semitone above or below each
    // given note, written beside it.
    enum class Miss { None, Sign, SameLetterWholeTone };
    bool PlaceTones(Miss miss, unsigned seed, std::set<C>& clefs, std::set<std::string>& seen,
                    const std::string& where) {
        const Staff& staff = frm.StaffLines(0);
        const std::optional<C> clef = ClefDrawn(frm.ClefSymbol(0), staff);
        EXPECT_TRUE(clef) << where;
        if (!clef) return false;
        clefs.insert(*clef);
        int missed = miss == Miss::None ? 0 : static_cast<int>(seed % 10) + 1;
        std::vector<int> written(11);
        for (int u = 1; u <= 10; ++u) {
            const Note& givenNote = frm.NoteSymbol(u);
            const int givenStep = HeadStep(givenNote, staff);
            tqref::Pitch given = tqref::PitchAtStep(*clef, givenStep);
            given.alter = AlterOf(givenNote.AccidentalName);
            const QString caption = frm.lblLetter(u).Caption.v();
            const QString tone = caption.left(2);
            const bool above = caption.endsWith("above");
            seen.insert((tone + (above ? " above " : " below ")).toStdString() + std::to_string(given.alter));
            const int dir = above ? 1 : -1;
            tqref::Pitch answer = tone == "CS" ? tqref::Spell(given, 1, dir)
                                               : tqref::Spell(given, 2 * dir, dir * (tone == "WT" ? 2 : 1));
            if (u == missed && miss == Miss::SameLetterWholeTone) {
                // Two semitones on the given note's own step: a doubly
                // augmented or diminished unison, no whole tone.
                if (tone == "WT" && std::abs(given.alter + 2 * dir) <= 2 && given.alter != 0) {
                    answer = given;
                    answer.alter += 2 * dir;
                } else if (u == missed) {
                    missed = 0;
                }
            }
            // A wrong sign the palette offers: the plain letter for a
            // signed answer, a sharp for a plain one.
            if (u == missed && miss == Miss::Sign) answer.alter = answer.alter != 0 ? 0 : 1;
            const bool sameStep = tqref::Steps(answer) == tqref::Steps(given);
            int code = answer.alter == 1 ? 1 : answer.alter == -1 ? 2 : answer.alter == -2 ? 3 : answer.alter == 2 ? 4 : 0;
            if (sameStep && answer.alter == 0 && given.alter != 0) code = 5;
            // Beside a double sign on its step a single one is written alone,
            // as modern engraving does, or with its natural as older
            // engraving does: every other seed each way.
            const bool older = seed % 2 == 1;
            if (sameStep && std::abs(given.alter) == 2 && std::abs(answer.alter) == 1 && u != missed) {
                if (older) code = answer.alter == 1 ? 6 : 7;
                seen.insert(older ? "natural and sign after a double sign" : "single sign after a double sign");
            }
            if (!KeyPressed(frm, P::Notes, "Whole")) ClickPaletteButton(P::Notes, "Whole");
            const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol2, kNoteColumn);
            const int answerStep = givenStep + tqref::Steps(answer) - tqref::Steps(given);
            Click(frm.StaffLines(0), frm.lblLetter(u).Left - staff.Left + 200,
                  tqtest::StepY(staff, answerStep) - staff.Top);
            const int n = Added(frm.NoteSymbol2, kNoteColumn, before);
            EXPECT_NE(n, 0) << where << " column " << u;
            if (n == 0) return false;
            written[static_cast<size_t>(u)] = n;
            if (code != 0) {
                if (!KeyPressed(frm, P::Accidentals, SignKey(code))) ClickPaletteButton(P::Accidentals, SignKey(code));
                Note& note = frm.NoteSymbol2(n);
                Click(note, 15.0 * note.NoteLeft + 95, 15.0 * note.NoteTop + symbols::kHeadCentreY);
                EXPECT_EQ(note.AccidentalName, code) << where << " column " << u;
            }
        }
        Grade();
        for (int u = 1; u <= 10; ++u) {
            SCOPED_TRACE(where + " column " + std::to_string(u));
            for (const Note* n : {&frm.NoteSymbol(u), &frm.NoteSymbol2(written[static_cast<size_t>(u)])}) {
                ExpectVerdict(*n, u == missed, "Incorrect tone.");
            }
        }
        if (missed != 0) {
            SCOPED_TRACE(where);
            ExpectSpoiltAlone({&frm.NoteSymbol(missed), &frm.NoteSymbol2(written[static_cast<size_t>(missed)])}, 90);
        }
        return missed != 0;
    }

    // ---- Lesson 8: one note or rest as long as each group.
    bool EqualValues(bool nearMiss, unsigned seed, std::set<std::string>& seen, const std::string& where) {
        static const char* kKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecondth"};
        const int boxes = frm.shpRect.UBound();
        EXPECT_EQ(boxes, 18) << where;
        const int missed = static_cast<int>(seed % 18) + 1;
        std::vector<int> written(19);
        for (int g = 1; g <= boxes; ++g) {
            int sum = 0;
            bool rests = false;
            for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k) {
                const Note& n = frm.NoteSymbol(k);
                if (!frm.NoteSymbol.IsLoaded(k) || n.Tag.v() != QString::number(g)) continue;
                sum += tqref::Value(1 << n.Note.v(), n.DotsNumberOf);
                rests = n.rest;
            }
            int code = -1, dots = 0;
            for (int c = 0; c <= 5 && code < 0; ++c)
                for (int d = 0; d <= 1 && code < 0; ++d)
                    if (tqref::Value(1 << c, d) == sum) code = c, dots = d;
            EXPECT_GE(code, 0) << where << " group " << g << ": " << sum << " 48ths of a quarter";
            if (code < 0) return false;
            seen.insert(std::to_string(code) + (dots ? "." : "") + (rests ? " rest" : " note"));
            if (nearMiss && g == missed) {
                // The next longer value, undotted.
                dots = 0;
                code = code == 0 ? 1 : code - 1;
            }
            const P palette = rests ? P::Rests : P::Notes;
            const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol2, kNoteColumn);
            ClickPaletteButton(palette, kKeys[code]);
            const int n = Added(frm.NoteSymbol2, kNoteColumn, before);
            EXPECT_NE(n, 0) << where << " group " << g;
            if (n == 0) return false;
            written[static_cast<size_t>(g)] = n;
            if (dots) {
                ClickPaletteButton(palette, "Dot");
                Note& answer = frm.NoteSymbol2(n);
                const QRectF ink = rests ? answer.InkRect() : answer.HeadRect();
                Click(answer, ink.center().x() - answer.Left, ink.center().y() - answer.Top);
                EXPECT_EQ(answer.DotsNumberOf, 1) << where << " group " << g;
            }
        }
        Grade();
        for (int g = 1; g <= boxes; ++g) {
            SCOPED_TRACE(where + " group " + std::to_string(g));
            ExpectVerdict(frm.NoteSymbol2(written[static_cast<size_t>(g)]), nearMiss && g == missed, "Incorrect note value.");
        }
        if (nearMiss) {
            // Seventeen boxes of 5.556, cut to the whole part.
            SCOPED_TRACE(where);
            ExpectSpoiltAlone({&frm.NoteSymbol2(written[static_cast<size_t>(missed)])}, 94);
        }
        return nearMiss;
    }
};

TEST_F(NotationSweepTest, Lessons1To4EveryClefAndLetterGradeRightAndANearMissWrong) {
    struct Case {
        int lesson;
        int counters;  // 1..counters, one exercise each
        int extra;     // further exercises of the last two counters, whose range is widest
        std::set<C> clefs;
        // Every pitch the widest range holds (1: D above the treble staff's
        // third leger line down to C on the bass staff's second below; 3:
        // ten steps above the middle line to eight below, in each clef), or
        // every letter on a line and in a space the tiles ask (2; 4 up to F
        // on a line).
        size_t seen;
    };
    const Case cases[] = {
        {1, 15, 12, {C::Treble, C::Bass}, 29},
        {3, 19, 12, {C::Alto, C::Tenor}, 38},
        {2, 26, 0, {C::Treble, C::Bass}, 14},
        {4, 19, 2, {C::Alto, C::Tenor}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        std::set<C> clefs;
        std::set<std::string> seen;
        unsigned seed = 1;
        std::vector<int> counters;
        for (int counter = 1; counter <= c.counters; ++counter) counters.push_back(counter);
        for (int e = 0; e < c.extra; ++e) counters.push_back(c.counters - e % 2);
        for (int counter : counters) {
            ++seed;
            // A near miss in every other exercise, among right answers.
            const bool nearMiss = seed % 2 == 0;
            const std::string where = "lesson " + std::to_string(c.lesson) + " exercise " +
                                      std::to_string(counter) + " seed " + std::to_string(seed);
            tq::Randomize(seed);
            Generate(counter);
            const bool missed = c.lesson == 1 || c.lesson == 3 ? NameNotes(nearMiss, seed, clefs, seen, where)
                                                               : PlaceNotes(nearMiss, seed, clefs, seen, where);
            if (HasFatalFailure()) return;
            tqtest::FlushDeletes();
            if (missed)
                EXPECT_LT(frm.ExerciseScore, 99.9) << where;
            else
                EXPECT_GT(frm.ExerciseScore, 99.9) << where;
        }
        EXPECT_EQ(clefs, c.clefs);
        EXPECT_EQ(seen.size(), c.seen);
    }
    tqtest::FlushDeletes();
}

TEST_F(NotationSweepTest, Lessons5To7EveryClefToneAndDirectionGradeRightAndANearMissWrong) {
    struct Case {
        int lesson;
        int counters;
        int seeds;
        // The tones (5); the tones, directions and given notes' signs the
        // labels and given notes draw (6: a flat or sharp where the answer
        // needs no double sign; 7: chromatic semitones, double signs the
        // way a single one reaches, and the single sign after them written
        // alone and with its natural).
        size_t seen;
    };
    const Case cases[] = {{5, 9, 2, 3}, {6, 19, 2, 16}, {7, 7, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        std::set<C> clefs;
        std::set<std::string> seen;
        unsigned seed = 1;
        for (int counter = 1; counter <= c.counters; ++counter)
            for (int s = 0; s < c.seeds; ++s, ++seed)
                for (Miss miss : {Miss::None, Miss::Sign, Miss::SameLetterWholeTone}) {
                    if (c.lesson == 5 && miss == Miss::SameLetterWholeTone) continue;
                    const std::string where = "lesson " + std::to_string(c.lesson) + " exercise " +
                                              std::to_string(counter) + " seed " + std::to_string(seed);
                    tq::Randomize(seed);
                    Generate(counter);
                    const bool missed = c.lesson == 5 ? NameTones(miss != Miss::None, seed, clefs, seen, where)
                                                      : PlaceTones(miss, seed, clefs, seen, where);
                    if (HasFatalFailure()) return;
                    tqtest::FlushDeletes();
                    if (missed)
                        EXPECT_LT(frm.ExerciseScore, 99.9) << where;
                    else
                        EXPECT_GT(frm.ExerciseScore, 99.9) << where;
                }
        EXPECT_EQ(clefs, (std::set<C>{C::Treble, C::Bass}));
        EXPECT_EQ(seen.size(), c.seen);
    }
    tqtest::FlushDeletes();
}

TEST_F(NotationSweepTest, Lesson8EveryGroupAnsweredByItsLengthAndANearMissWrong) {
    Open(8, Mode::Practice);
    std::set<std::string> seen;
    unsigned seed = 1;
    for (int counter = 1; counter <= 15; ++counter)
        for (int s = 0; s < 2; ++s, ++seed)
            for (bool nearMiss : {false, true}) {
                const std::string where = "exercise " + std::to_string(counter) + " seed " + std::to_string(seed);
                tq::Randomize(seed);
                Generate(counter);
                const bool missed = EqualValues(nearMiss, seed, seen, where);
                if (HasFatalFailure()) return;
                tqtest::FlushDeletes();
                if (missed)
                    EXPECT_LT(frm.ExerciseScore, 99.9) << where;
                else
                    EXPECT_GT(frm.ExerciseScore, 99.9) << where;
            }
    EXPECT_GE(seen.size(), 12u);
    tqtest::FlushDeletes();
}

}  // namespace
}  // namespace notation_sweep_test

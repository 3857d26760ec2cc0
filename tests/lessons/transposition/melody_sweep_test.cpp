// Lessons 90-94 over everything their exercises draw (given clef, key, mode,
// instruction, interval, instrument and key to transpose into): each
// exercise is answered as music theory writes it, computed here from the
// independent theory reference, and written with the palettes and presses a
// student uses; it must earn 100% with nothing red. Its near-miss (one note a
// step off, one wrong sign, or a key signature one sign short) must lose
// points with exactly that item red.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "transposition_sweep.h"

namespace melody_sweep_test {

using namespace tq;
using tqref::Pitch;
using namespace transposition_sweep;

namespace {

constexpr int kSegmentsPerRow = 5;

// A given note or rest as the student reads it.
struct GivenItem {
    int index = 0;
    int segment = 0;
    bool rest = false;
    int value = 0;
    int dots = 0;
    int code = 0;
    Pitch pitch;
};

// What the answer is: its clef, the shift of every note, its key signature
// and (lessons 90-92) the key's name.
struct Plan {
    tqref::Clef clef = tqref::Clef::Treble;
    int letters = 0;
    int semitones = 0;
    int answerKey = 0;
    bool nameKey = false;
    tqref::Key keyName;
    std::string task;
};

enum class Miss { None, Note, Sign, Signature };

struct MelodySweepTest : SweepTest {
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }
    QString Caption() const { return frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString(); }
    tqref::Clef GivenClef() {
        const tq::Clef& c = frm.ClefSymbol(1);
        if (c.Clef.v() == clefTreble) return tqref::Clef::Treble;
        if (c.Clef.v() == clefBass) return tqref::Clef::Bass;
        // Of the two C clefs the tenor stands higher, on the fourth line.
        return c.Top.v() < frm.StaffLines(1).Top.v() ? tqref::Clef::Tenor : tqref::Clef::Alto;
    }

    // The given melody read off the upper row: each note's staff step under
    // the given clef, its sign, else the sign earlier in its bar on its step,
    // else the key signature shown.
    std::vector<GivenItem> ReadGiven(tqref::Clef clef, int key, bool signatureShown) {
        std::vector<GivenItem> items;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const Note& n = frm.NoteSymbol(i);
            const int seg = n.Tag.v().toInt();
            if (seg < 2 || seg > kSegmentsPerRow) continue;
            GivenItem it{.index = i, .segment = seg, .rest = n.rest.v(), .value = n.Note.v(),
                         .dots = n.DotsNumberOf.v(), .code = n.AccidentalName.v(), .pitch = {}};
            items.push_back(it);
        }
        std::stable_sort(items.begin(), items.end(), [&](const GivenItem& a, const GivenItem& b) {
            return frm.NoteSymbol(a.index).Left.v() < frm.NoteSymbol(b.index).Left.v();
        });
        std::map<std::pair<int, int>, int> inBar;
        for (GivenItem& it : items) {
            if (it.rest) continue;
            const Note& n = frm.NoteSymbol(it.index);
            const Staff& s = frm.StaffLines(it.segment);
            const int step = static_cast<int>(std::lround((tqtest::StepY(s, 0) - HeadY(n)) / StepSize(s)));
            it.pitch = tqref::PitchAtStep(clef, step);
            const std::pair<int, int> place{it.segment, tqref::Steps(it.pitch)};
            if (it.code != 0)
                inBar[place] = AlterOfCode(it.code);
            it.pitch.alter = inBar.count(place) ? inBar[place]
                                                : (signatureShown ? tqref::SignatureAlter(key, it.pitch.letter) : 0);
        }
        return items;
    }

    // The task as the instruction and the label state it.
    Plan ReadTask(int lesson, tqref::Clef givenClef, int key, bool minor) {
        Plan p;
        const QString text = Instruction();
        if (lesson <= 92) {
            for (tqref::Clef c : {tqref::Clef::Treble, tqref::Clef::Bass, tqref::Clef::Alto, tqref::Clef::Tenor})
                if (Says(text, ClefName(c))) p.clef = c;
            const int dir = Says(text, "up an octave") ? 1 : Says(text, "down an octave") ? -1 : 0;
            EXPECT_TRUE(dir != 0 || Says(text, "same pitch")) << text.toStdString();
            p.letters = 7 * dir;
            p.semitones = 12 * dir;
            p.answerKey = key;
            p.nameKey = true;
            p.keyName = tqref::KeyOf(key, minor);
            p.task = text.mid(text.indexOf(' ') + 1).toStdString();
            return p;
        }
        p.clef = Says(text, "alto") ? tqref::Clef::Alto : Says(text, "tenor") ? tqref::Clef::Tenor : givenClef;
        const QString caption = Caption();
        const tqref::Key givenTonic = tqref::MajorKeyOf(key);
        if (Says(caption, "into")) {
            const int target = frm.ChordSymbol(1).KeyScale;
            PlanMoveInto(p, givenTonic, target);
            p.task = "into";
        } else {
            // Written pitch of the transposing instruments: an E-flat
            // saxophone a minor third below the sound (a major sixth above
            // an octave lower), B-flat clarinet and trumpet a major second
            // above, the horn in F a perfect fifth above.
            static constexpr TaskMove kInstruments[] = {
                {"saxophone", -2, -3}, {"clarinet", 1, 2}, {"trumpet", 1, 2}, {"horn in F", 4, 7}};
            PlanNamedMove(p, caption, givenTonic, kInstruments);
        }
        return p;
    }

    void WriteClef(tqref::Clef c) {
        WriteClefOn(kSegmentsPerRow + 1, c);
        ASSERT_TRUE(frm.ClefSymbol.IsLoaded(2) && g.SymbolInUse(2, kClefColumn)) << "no answer clef";
    }

    void NameKey(const tqref::Key& k) {
        ClickPaletteButton(PaletteId::LetterNames, k.minor ? "Minor" : "Major");
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[k.letter]);
        ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) << "no key name";
        if (k.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, k.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(1), 20, 20);
        }
    }

    // Writes the answer; returns the answer element of each given item and,
    // for a near-miss, the item missed (-1 none).
    std::vector<int> WriteAnswer(int lesson, const std::vector<GivenItem>& items, const Plan& plan, Miss miss,
                                 int& missed) {
        WriteClef(plan.clef);
        if (HasFatalFailure()) return {};
        WriteSignatureOn(kSegmentsPerRow + 2, plan.clef, plan.answerKey, miss == Miss::Signature);
        PressTimeOn(kSegmentsPerRow + 2);
        if (HasFatalFailure()) return {};
        if (plan.nameKey) NameKey(plan.keyName);
        // The note to miss: a pitched one after the first, alone on its
        // step in its bar so that no later note leans on its sign.
        missed = -1;
        if (miss == Miss::Note || miss == Miss::Sign) {
            for (size_t k = 1; k < items.size() && missed < 0; ++k) {
                if (items[k].rest) continue;
                bool alone = true;
                for (size_t j = 0; j < items.size(); ++j)
                    alone = alone && (j == k || items[j].rest || items[j].segment != items[k].segment ||
                                      tqref::Steps(items[j].pitch) != tqref::Steps(items[k].pitch));
                if (alone) missed = static_cast<int>(k);
            }
        }
        std::vector<int> answer;
        std::map<std::pair<int, int>, int> inBar;
        const bool keepGivenSigns = lesson != 91 && lesson != 92;
        for (size_t k = 0; k < items.size(); ++k) {
            const GivenItem& it = items[k];
            const Note& gv = frm.NoteSymbol(it.index);
            const int seg = it.segment + kSegmentsPerRow;
            const Staff& s = frm.StaffLines(seg);
            const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            Pitch p = Move(it.pitch, plan.letters, plan.semitones);
            int code = 0;
            if (!it.rest) {
                const std::pair<int, int> place{seg, tqref::Steps(p)};
                const int current =
                    inBar.count(place) ? inBar[place] : tqref::SignatureAlter(plan.answerKey, p.letter);
                if ((keepGivenSigns && it.code != 0) || p.alter != current) code = CodeOfAlter(p.alter);
                if (static_cast<int>(k) == missed && miss == Miss::Sign)
                    code = CodeOfAlter(p.alter + (p.alter < 1 ? 1 : -1));
                if (code != 0) inBar[place] = AlterOfCode(code);
                if (static_cast<int>(k) == missed && miss == Miss::Note) p = tqref::StepsAbove(p, 1);
                ClickPaletteButton(PaletteId::Notes, kValueKeys[it.value]);
                PressOnStaff(seg, HeadX(gv), tqtest::StepY(s, tqref::StaffStep(plan.clef, p)));
            } else {
                ClickPaletteButton(PaletteId::Rests, kValueKeys[it.value]);
                PressOnStaff(seg, HeadX(gv), tqtest::StepY(s, 4));
            }
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            EXPECT_EQ(added.size(), 1u) << "item " << k + 1;
            if (added.size() != 1) {
                answer.push_back(0);
                continue;
            }
            const int n = added.front();
            answer.push_back(n);
            if (code != 0) {
                ClickPaletteButton(PaletteId::Accidentals, tqtest::AccidentalKey(code));
                PressHead(n);
                EXPECT_EQ(frm.NoteSymbol(n).AccidentalName.v(), code);
            }
            for (int d = 0; d < it.dots; ++d) {
                ClickPaletteButton(it.rest ? PaletteId::Rests : PaletteId::Notes, "Dot");
                PressHead(n);
            }
        }
        // The given beams, over the answer's notes.
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
            const BeamMusic& beam = frm.BeamFlag(b);
            if (beam.Tag.v().toInt() > kSegmentsPerRow) continue;
            std::vector<int> members;
            for (int j = 1; j <= beam.Count(); ++j)
                for (size_t k = 0; k < items.size(); ++k)
                    if (answer[k] && frm.NoteSymbol(items[k].index).StemPosition() == beam.Item(j).StemX)
                        members.push_back(answer[k]);
            if (members.size() < 2) continue;
            // A beam joins stems that point one way.
            ClickPaletteButton(PaletteId::Notes, frm.NoteSymbol(members.front()).StemDirection.v() == -1 ? "UpNote" : "DownNote");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Beam");
        }
        return answer;
    }

    // Every graded item shown red, with its tool tip: answer notes by their
    // place in the answer (1 for the first).
    std::string RedItems(const std::vector<int>& answer) {
        std::vector<std::string> red;
        auto add = [&](const Control& c, const std::string& what) {
            if (c.ForeColor.v() != vbBlack || !c.ToolTipText.v().isEmpty())
                red.push_back(what + ": " + c.ToolTipText.v().toStdString());
        };
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const auto at = std::find(answer.begin(), answer.end(), i);
            add(frm.NoteSymbol(i), at == answer.end() ? "element " + std::to_string(i)
                                                      : "note " + std::to_string(at - answer.begin() + 1));
        }
        for (int i : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
            if (frm.BeamFlag.IsLoaded(i)) add(frm.BeamFlag(i), "beam " + std::to_string(i));
        bool signature = false;
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).ForeColor.v() != vbBlack && !signature) {
                add(frm.KeySign(i), "key signature");
                signature = true;
            }
        for (int i : {1, 2})
            if (frm.ClefSymbol.IsLoaded(i)) add(frm.ClefSymbol(i), "clef " + std::to_string(i));
        for (int i : {1, 2})
            if (frm.tmMeter.IsLoaded(i)) add(frm.tmMeter(i), "time " + std::to_string(i));
        if (frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) add(frm.ChordSymbol(1), "key name");
        std::string r;
        for (const std::string& s : red) r += (r.empty() ? "" : "; ") + s;
        return r;
    }

    struct Met {
        std::set<std::string> clefs, modes, tasks;
        std::set<int> keys;
        int cases = 0, failed = 0;
    };

    // One exercise, answered right and then with its near-miss; with
    // onlyNew, only when it draws a clef, key, mode or task not met yet.
    void RunCase(int lesson, unsigned seed, Miss miss, Met& met, bool onlyNew = false) {
        for (Miss m : {Miss::None, miss}) {
            Open(lesson, Mode::Practice, seed);
            const tqref::Clef clef = GivenClef();
            const int key = frm.KeySign(1).KeyNewMajor;
            const bool signatureShown = frm.KeySign(1).Visible.v();
            const bool minorMelody = g.nMelody >= 13 && g.nMelody <= 24;
            const std::vector<GivenItem> items = ReadGiven(clef, key, signatureShown);
            const Plan plan = ReadTask(lesson, clef, key, minorMelody);
            if (m == Miss::None) {
                const std::string mode = frm.ChordSymbol(0).ScaleMode.v() == 1 ? "minor" : "major";
                if (onlyNew && met.clefs.count(ClefName(clef)) && met.keys.count(key) && met.modes.count(mode) &&
                    met.tasks.count(plan.task))
                    return;
                met.clefs.insert(ClefName(clef));
                met.keys.insert(key);
                met.modes.insert(mode);
                met.tasks.insert(plan.task);
            }
            const std::string where = "lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + ", " +
                                      ClefName(clef) + " clef, key " + std::to_string(key) + ", melody " +
                                      std::to_string(g.nMelody) + ", " + Instruction().toStdString() + " / " +
                                      Caption().toStdString() + " -> " + ClefName(plan.clef) + ", key " +
                                      std::to_string(plan.answerKey);
            SCOPED_TRACE(where);
            int missed = -1;
            const std::vector<int> answer = WriteAnswer(lesson, items, plan, m, missed);
            if (HasFatalFailure()) return;
            PressStop();
            const std::string red = RedItems(answer);
            if (m == Miss::None) {
                ++met.cases;
                const bool right = Score() == "100%" && red.empty();
                if (!right) ++met.failed;
                EXPECT_TRUE(right) << Score().toStdString() << " " << red;
            } else if (m == Miss::Signature) {
                EXPECT_NE(Score(), "100%");
                EXPECT_EQ(red, "key signature: Incorrect Key Signature.");
            } else if (missed >= 0) {
                EXPECT_NE(Score(), "100%");
                EXPECT_EQ(red, "note " + std::to_string(missed + 1) + ": " +
                                   (m == Miss::Note ? "Incorrect Transposition." : "Incorrect accidental."));
            }
        }
    }
};

struct LessonSweep {
    int lesson;
    std::set<std::string> clefs;
    int lowKey, highKey;
    std::set<std::string> modes;
    std::set<std::string> tasks;
};

// Seeds are drawn until every clef, key, mode and task the lesson draws has
// been met (at least `least` of them); TONQUILL_SMOKE_SEEDS=n plays n more.
TEST_F(MelodySweepTest, EveryDrawnExerciseAnsweredByTheTheoryEarnsFullMarksAndItsNearMissLoses) {
    const std::set<std::string> trebleBass = {"treble", "bass"};
    const std::set<std::string> bothModes = {"major", "minor"};
    auto octave = [](const char* dir, const char* clef) {
        return std::string("Name the key. Transpose it ") + dir + " an octave in the " + clef +
               " clef using the correct key signature and omitting any unnecessary accidentals.";
    };
    auto samePitch = [](const char* clef) {
        return std::string("Name the key. Re-write this melody at the same pitch in the ") + clef +
               " clef using the correct key signature and omitting any unnecessary accidentals.";
    };
    auto plain = [](const char* dir, const char* clef) {
        return std::string("Name the key of the following melody. Transpose it ") + dir + " an octave in the " + clef +
               " clef.";
    };
    const LessonSweep sweeps[] = {
        {90, trebleBass, -4, 4, bothModes,
         {plain("down", "treble"), plain("down", "bass"), plain("up", "treble")}},
        {91, trebleBass, -7, 7, bothModes,
         {octave("down", "treble"), octave("down", "bass"), octave("up", "treble"), octave("up", "bass"),
          samePitch("treble"), samePitch("bass")}},
        {92, {"treble", "bass", "alto", "tenor"}, -7, 7, bothModes,
         {octave("down", "treble"), octave("down", "bass"), octave("down", "alto"), octave("down", "tenor"),
          octave("up", "treble"), octave("up", "bass"), octave("up", "tenor"), samePitch("treble"), samePitch("bass"),
          samePitch("tenor")}},
        // The stored melodies of lessons 93 and 94 are major; lesson 94 may
        // put one in minor.
        {93, trebleBass, -7, 7, {"major"},
         {"into", "up a major second", "up a major third", "up a minor third", "up a perfect fourth"}},
        {94, trebleBass, -7, 7, bothModes,
         {"into", "up a major second", "up a major third", "up a minor third", "up a perfect fourth",
          "down a major second", "down a major third", "down a minor third", "down a perfect fourth", "saxophone",
          "clarinet", "trumpet", "horn in F"}},
    };
    const Miss misses[] = {Miss::Note, Miss::Sign, Miss::Signature};
    const unsigned extra = static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    for (const LessonSweep& s : sweeps) {
        Met met;
        auto covered = [&] {
            for (int k = s.lowKey; k <= s.highKey; ++k)
                if (!met.keys.count(k)) return false;
            for (const std::string& t : s.tasks)
                if (!met.tasks.count(t)) return false;
            return met.clefs == s.clefs && met.modes == s.modes;
        };
        unsigned seed = 1;
        for (; seed <= 400 && !covered(); ++seed) RunCase(s.lesson, seed, misses[seed % 3], met, true);
        for (unsigned more = 0; more < extra; ++more, ++seed) RunCase(s.lesson, seed, misses[seed % 3], met);
        std::printf("lesson %d: %d cases, %d failed\n", s.lesson, met.cases, met.failed);
        EXPECT_EQ(met.clefs, s.clefs) << "lesson " << s.lesson;
        for (int k = s.lowKey; k <= s.highKey; ++k) EXPECT_TRUE(met.keys.count(k)) << "lesson " << s.lesson << " key " << k;
        EXPECT_EQ(met.modes, s.modes) << "lesson " << s.lesson;
        for (const std::string& t : s.tasks) EXPECT_TRUE(met.tasks.count(t)) << "lesson " << s.lesson << ": " << t;
    }
}

}  // namespace

}  // namespace melody_sweep_test

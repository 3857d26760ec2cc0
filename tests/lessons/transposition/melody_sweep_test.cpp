// Lessons 90-94 over everything their exercises draw (given clef, key, mode,
// instruction, interval, instrument and key to transpose into): each
// exercise is answered as music theory writes it, computed here from the
// independent theory reference, and written with the palettes and presses a
// student uses; it must earn 100% with nothing red. Its near misses spoil
// each kind of item (a note's height, sign or value, a beam, the key
// signature, the clef, the time signature), the notes' at the first, a
// middle and the last place: exactly the spoilt items turn red with their
// reasons, and every other item keeps its share.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/accidental.h"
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
    // The task leaves the octave free: a new key, an instrument's part, the
    // same pitch.
    bool anyOctave = false;
};


// How the answer is written beyond its plan: the clef drawn in place of the
// asked one, whether the signature and notes then stand at the asked clef's
// places (not the drawn clef's), the whole melody moved by more octaves, and
// single notes moved by octaves (item, octaves).
struct Writing {
    std::optional<tqref::Clef> drawn;
    bool placesOfAskedClef = false;
    int octaves = 0;
    std::map<int, int> noteOctaves;
    std::vector<Spoil> spoils;
    // A note taking back one sign of a double sign before it on its line in
    // its bar: written with its natural too (B natural-flat after B double
    // flat), as older engraving does, rather than the single sign alone.
    bool naturalAndSign = false;
};

// What the written answer is: the element of each given item, and the items
// the grading must show red.
struct Written {
    std::vector<int> answer;
    int afterDouble = 0;  // notes taking back one sign of a double sign
    std::set<std::string> red;
    std::set<int> lostNotes;
    int lostItems = 0;
};

constexpr int kLowestReach = -6, kHighestReach = 14;  // three leger lines either side
constexpr int kLowestPress = -7, kHighestPress = 15;  // and the spaces past them, where a press writes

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
            p.anyOctave = dir == 0;
            return p;
        }
        p.clef = Says(text, "alto") ? tqref::Clef::Alto : Says(text, "tenor") ? tqref::Clef::Tenor : givenClef;
        const QString caption = Caption();
        const tqref::Key givenTonic = tqref::MajorKeyOf(key);
        p.anyOctave = !Says(caption, "up a") && !Says(caption, "down a");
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

    void NameKey(const tqref::Key& k) {
        ClickPaletteButton(PaletteId::LetterNames, k.minor ? "Minor" : "Major");
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[k.letter]);
        ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) << "no key name";
        if (k.alter != 0) {
            ClickPaletteButton(PaletteId::Accidentals, k.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(1), 20, 20);
        }
    }

    // Whether a note sounding `alter` takes back one sign of a double sign
    // `before` it on its line.
    static bool AfterADoubleSign(int before, int alter) {
        return std::abs(before) == 2 && std::abs(alter) == 1 && before * alter > 0;
    }
    // How many notes of the right answer take back one sign of a double
    // sign written before them on their line in their bar, read as
    // WriteAnswer writes the answer.
    static int NotesAfterADoubleSign(int lesson, const std::vector<GivenItem>& items, const Plan& plan) {
        std::map<std::pair<int, int>, int> inBar;
        int n = 0;
        for (const GivenItem& it : items) {
            if (it.rest) continue;
            const Pitch p = AnswerPitch(it, plan, 0);
            const std::pair<int, int> place{it.segment, tqref::Steps(p)};
            const bool written = inBar.count(place) > 0;
            const int current = written ? inBar[place] : tqref::SignatureAlter(plan.answerKey, p.letter);
            if (((lesson != 91 && lesson != 92) && it.code != 0) || p.alter != current) {
                n += written && AfterADoubleSign(current, p.alter);
                inBar[place] = p.alter;
            }
        }
        return n;
    }

    // The pitch the answer writes for a given item.
    static Pitch AnswerPitch(const GivenItem& it, const Plan& plan, int octaves) {
        return Move(it.pitch, plan.letters + 7 * octaves, plan.semitones + 12 * octaves);
    }
    static bool FitsTheStaff(const std::vector<GivenItem>& items, const Plan& plan, tqref::Clef clef, int octaves) {
        for (const GivenItem& it : items) {
            if (it.rest) continue;
            const int step = tqref::StaffStep(clef, AnswerPitch(it, plan, octaves));
            if (step < kLowestReach || step > kHighestReach) return false;
        }
        return true;
    }
    // Where the task leaves the octave free, the nearest octave in which a
    // press can write every note of the answer (on the staff and up to the
    // space past its third leger line each way), as a student writes it.
    static void WithinThePressReach(Plan& plan, const std::vector<GivenItem>& items) {
        if (!plan.anyOctave) return;
        for (int octaves : {0, -1, 1, -2, 2}) {
            bool fits = true;
            for (const GivenItem& it : items) {
                if (it.rest) continue;
                const int step = tqref::StaffStep(plan.clef, AnswerPitch(it, plan, octaves));
                fits = fits && step >= kLowestPress && step <= kHighestPress;
            }
            if (!fits) continue;
            plan.letters += 7 * octaves;
            plan.semitones += 12 * octaves;
            return;
        }
    }
    // A clef other than the asked one in which the whole answer can be
    // written: the other C clef first, then the nearest others.
    static std::optional<tqref::Clef> OtherClef(const std::vector<GivenItem>& items, const Plan& plan) {
        using C = tqref::Clef;
        static const std::map<C, std::vector<C>> kOthers = {{C::Treble, {C::Alto, C::Tenor, C::Bass}},
                                                           {C::Bass, {C::Tenor, C::Alto, C::Treble}},
                                                           {C::Alto, {C::Tenor, C::Treble, C::Bass}},
                                                           {C::Tenor, {C::Alto, C::Bass, C::Treble}}};
        for (C c : kOthers.at(plan.clef))
            if (FitsTheStaff(items, plan, c, 0)) return c;
        return std::nullopt;
    }

    // The places a near miss of `kind` can spoil: given items (a note alone
    // on its step in its bar, for a value one not under a beam), or given
    // beams.
    std::vector<int> Candidates(const std::vector<GivenItem>& items, Kind kind) {
        std::vector<int> r;
        if (kind == Kind::Beam) {
            for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
                if (frm.BeamFlag.IsLoaded(b) && frm.BeamFlag(b).Tag.v().toInt() <= kSegmentsPerRow) r.push_back(b);
            return r;
        }
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].rest) continue;
            if (kind == Kind::Value && (frm.NoteSymbol(items[k].index).HideFlags.v() || items[k].value > 5)) continue;
            bool alone = true;
            for (size_t j = 0; j < items.size(); ++j)
                alone = alone && (j == k || items[j].rest || items[j].segment != items[k].segment ||
                                  tqref::Steps(items[j].pitch) != tqref::Steps(items[k].pitch));
            if (alone) r.push_back(static_cast<int>(k));
        }
        return r;
    }
    // Writes the answer with the palettes and presses a student uses.
    Written WriteAnswer(int lesson, const std::vector<GivenItem>& items, const Plan& plan, const Writing& how) {
        Written w;
        std::map<Kind, std::set<int>> spoilt;
        for (const Spoil& s : how.spoils) spoilt[s.kind].insert(s.at);
        const auto has = [&](Kind k) { return spoilt.count(k) > 0; };
        tqref::Clef drawn = how.drawn.value_or(plan.clef);
        if (has(Kind::Clef)) {
            const std::optional<tqref::Clef> other = OtherClef(items, plan);
            EXPECT_TRUE(other.has_value());
            drawn = other.value_or(drawn);
        }
        const tqref::Clef places = how.placesOfAskedClef ? plan.clef : drawn;

        WriteClefOn(kSegmentsPerRow + 1, drawn);
        if (!frm.ClefSymbol.IsLoaded(2) || !g.SymbolInUse(2, kClefColumn)) {
            ADD_FAILURE() << "no answer clef";
            return w;
        }
        if (drawn != plan.clef) {
            w.red.insert("clef 2: Incorrect Clef Sign.");
            ++w.lostItems;
        }
        const bool shortSignature = has(Kind::Signature);
        WriteSignatureOn(kSegmentsPerRow + 2, places, plan.answerKey, shortSignature);
        if (shortSignature || (places != drawn && plan.answerKey != 0)) {
            // The only signs of a one-sign key of 91 and 92, taken away,
            // leave none to show the mark: the bar they belong to shows it.
            const bool noneShown = (lesson == 91 || lesson == 92) && shortSignature && std::abs(plan.answerKey) == 1;
            w.red.insert(noneShown ? "bar 7: Missing Key Signature." : "key signature: Incorrect Key Signature.");
            ++w.lostItems;
        }
        PressTimeOn(kSegmentsPerRow + 2, has(Kind::Time));
        if (has(Kind::Time)) {
            w.red.insert("time 1: Incorrect Time Signature.");
            w.red.insert("time 2: Incorrect Time Signature.");
            ++w.lostItems;
        }
        if (plan.nameKey) NameKey(plan.keyName);
        if (HasFatalFailure()) return w;

        std::map<std::pair<int, int>, int> inBar;
        const bool keepGivenSigns = lesson != 91 && lesson != 92;
        for (size_t k = 0; k < items.size(); ++k) {
            const int at = static_cast<int>(k);
            const GivenItem& it = items[k];
            const Note& gv = frm.NoteSymbol(it.index);
            const int seg = it.segment + kSegmentsPerRow;
            const Staff& s = frm.StaffLines(seg);
            const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            const auto octaves = how.noteOctaves.find(at);
            Pitch p = AnswerPitch(it, plan, how.octaves + (octaves == how.noteOctaves.end() ? 0 : octaves->second));
            int code = 0;
            int value = it.value;
            if (!it.rest) {
                const std::pair<int, int> place{seg, tqref::Steps(p)};
                const int current =
                    inBar.count(place) ? inBar[place] : tqref::SignatureAlter(plan.answerKey, p.letter);
                if ((keepGivenSigns && it.code != 0) || p.alter != current) code = CodeOfAlter(p.alter);
                if (code != 0 && AfterADoubleSign(current, p.alter) && inBar.count(place)) {
                    ++w.afterDouble;
                    if (how.naturalAndSign) code = p.alter > 0 ? 6 : 7;
                }
                if (spoilt[Kind::Sign].count(at)) {
                    code = CodeOfAlter(p.alter + (p.alter < 1 ? 1 : -1));
                    w.red.insert("note " + std::to_string(k + 1) + ": Incorrect accidental.");
                    w.lostNotes.insert(at);
                }
                if (code != 0) inBar[place] = AlterOfCode(code);
                if (spoilt[Kind::Height].count(at)) {
                    p = tqref::StepsAbove(p, 1);
                    w.red.insert("note " + std::to_string(k + 1) + ": Incorrect Transposition.");
                    w.lostNotes.insert(at);
                }
                if (octaves != how.noteOctaves.end() && octaves->second != 0) {
                    w.red.insert("note " + std::to_string(k + 1) + ": Incorrect Transposition.");
                    w.lostNotes.insert(at);
                }
                if (places != drawn) {
                    // Read in the clef as drawn, it stands on another letter.
                    w.red.insert("note " + std::to_string(k + 1) + ": Incorrect Transposition.");
                    w.lostNotes.insert(at);
                }
                if (spoilt[Kind::Value].count(at)) {
                    value = it.value < 4 ? it.value + 1 : it.value - 1;
                    w.red.insert("note " + std::to_string(k + 1) + ": Incorrect Note value.");
                    w.lostNotes.insert(at);
                }
                ClickPaletteButton(PaletteId::Notes, kValueKeys[value]);
                PressOnStaff(seg, HeadX(gv), tqtest::StepY(s, tqref::StaffStep(places, p)));
            } else {
                ClickPaletteButton(PaletteId::Rests, kValueKeys[it.value]);
                PressOnStaff(seg, HeadX(gv), tqtest::StepY(s, 4));
            }
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            EXPECT_EQ(added.size(), 1u) << "item " << k + 1;
            if (added.size() != 1) {
                w.answer.push_back(0);
                continue;
            }
            const int n = added.front();
            w.answer.push_back(n);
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
            int first = -1;
            for (int j = 1; j <= beam.Count(); ++j)
                for (size_t k = 0; k < items.size(); ++k)
                    if (w.answer[k] && frm.NoteSymbol(items[k].index).StemPosition() == beam.Item(j).StemX) {
                        members.push_back(w.answer[k]);
                        if (first < 0) first = static_cast<int>(k);
                    }
            if (spoilt[Kind::Beam].count(b)) {
                // Left unbeamed: the given beam shows it, its first note's
                // share is lost.
                w.red.insert("beam " + std::to_string(b) + ": Incorrect Beaming.");
                w.lostNotes.insert(first);
                continue;
            }
            if (members.size() < 2) continue;
            // A beam joins stems that point one way.
            ClickPaletteButton(PaletteId::Notes,
                               frm.NoteSymbol(members.front()).StemDirection.v() == -1 ? "UpNote" : "DownNote");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Beam");
        }
        return w;
    }

    // Every graded item shown red, with its tool tip: answer notes by their
    // place in the answer (1 for the first).
    std::set<std::string> RedItems(const std::vector<int>& answer) {
        std::set<std::string> red;
        // What the student sees: the melody's hidden signature of 91 and
        // 92 shows nothing, red or not.
        auto add = [&](const Control& c, const std::string& what) {
            if (c.Visible && (c.ForeColor.v() != vbBlack || !c.ToolTipText.v().isEmpty()))
                red.insert(what + ": " + c.ToolTipText.v().toStdString());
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
            if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).Visible && frm.KeySign(i).ForeColor.v() != vbBlack &&
                !signature) {
                add(frm.KeySign(i), "key signature");
                signature = true;
            }
        for (int i : {1, 2})
            if (frm.ClefSymbol.IsLoaded(i)) add(frm.ClefSymbol(i), "clef " + std::to_string(i));
        for (int i : {1, 2})
            if (frm.tmMeter.IsLoaded(i)) add(frm.tmMeter(i), "time " + std::to_string(i));
        for (int i = 1; i <= 2 * kSegmentsPerRow; ++i)
            if (frm.StaffLines.IsLoaded(i)) add(frm.StaffLines(i), "bar " + std::to_string(i));
        if (frm.ChordSymbol.IsLoaded(1) && g.SymbolInUse(1, kTranspositionKeyNameColumn)) add(frm.ChordSymbol(1), "key name");
        return red;
    }
    static std::string Join(const std::set<std::string>& items) {
        std::string r;
        for (const std::string& s : items) r += (r.empty() ? "" : "; ") + s;
        return r;
    }

    // One exercise as laid out, read as the student reads it.
    struct Exercise {
        tqref::Clef clef;
        int key;
        std::string mode;
        std::vector<GivenItem> items;
        Plan plan;
        std::string where;
    };
    Exercise OpenExercise(int lesson, unsigned seed) {
        Open(lesson, Mode::Practice, seed);
        Exercise e;
        e.clef = GivenClef();
        e.key = frm.KeySign(1).KeyNewMajor;
        e.mode = frm.ChordSymbol(0).ScaleMode.v() == 1 ? "minor" : "major";
        e.items = ReadGiven(e.clef, e.key, frm.KeySign(1).Visible.v());
        e.plan = ReadTask(lesson, e.clef, e.key, e.mode == "minor");
        WithinThePressReach(e.plan, e.items);
        e.where = "lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + ", " + ClefName(e.clef) +
                  " clef, key " + std::to_string(e.key) + ", melody " + std::to_string(g.nMelody) + ", " +
                  Instruction().toStdString() + " / " + Caption().toStdString() + " -> " + ClefName(e.plan.clef) +
                  ", key " + std::to_string(e.plan.answerKey);
        return e;
    }

    // Plays the exercise written as `how` says and checks the grading: full
    // marks with nothing red, or exactly the spoilt items red with their
    // reasons and every other item keeping its share. True when it held.
    static int Failures() {
        const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed() ? 1 : 0;
        return n;
    }

    // `opened`: the exercise as it stands open, answered where it stands;
    // otherwise the seed's exercise is opened afresh.
    bool Play(int lesson, unsigned seed, const Writing& how, const std::string& what = {},
              const Exercise* opened = nullptr) {
        const Exercise e = opened ? *opened : OpenExercise(lesson, seed);
        SCOPED_TRACE(e.where + (what.empty() ? "" : " / " + what));
        const int failuresBefore = Failures();
        const Written w = WriteAnswer(lesson, e.items, e.plan, how);
        if (HasFatalFailure()) return false;
        PressStop();
        ExpectLostMarksShown();
        const std::set<std::string> red = RedItems(w.answer);
        EXPECT_EQ(Join(red), Join(w.red));
        // Rests are given items too: they share the notes' points.
        const double share = (lesson <= 92 ? 60.0 : 70.0) / static_cast<double>(e.items.size());
        const double expected = 100 - 10.0 * w.lostItems - share * static_cast<double>(w.lostNotes.size());
        const int shown = Score().chopped(1).toInt();
        EXPECT_NEAR(shown, expected, 1.0) << Score().toStdString();
        return Failures() == failuresBefore;
    }

    struct Met {
        std::set<std::string> clefs, modes, tasks;
        std::set<int> keys;
        std::set<std::pair<Kind, Where>> noteSpoils;
        std::set<Kind> wholeSpoils;
        int cases = 0, failed = 0, misses = 0, missFailed = 0;
    };

    // The near miss of an exercise: the spoils of the lesson not met yet
    // that it allows, one a note (each on a note of its own) and one whole
    // item.
    Writing NextSpoils(const Exercise& e, Met& met, std::string& what) {
        Writing how;
        std::set<int> used;
        for (Kind k : kNoteKinds)
            for (Where w : {Where::First, Where::Middle, Where::Last}) {
                if (met.noteSpoils.count({k, w})) continue;
                const int at = Pick(Candidates(e.items, k), w);
                if (at < 0 || (k != Kind::Beam && used.count(at))) continue;
                how.spoils.push_back({k, at});
                if (k != Kind::Beam) used.insert(at);
                met.noteSpoils.insert({k, w});
                what += std::string(what.empty() ? "" : ", ") + KindName(k) + " at " + std::to_string(at + 1);
                break;
            }
        for (Kind k : kWholeKinds) {
            if (met.wholeSpoils.count(k)) continue;
            if (k == Kind::Clef && !OtherClef(e.items, e.plan)) continue;
            how.spoils.push_back({k});
            met.wholeSpoils.insert(k);
            what += std::string(what.empty() ? "" : ", ") + KindName(k);
            break;
        }
        return how;
    }
    // The first seed whose exercise `fits`; 0 when none of the first 400.
    template <class Fits>
    unsigned SeedWhere(int lesson, Fits fits) {
        for (unsigned seed = 1; seed <= 400; ++seed)
            if (fits(OpenExercise(lesson, seed))) return seed;
        ADD_FAILURE() << "lesson " << lesson << ": no exercise fits";
        return 0;
    }

    bool SpoilsLeft(const Met& met) const {
        return met.noteSpoils.size() < std::size(kNoteKinds) * 3 || met.wholeSpoils.size() < std::size(kWholeKinds);
    }

    // One exercise answered right and then with its near miss; with onlyNew,
    // only when it draws a clef, key, mode or task not met yet, or has a
    // near miss to play.
    void RunCase(int lesson, unsigned seed, Met& met, bool onlyNew = false) {
        const Exercise e = OpenExercise(lesson, seed);
        const bool isNew = !met.clefs.count(ClefName(e.clef)) || !met.keys.count(e.key) || !met.modes.count(e.mode) ||
                           !met.tasks.count(e.plan.task);
        if (onlyNew && !isNew && !SpoilsLeft(met)) return;
        met.clefs.insert(ClefName(e.clef));
        met.keys.insert(e.key);
        met.modes.insert(e.mode);
        met.tasks.insert(e.plan.task);
        std::string what;
        const Writing miss = NextSpoils(e, met, what);
        const bool right = !onlyNew || isNew;
        if (right) {
            ++met.cases;
            if (!Play(lesson, seed, {}, {}, &e)) ++met.failed;
        }
        if (miss.spoils.empty()) return;
        ++met.misses;
        if (!Play(lesson, seed, miss, what, right ? nullptr : &e)) ++met.missFailed;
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
// been met (at least `least` of them) and every near miss played, each kind
// at the first, a middle and the last place it can be; TONQUILL_SMOKE_SEEDS=n
// plays n more.
TEST_F(MelodySweepTest, EveryDrawnExerciseAnsweredByTheTheoryEarnsFullMarksAndItsNearMissesLoseOnlyTheirShare) {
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
        // The stored melodies of lessons 93 and 94 are major; lesson 94
        // shows a minor one in its minor exercises.
        {93, trebleBass, -7, 7, {"major"},
         {"into", "up a major second", "up a major third", "up a minor third", "up a perfect fourth"}},
        {94, trebleBass, -7, 7, bothModes,
         {"into", "up a major second", "up a major third", "up a minor third", "up a perfect fourth",
          "down a major second", "down a major third", "down a minor third", "down a perfect fourth", "saxophone",
          "clarinet", "trumpet", "horn in F"}},
    };
    const unsigned extra = static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    for (const LessonSweep& s : sweeps) {
        Met met;
        auto covered = [&] {
            for (int k = s.lowKey; k <= s.highKey; ++k)
                if (!met.keys.count(k)) return false;
            for (const std::string& t : s.tasks)
                if (!met.tasks.count(t)) return false;
            return met.clefs == s.clefs && met.modes == s.modes && !SpoilsLeft(met);
        };
        unsigned seed = 1;
        for (; seed <= 400 && !covered(); ++seed) RunCase(s.lesson, seed, met, true);
        EXPECT_FALSE(SpoilsLeft(met)) << "lesson " << s.lesson << ": near misses not played";
        for (unsigned more = 0; more < extra; ++more, ++seed) {
            // The longer form plays the near misses round again and again.
            if (!SpoilsLeft(met)) {
                met.noteSpoils.clear();
                met.wholeSpoils.clear();
            }
            RunCase(s.lesson, seed, met);
        }
        std::printf("lesson %d: %d cases, %d failed; %d near misses, %d failed\n", s.lesson, met.cases, met.failed,
                    met.misses, met.missFailed);
        EXPECT_EQ(met.clefs, s.clefs) << "lesson " << s.lesson;
        for (int k = s.lowKey; k <= s.highKey; ++k) EXPECT_TRUE(met.keys.count(k)) << "lesson " << s.lesson << " key " << k;
        EXPECT_EQ(met.modes, s.modes) << "lesson " << s.lesson;
        for (const std::string& t : s.tasks) EXPECT_TRUE(met.tasks.count(t)) << "lesson " << s.lesson << ": " << t;
    }
}

// Lessons 93 and 94 hold melodies with a lowered note and its return in
// one bar; in a key that flattens its letter (C flat major) the answer
// writes a double flat and then the flat again. That note is right written
// with the flat alone, as modern engraving cancels a double sign, and with
// the older natural-flat: full marks either way, nothing red.
TEST_F(MelodySweepTest, ANoteAfterADoubleSignOnItsLineIsRightWithTheSingleSignOrWithItsNatural) {
    for (int lesson : {93, 94}) {
        const unsigned seed = SeedWhere(lesson, [&](const Exercise& e) {
            return NotesAfterADoubleSign(lesson, e.items, e.plan) > 0 && FitsTheStaff(e.items, e.plan, e.plan.clef, 0);
        });
        if (seed == 0) continue;
        for (bool older : {false, true}) {
            Writing how;
            how.naturalAndSign = older;
            Play(lesson, seed, how, older ? "natural and sign after a double sign" : "single sign after a double sign");
            int naturalAndSign = 0;
            for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
                naturalAndSign += frm.NoteSymbol(i).Tag.v().toInt() > kSegmentsPerRow &&
                                  frm.NoteSymbol(i).AccidentalName.v() >= accNaturalSharp;
            EXPECT_EQ(naturalAndSign > 0, older) << "lesson " << lesson << " seed " << seed;
        }
    }
}

// Every item of the answer is read in its clef as drawn: the C clef pressed
// on the middle line is the alto clef, whatever the instruction asks. A
// signature and notes written at the asked clef's places under another
// clef stand for other letters: the clef, the signature and every note turn
// red. Written at the drawn clef's own places, only the clef is wrong.
TEST_F(MelodySweepTest, EveryItemIsReadInTheClefAsDrawn) {
    using C = tqref::Clef;
    struct Case {
        int lesson;
        C asked, drawn;
        bool placesOfAskedClef;
    };
    const Case cases[] = {
        {94, C::Tenor, C::Alto, true},    {94, C::Alto, C::Tenor, true},    {94, C::Tenor, C::Alto, false},
        {92, C::Tenor, C::Alto, true},    {92, C::Alto, C::Tenor, true},    {92, C::Treble, C::Alto, false},
        {91, C::Treble, C::Bass, true},   {90, C::Bass, C::Treble, true},   {93, C::Treble, C::Alto, true},
    };
    for (const Case& c : cases) {
        const unsigned seed = SeedWhere(c.lesson, [&](const Exercise& e) {
            return e.plan.clef == c.asked && e.plan.answerKey != 0 && FitsTheStaff(e.items, e.plan, c.drawn, 0);
        });
        if (seed == 0) continue;
        Writing how;
        how.drawn = c.drawn;
        how.placesOfAskedClef = c.placesOfAskedClef;
        Play(c.lesson, seed, how, std::string(ClefName(c.drawn)) + " clef drawn");
    }
}

// A melody moved as a whole by octaves keeps its transposition where the
// task leaves the octave free (a new key, an instrument's part, the same
// pitch as a whole an octave away); the octave is the one most notes stand
// in, so that one note in another octave, the first one too, is the only
// one wrong. An octave task has one answer.
TEST_F(MelodySweepTest, AMelodyMovedByWholeOctavesKeepsItsTransposition) {
    const auto says = [this](const char* word) { return Says(Instruction(), word) || Says(Caption(), word); };
    struct Case {
        int lesson;
        const char* task;  // a word of the instruction or the label
        int octaves;       // the whole melody moved further
        Where odd;         // one note moved an octave from the rest ...
        bool oneOdd;       // ... or none
        bool right;        // the whole moved melody is right
    };
    const Case cases[] = {
        {94, "into", -1, Where::First, false, true},       {94, "into", 1, Where::First, false, true},
        {93, "into", -2, Where::First, false, true},       {94, "into", 0, Where::First, true, true},
        {94, "into", -1, Where::Middle, true, true},       {92, "same pitch", 0, Where::First, true, true},
        {91, "same pitch", 1, Where::Last, true, true},    {94, "saxophone", 0, Where::First, true, true},
        {90, "octave", -1, Where::First, false, false},
    };
    for (const Case& c : cases) {
        int octaves = c.octaves;
        const unsigned seed = SeedWhere(c.lesson, [&](const Exercise& e) {
            if (!says(c.task)) return false;
            // Two octaves where one would not fit: the other way.
            for (int o : {c.octaves, -c.octaves})
                if (FitsTheStaff(e.items, e.plan, e.plan.clef, o) &&
                    (!c.oneOdd || FitsTheStaff(e.items, e.plan, e.plan.clef, o + 1) ||
                     FitsTheStaff(e.items, e.plan, e.plan.clef, o - 1))) {
                    octaves = o;
                    return true;
                }
            return false;
        });
        if (seed == 0) continue;
        const Exercise e = OpenExercise(c.lesson, seed);
        Writing how;
        how.octaves = octaves;
        std::string what = "moved " + std::to_string(octaves) + " octaves";
        if (c.oneOdd) {
            std::vector<int> pitched;
            for (size_t k = 0; k < e.items.size(); ++k)
                if (!e.items[k].rest) pitched.push_back(static_cast<int>(k));
            const int at = Pick(pitched, c.odd);
            const int by = FitsTheStaff({e.items[static_cast<size_t>(at)]}, e.plan, e.plan.clef, octaves + 1) ? 1 : -1;
            how.noteOctaves[at] = by;
            what += ", note " + std::to_string(at + 1) + " " + std::to_string(by) + " more";
        }
        if (c.right) {
            Play(c.lesson, seed, how, what, &e);
        } else {
            // Every note then stands where the task does not put it.
            SCOPED_TRACE(e.where + " / " + what);
            const Written w = WriteAnswer(c.lesson, e.items, e.plan, how);
            PressStop();
            ExpectLostMarksShown();
            const std::set<std::string> red = RedItems(w.answer);
            for (size_t k = 0; k < e.items.size(); ++k)
                if (!e.items[k].rest) {
                    EXPECT_TRUE(red.count("note " + std::to_string(k + 1) + ": Incorrect Transposition."))
                        << "note " << k + 1;
                }
        }
    }
}

// How a melody as drawn reads in a key: it opens on a note of the key's
// tonic triad and closes on one of its tonic or dominant triad, a minor key
// shows its raised leading note and a major key never shows the raised
// leading note of its relative minor, and every note lies in the key's
// scale (a minor key's sixth and seventh either way), the chromatic notes
// the melodies of 93 and 94 carry aside.
std::string ReadingFails(const std::vector<GivenItem>& items, int fifths, bool minor, bool chromaticNotes) {
    using tqref::Tone;
    std::vector<Tone> tones;
    for (const GivenItem& it : items)
        if (!it.rest) tones.push_back({it.pitch.letter, it.pitch.alter});
    if (tones.empty()) return "no notes";
    const auto in = [](const Tone& t, const auto& set) { return std::find(set.begin(), set.end(), t) != set.end(); };
    std::vector<Tone> scale;
    for (int d = 1; d <= 7; ++d) {
        scale.push_back(tqref::ChordDegree(fifths, false, d));
        scale.push_back(tqref::ChordDegree(fifths, true, d));
    }
    const tqref::Key key = tqref::KeyOf(fifths, minor);
    // The tones of the major scale, or of the minor with its sixth and
    // seventh raised or not.
    std::vector<Tone> own;
    for (int d = 1; d <= 7; ++d) {
        for (tqref::Scale sc : minor ? std::vector<tqref::Scale>{tqref::Scale::NaturalMinor, tqref::Scale::MelodicMinorUp}
                                     : std::vector<tqref::Scale>{tqref::Scale::Major}) {
            const Pitch p = tqref::Degree(key, d, sc);
            own.push_back({p.letter, p.alter});
        }
    }
    if (!chromaticNotes)
        for (const Tone& t : tones)
            if (!in(t, own)) return tqref::Name(t.letter, t.alter) + " lies outside the key";
    const auto tonic = tqref::TriadOn(fifths, minor, 1), dominant = tqref::TriadOn(fifths, minor, 5);
    if (!in(tones.front(), tonic)) return "opens off the tonic triad";
    if (!in(tones.back(), tonic) && !in(tones.back(), dominant)) return "closes off the tonic and dominant triads";
    const Tone raised = tqref::ChordDegree(fifths, true, 7);
    if (minor && !in(raised, tones)) return "no raised leading note";
    if (!minor && in(raised, tones)) return "the relative minor's leading note";
    return {};
}

// Every melody lessons 90-94 draw, in the key and mode each exercise gives
// it (the key to name in 90-92, the mode the key to transpose into takes in
// 93 and 94), reads in that key as it is drawn: with its signature, or in
// 91 and 92 with the key's signs on its notes.
TEST_F(MelodySweepTest, EveryMelodyReadsInTheKeyAndModeTheExerciseGivesIt) {
    for (int lesson = 90; lesson <= 94; ++lesson) {
        std::set<int> records, wanted;
        for (int r = lesson <= 92 ? 1 : 29; r <= (lesson <= 92 ? 27 : 38); ++r)
            if (lesson >= 93 || !MelodyLessonsSkip(r)) wanted.insert(r);
        if (lesson == 94)
            for (int r = 13; r <= 24; ++r)
                if (!MelodyLessonsSkip(r)) wanted.insert(r);
        int played = 0, failed = 0;
        for (unsigned seed = 1; seed <= 600 && records != wanted; ++seed) {
            PrepareGenerator(lesson, 2, seed);
            SetupTransposeMelody(frm, frm.ChordSymbol, frm.lblAs, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines,
                                 frm.Bar, frm.KeySign, frm.tmMeter, frm.LineBase);
            records.insert(g.nMelody);
            const int key = frm.KeySign(1).KeyNewMajor;
            const bool minor = frm.ChordSymbol(0).ScaleMode.v() == 1;
            const std::vector<GivenItem> items = ReadGiven(GivenClef(), key, frm.KeySign(1).Visible.v());
            SCOPED_TRACE("lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + ", melody " +
                         std::to_string(g.nMelody) + " in " + tqref::Name(tqref::KeyOf(key, minor)));
            ++played;
            const std::string why = ReadingFails(items, key, minor, lesson >= 93);
            if (!why.empty()) ++failed;
            EXPECT_EQ(why, "");
            if (lesson <= 92) {
                EXPECT_EQ(frm.ChordSymbol(0).KeyScale.v(), key) << "the key to name is the melody's";
            } else if (Says(Caption(), "into")) {
                EXPECT_EQ(frm.ChordSymbol(1).ScaleMode.v(), minor ? 1 : 0) << "the key to move into takes its mode";
            }
        }
        std::printf("lesson %d: %d exercises, %zu melodies, %d read otherwise\n", lesson, played, records.size(),
                    failed);
        EXPECT_EQ(records, wanted) << "lesson " << lesson;
    }
}

// After a grading the answer is corrected with the tools that wrote it: a
// signature written a sign short is marked, the missing sign is pressed on
// its line in the next sign's column, as a student does, and the next Stop
// grades it right, the press made in the next sign's column or on the time
// signature written right after the signs, which takes no sign: the press
// reaches the staff through it (it wrote nothing there).
TEST_F(MelodySweepTest, ASignatureMendedAfterAGradingIsGradedAgain) {
    constexpr double kSignColumn = kKeySignatureStep;
    int cases = 0, throughTime = 0;
    std::vector<std::string> unmended;
    for (int lesson = 90; lesson <= 94; ++lesson) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            Open(lesson, Mode::Practice, seed);
            const tqref::Clef clef = GivenClef();
            const int key = frm.KeySign(1).KeyNewMajor;
            const std::vector<GivenItem> items = ReadGiven(clef, key, frm.KeySign(1).Visible.v());
            Plan plan = ReadTask(lesson, clef, key, g.nMelody >= 13 && g.nMelody <= 24);
            WithinThePressReach(plan, items);
            if (plan.answerKey == 0) continue;
            Writing how;
            how.spoils = {{Kind::Signature}};
            const Written w = WriteAnswer(lesson, items, plan, how);
            if (HasFatalFailure()) return;
            PressStop();
            ASSERT_EQ(Join(RedItems(w.answer)), Join(w.red)) << "lesson " << lesson;

            const int segment = kSegmentsPerRow + 2;
            const tq::Staff& s = frm.StaffLines(segment);
            const std::vector<tqref::Pitch> signs = SignaturePitches(plan.clef, plan.answerKey);
            const int written = static_cast<int>(signs.size()) - 1;
            // In the next sign's column, or on the student's time signature
            // right after the signs.
            double x = s.Left + 15 + kSignColumn * written + kSignColumn / 2;
            const std::vector<int> metres = tqtest::LoadedInUse(frm.tmMeter, kMetreColumn, QString::number(segment));
            if (seed % 2 == 1 && !metres.empty()) x = frm.tmMeter(metres.front()).Left + frm.tmMeter(metres.front()).Width / 2;
            const double y = tqtest::StepY(s, tqref::StaffStep(plan.clef, signs.back()));
            ClickPaletteButton(PaletteId::Accidentals, plan.answerKey > 0 ? "Sharp" : "Flat");
            QWidget* pressed = HoverAt(x, y);
            for (int i : tqtest::LoadedInUse(frm.tmMeter, kMetreColumn))
                if (pressed == &frm.tmMeter(i)) ++throughTime;
            ClickAt(x, y);
            // The time signature makes room for the sign.
            double signsRight = 0;
            for (int i : tqtest::LoadedInUse(frm.KeySign, kKeySignColumn, QString::number(segment)))
                signsRight = std::max(signsRight, frm.KeySign(i).InkRect().right());
            for (int m : metres) EXPECT_GE(frm.tmMeter(m).InkRect().left() - signsRight, 2 * 15.0) << lesson << "/" << seed;
            PressStop();
            ++cases;
            const std::string red = Join(RedItems(w.answer));
            const QString tip = frm.lblScore->ToolTipText.v();
            if (!red.empty() || tip != QStringLiteral("Updated Score: 100%"))
                unmended.push_back("lesson " + std::to_string(lesson) + " seed " + std::to_string(seed) + ", key " +
                                   std::to_string(plan.answerKey) + ": " + tip.toStdString() + " [" + red + "]");
        }
    }
    EXPECT_GE(cases, 30);
    EXPECT_GE(throughTime, 1) << "no mended signature was pressed through the time signature, of " << cases;
    std::string all;
    for (const std::string& u : unmended) all += "\n  " + u;
    EXPECT_TRUE(unmended.empty()) << unmended.size() << " of " << cases << " mended signatures not regraded:" << all;
}

// A task with one answer (an octave, the same pitch, an interval, or a key
// moved into at the nearer octave, the copy a student writes first) has
// every note of that answer where a press writes: on the staff or up to the
// space past its third leger line. Only an instrument's part, which may
// stand in any octave, is left out. The generator alone lays out a lesson's
// eight exercises in turn from each seed, as a student meets them;
// TONQUILL_SMOKE_SEEDS=n looks at ten times n more seeds a lesson.
TEST_F(MelodySweepTest, EveryOneAnswerTaskStandsWithinThreeLegerLinesAtTheNearerOctave) {
    constexpr int kExercises = 8;
    const unsigned extra = static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    const unsigned seeds = 40 + 10 * extra;
    for (int lesson = 90; lesson <= 94; ++lesson) {
        Open(lesson, Mode::Practice);  // the lesson's own instruction, where its generator writes none
        int tasks = 0, outside = 0;
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            PrepareGenerator(lesson, 2, seed);
            for (int exercise = 1; exercise <= kExercises; ++exercise) {
                SetupTransposeMelody(frm, frm.ChordSymbol, frm.lblAs, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines,
                                     frm.Bar, frm.KeySign, frm.tmMeter, frm.LineBase);
                const tqref::Clef clef = GivenClef();
                const int key = frm.KeySign(1).KeyNewMajor;
                const bool minor = frm.ChordSymbol(0).ScaleMode.v() == 1;
                const Plan plan = ReadTask(lesson, clef, key, minor);
                if (lesson >= 93 && plan.anyOctave && plan.task != "into") continue;  // an instrument's part
                ++tasks;
                int low = 100, high = -100;
                for (const GivenItem& it : ReadGiven(clef, key, frm.KeySign(1).Visible.v())) {
                    if (it.rest) continue;
                    const int step = tqref::StaffStep(plan.clef, AnswerPitch(it, plan, 0));
                    low = std::min(low, step);
                    high = std::max(high, step);
                }
                const bool within = low >= kLowestPress && high <= kHighestPress;
                outside += within ? 0 : 1;
                EXPECT_TRUE(within) << "lesson " << lesson << " seed " << seed << " exercise " << exercise << ", "
                                    << ClefName(clef) << " clef, key " << key << (minor ? " minor" : " major") << ": "
                                    << Instruction().toStdString() << " / " << Caption().toStdString() << " -> "
                                    << ClefName(plan.clef) << ", key " << plan.answerKey << ": steps " << low << ".."
                                    << high;
            }
        }
        std::printf("lesson %d: %d one-answer tasks from %u seeds, %d past the third leger line\n", lesson, tasks,
                    seeds, outside);
        EXPECT_GT(tasks, 0) << "lesson " << lesson;
    }
}

}  // namespace

}  // namespace melody_sweep_test

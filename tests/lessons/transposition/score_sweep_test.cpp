// Lesson 95 over everything its exercises draw (score, form, ending, key or
// interval to transpose into): each exercise is answered as music theory
// writes it, computed here from the independent theory reference with each
// voice read in its own clef, and written with the palettes and presses a
// student uses; it must earn 100% with nothing red. Its near-miss (one note a
// step off, one wrong sign, or one stave's clef of the wrong kind) must lose
// points with exactly that item red.
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
#include "lessons/transposition/transpose_score.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/engraving.h"
#include "symbols/note.h"
#include "transposition_sweep.h"

namespace score_sweep_test {

using namespace tq;
using tqref::Pitch;
using namespace transposition_sweep;

namespace {

constexpr int kSegmentsPerRow = 5;
constexpr int kVoices = 4;
using tqref::Clef;

enum class Miss { None, Note, Sign, Clef };

// A given note as the student reads it: its voice, bar, value and sign, the
// pitch written and the pitch it sounds.
struct GivenNote {
    int index = 0;
    int voice = 0;
    int segment = 0;
    int value = 0;
    int dots = 0;
    int code = 0;
    Pitch written;
    Pitch sounding;
};

// What the answer is: the clef of each answer stave from the top, the
// answer stave of each voice, and the move of every note.
struct Plan {
    std::string task;
    std::vector<Clef> clefs;
    std::array<int, kVoices> stave{};  // 0 the first answer stave
    bool shortScore = false;
    int letters = 0;
    int semitones = 0;
    int answerKey = 0;
};

// One answer note: where it goes and how it is written.
struct AnswerNote {
    const GivenNote* given = nullptr;
    int segment = 0;
    Clef clef = Clef::Treble;
    Pitch pitch;
    int code = 0;
    int element = 0;
};

// In a vocal score a tenor written in the treble clef sounds an octave
// lower than written.
constexpr int kTenorVoice = 3;

struct ScoreSweepTest : SweepTest {
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }
    QString Caption() const { return frm.lblAs.IsLoaded(1) ? frm.lblAs(1).Caption.v() : QString(); }

    int GivenStaves() {
        int n = 0;
        while (frm.ClefSymbol.IsLoaded(n + 1) && g.SymbolInUse(n + 1, kClefColumn)) ++n;
        return n;
    }
    // The clef of given stave k as it is drawn: of the two C clefs the tenor
    // stands higher on its staff.
    Clef GivenClef(int k) {
        const tq::Clef& c = frm.ClefSymbol(k);
        if (c.Clef.v() == clefTreble) return Clef::Treble;
        if (c.Clef.v() == clefBass) return Clef::Bass;
        return c.Top.v() < frm.StaffLines(kSegmentsPerRow * (k - 1) + 1).Top.v() ? Clef::Tenor : Clef::Alto;
    }

    // The given voices read off the given staves, left to right: a sign
    // holds for its step to the end of its bar on its staff, else the key
    // signature rules.
    std::vector<std::vector<GivenNote>> ReadGiven(int givenStaves, int key) {
        std::vector<GivenNote> all;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const Note& n = frm.NoteSymbol(i);
            const int seg = n.Tag.v().toInt();
            if (seg < 1 || seg > kSegmentsPerRow * givenStaves) continue;
            const int stave = (seg - 1) / kSegmentsPerRow + 1;
            GivenNote gn{.index = i, .voice = 0, .segment = seg, .value = n.Note.v(), .dots = n.DotsNumberOf.v(),
                         .code = n.AccidentalName.v(), .written = {}, .sounding = {}};
            // On a short-score stave the upper voice's stems go up.
            gn.voice = givenStaves == kVoices ? stave : 2 * stave - (n.StemDirection.v() == -1 ? 1 : 0);
            all.push_back(gn);
        }
        std::stable_sort(all.begin(), all.end(), [&](const GivenNote& a, const GivenNote& b) {
            return a.segment != b.segment ? a.segment < b.segment
                                          : frm.NoteSymbol(a.index).Left.v() < frm.NoteSymbol(b.index).Left.v();
        });
        std::map<std::pair<int, int>, int> inBar;
        std::vector<std::vector<GivenNote>> voices(kVoices);
        for (GivenNote& gn : all) {
            const int stave = (gn.segment - 1) / kSegmentsPerRow + 1;
            const Clef clef = GivenClef(stave);
            const Staff& s = frm.StaffLines(gn.segment);
            const int step =
                static_cast<int>(std::lround((tqtest::StepY(s, 0) - HeadY(frm.NoteSymbol(gn.index))) / StepSize(s)));
            gn.written = tqref::PitchAtStep(clef, step);
            const std::pair<int, int> place{gn.segment, tqref::Steps(gn.written)};
            if (gn.code != 0) inBar[place] = AlterOfCode(gn.code);
            gn.written.alter = inBar.count(place) ? inBar[place] : tqref::SignatureAlter(key, gn.written.letter);
            gn.sounding = gn.written;
            if (gn.voice == kTenorVoice && clef == Clef::Treble) --gn.sounding.octave;
            voices[static_cast<size_t>(gn.voice - 1)].push_back(gn);
        }
        return voices;
    }

    // The task as the instruction, the given clefs and the label state it.
    Plan ReadTask(int givenStaves, int key) {
        Plan p;
        const QString text = Instruction();
        p.answerKey = key;
        if (Says(text, "into modern vocal score")) {
            p.task = "modern vocal score";
            p.clefs = {Clef::Treble, Clef::Treble, Clef::Treble, Clef::Bass};
        } else if (Says(text, "into string quartet")) {
            p.task = "string quartet";
            p.clefs = {Clef::Treble, Clef::Treble, Clef::Alto, Clef::Bass};
        } else if (Says(text, "into vocal score")) {
            p.task = "vocal score";
            p.clefs = {Clef::Treble, Clef::Alto, Clef::Tenor, Clef::Bass};
        } else {
            EXPECT_TRUE(Says(text, "short score")) << text.toStdString();
            p.clefs = {Clef::Treble, Clef::Bass};
            p.shortScore = true;
            p.stave = {0, 0, 1, 1};
        }
        if (!p.shortScore) {
            p.stave = {0, 1, 2, 3};
            return p;
        }
        if (givenStaves == kVoices) {
            static const char* const kNames[] = {"treble", "bass", "alto", "tenor"};
            p.task = std::string("short score from ") + kNames[static_cast<int>(GivenClef(2))] + " " +
                     kNames[static_cast<int>(GivenClef(3))];
            return p;
        }
        const QString caption = Caption();
        const tqref::Key givenTonic = tqref::MajorKeyOf(key);
        if (Says(caption, "into")) {
            const int target = frm.ChordSymbol(1).KeyScale;
            PlanMoveInto(p, givenTonic, target);
            p.task = "into " + std::to_string(target);
            return p;
        }
        PlanNamedMove(p, caption, givenTonic);
        return p;
    }

    // Where every answer note goes, left to right on each answer stave, with
    // the sign it needs: the given sign carried over, or one where the answer
    // key and the signs earlier in the bar do not give the pitch.
    std::vector<AnswerNote> PlanNotes(const std::vector<std::vector<GivenNote>>& voices, const Plan& plan,
                                      int givenStaves) {
        std::vector<AnswerNote> notes;
        for (int v = 1; v <= kVoices; ++v) {
            const int stave = givenStaves + 1 + plan.stave[static_cast<size_t>(v - 1)];
            const Clef clef = plan.clefs[static_cast<size_t>(plan.stave[static_cast<size_t>(v - 1)])];
            for (const GivenNote& gn : voices[static_cast<size_t>(v - 1)]) {
                AnswerNote a;
                a.given = &gn;
                a.segment = kSegmentsPerRow * (stave - 1) + (gn.segment - 1) % kSegmentsPerRow + 1;
                a.clef = clef;
                a.pitch = Move(gn.sounding, plan.letters, plan.semitones);
                if (v == kTenorVoice && clef == Clef::Treble) ++a.pitch.octave;
                notes.push_back(a);
            }
        }
        std::stable_sort(notes.begin(), notes.end(), [&](const AnswerNote& a, const AnswerNote& b) {
            return a.segment != b.segment ? a.segment < b.segment : X(*a.given) < X(*b.given);
        });
        std::map<std::pair<int, int>, int> inBar;
        for (AnswerNote& a : notes) {
            const std::pair<int, int> place{a.segment, tqref::Steps(a.pitch)};
            const int current = inBar.count(place) ? inBar[place] : tqref::SignatureAlter(plan.answerKey, a.pitch.letter);
            if (a.given->code != 0 || a.pitch.alter != current) a.code = CodeOfAlter(a.pitch.alter);
            if (a.code != 0) inBar[place] = AlterOfCode(a.code);
        }
        return notes;
    }

    double X(const GivenNote& gn) { return HeadX(frm.NoteSymbol(gn.index)); }

    bool HasUnison(const std::vector<AnswerNote>& notes) {
        for (size_t k = 0; k < notes.size(); ++k)
            for (size_t j = k + 1; j < notes.size(); ++j)
                if (notes[j].segment == notes[k].segment && X(*notes[j].given) == X(*notes[k].given) &&
                    tqref::Steps(notes[j].pitch) == tqref::Steps(notes[k].pitch))
                    return true;
        return false;
    }

    // The note the near-miss changes: one after the first, with a given
    // sign for a sign miss and none for a note miss, alone on its step in
    // its bar and with no other note in its column a step above it, so that
    // no other note leans on it; -1 when there is none.
    int NoteToMiss(const std::vector<AnswerNote>& notes, Miss miss) {
        for (size_t k = 1; k < notes.size(); ++k) {
            const AnswerNote& a = notes[k];
            if ((miss == Miss::Sign) != (a.given->code != 0)) continue;
            if (frm.NoteSymbol(a.given->index).HideFlags.v()) continue;  // beamed
            bool alone = true;
            for (size_t j = 0; j < notes.size(); ++j) {
                if (j == k || notes[j].segment != a.segment) continue;
                const int d = tqref::Steps(notes[j].pitch) - tqref::Steps(a.pitch);
                alone = alone && d != 0 && !(d >= 0 && d <= 2 && X(*notes[j].given) == X(*a.given));
            }
            if (alone) return static_cast<int>(k);
        }
        return -1;
    }

    // Writes the answer; returns the answer notes with their elements.
    std::vector<AnswerNote> WriteAnswer(const std::vector<std::vector<GivenNote>>& voices, const Plan& plan,
                                        int givenStaves, Miss miss, int& missed, std::string& missedWhat) {
        const int answerStaves = static_cast<int>(plan.clefs.size());
        for (int k = 0; k < answerStaves; ++k) {
            const int stave = givenStaves + 1 + k;
            Clef clef = plan.clefs[static_cast<size_t>(k)];
            // The wrong kind of clef on the first answer stave.
            if (miss == Miss::Clef && k == 0) {
                static constexpr Clef kOther[] = {Clef::Bass, Clef::Treble, Clef::Tenor, Clef::Alto};
                clef = kOther[static_cast<int>(clef)];
            }
            const auto before = InUseIndexes(frm.ClefSymbol, kClefColumn);
            WriteClefOn(kSegmentsPerRow * (stave - 1) + 1, clef);
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.ClefSymbol, kClefColumn));
            EXPECT_EQ(added.size(), 1u) << "clef of stave " << stave;
            if (miss == Miss::Clef && k == 0 && added.size() == 1)
                missedWhat = "clef " + std::to_string(added.front()) + ": Incorrect Clef Sign.";
            WriteSignatureOn(kSegmentsPerRow * (stave - 1) + 2, plan.clefs[static_cast<size_t>(k)], plan.answerKey,
                             false);
            PressTimeOn(kSegmentsPerRow * (stave - 1) + 2);
        }
        std::vector<AnswerNote> notes = PlanNotes(voices, plan, givenStaves);
        missed = miss == Miss::Note || miss == Miss::Sign ? NoteToMiss(notes, miss) : -1;
        for (size_t k = 0; k < notes.size(); ++k) {
            AnswerNote& a = notes[k];
            Pitch p = a.pitch;
            int code = a.code;
            if (static_cast<int>(k) == missed && miss == Miss::Sign) code = CodeOfAlter(p.alter + (p.alter < 1 ? 1 : -1));
            if (static_cast<int>(k) == missed && miss == Miss::Note) p = tqref::StepsAbove(p, 1);
            const Staff& s = frm.StaffLines(a.segment);
            const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            // The other voice of a unison is written by pressing the head
            // already there with its own value; the new note then takes its
            // value.
            const AnswerNote* unison = nullptr;
            for (size_t j = 0; j < k; ++j)
                if (notes[j].element && notes[j].segment == a.segment && X(*notes[j].given) == X(*a.given) &&
                    tqref::Steps(notes[j].pitch) == tqref::Steps(p))
                    unison = &notes[j];
            if (unison) {
                ClickPaletteButton(PaletteId::Notes, kValueKeys[frm.NoteSymbol(unison->element).Note.v()]);
                PressHead(unison->element);
            } else {
                ClickPaletteButton(PaletteId::Notes, kValueKeys[a.given->value]);
                ClickAt(X(*a.given), tqtest::StepY(s, tqref::StaffStep(a.clef, p)));
            }
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            EXPECT_EQ(added.size(), 1u) << "voice " << a.given->voice << " note " << tqref::Name(p);
            if (added.size() != 1) continue;
            a.element = added.front();
            if (unison) {
                EXPECT_NE(frm.NoteSymbol(a.element).StemDirection.v(), frm.NoteSymbol(unison->element).StemDirection.v())
                    << "a unison's second voice stems the other way";
                if (frm.NoteSymbol(a.element).Note.v() != a.given->value) {
                    ClickPaletteButton(PaletteId::Notes, kValueKeys[a.given->value]);
                    PressHead(a.element);
                    EXPECT_EQ(frm.NoteSymbol(unison->element).Note.v(), unison->given->value) << "the first voice's value";
                }
                EXPECT_EQ(frm.NoteSymbol(a.element).Note.v(), a.given->value);
            }
            EXPECT_EQ(frm.NoteSymbol(a.element).Tag.v().toInt(), a.segment) << "voice " << a.given->voice;
            EXPECT_NEAR(HeadY(frm.NoteSymbol(a.element)), tqtest::StepY(s, tqref::StaffStep(a.clef, p)), 20)
                << "voice " << a.given->voice << " note " << tqref::Name(p) << " where it was pressed";
            if (code != 0) {
                ClickPaletteButton(PaletteId::Accidentals, tqtest::AccidentalKey(code));
                PressHead(a.element);
                EXPECT_EQ(frm.NoteSymbol(a.element).AccidentalName.v(), code);
            }
            for (int d = 0; d < a.given->dots; ++d) {
                ClickPaletteButton(PaletteId::Notes, "Dot");
                PressHead(a.element);
            }
        }
        // On a short score the upper voice of a stave stems up, the lower down.
        if (plan.shortScore) {
            for (const bool up : {true, false}) {
                ClickPaletteButton(PaletteId::Notes, up ? "UpNote" : "DownNote");
                for (const AnswerNote& a : notes)
                    if (a.element && (a.given->voice % 2 == 1) == up &&
                        (frm.NoteSymbol(a.element).StemDirection.v() == -1) != up)
                        PressHead(a.element);
            }
        }
        // The given beams, over the answer's notes.
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
            const BeamMusic& beam = frm.BeamFlag(b);
            if (beam.Tag.v().toInt() > kSegmentsPerRow * givenStaves) continue;
            std::vector<int> members;
            // Each stem the beam joins is the nearest beamed stem of its voice.
            for (int j = 1; j <= beam.Count(); ++j) {
                int best = 0;
                double bestDistance = 200;
                for (const AnswerNote& a : notes) {
                    const Note& gv = frm.NoteSymbol(a.given->index);
                    const double d = std::abs(gv.StemPosition() - beam.Item(j).StemX);
                    if (a.element && gv.Tag.v() == beam.Tag.v() && gv.HideFlags.v() &&
                        (gv.StemDirection.v() == -1) == beam.Item(j).StemUp && d < bestDistance) {
                        best = a.element;
                        bestDistance = d;
                    }
                }
                if (best) members.push_back(best);
            }
            EXPECT_EQ(members.size(), static_cast<size_t>(beam.Count())) << "beam " << b;
            if (members.size() < 2) continue;
            // A beam joins stems that point one way.
            ClickPaletteButton(PaletteId::Notes,
                               frm.NoteSymbol(members.front()).StemDirection.v() == -1 ? "UpNote" : "DownNote");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Beam");
        }
        if (missed >= 0) {
            const AnswerNote& a = notes[static_cast<size_t>(missed)];
            missedWhat = "voice " + std::to_string(a.given->voice) + " " + tqref::Name(a.pitch) + ": " +
                         (miss == Miss::Note ? "Incorrect Transposition." : "Incorrect accidental.");
        }
        return notes;
    }

    // Every graded item shown red, with its tool tip, in a fixed order.
    std::string RedItems(const std::vector<AnswerNote>& notes) {
        std::set<std::string> red;
        auto add = [&](const Control& c, const std::string& what) {
            if (c.ForeColor.v() != vbBlack || !c.ToolTipText.v().isEmpty())
                red.insert(what + ": " + c.ToolTipText.v().toStdString());
        };
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            if (!frm.NoteSymbol.IsLoaded(i)) continue;
            std::string what = "element " + std::to_string(i);
            for (const AnswerNote& a : notes)
                if (a.element == i) what = "voice " + std::to_string(a.given->voice) + " " + tqref::Name(a.pitch);
            add(frm.NoteSymbol(i), what);
        }
        for (int i : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
            if (frm.BeamFlag.IsLoaded(i)) add(frm.BeamFlag(i), "beam " + std::to_string(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(i)) add(frm.KeySign(i), "key signature");
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn))
            if (frm.ClefSymbol.IsLoaded(i)) add(frm.ClefSymbol(i), "clef " + std::to_string(i));
        for (int i : InUseIndexes(frm.tmMeter, kMetreColumn))
            if (frm.tmMeter.IsLoaded(i)) add(frm.tmMeter(i), "time " + std::to_string(i));
        std::string r;
        for (const std::string& s : red) r += (r.empty() ? "" : "; ") + s;
        return r;
    }

    struct Met {
        std::set<std::pair<int, std::string>> scoreForms;  // score and the form of its exercise
        std::set<std::string> forms, tasks, missedForms;
        std::set<int> scores;
        std::set<std::pair<int, std::string>> unison;  // drawn, with two voices of a staff in unison
        int cases = 0, failed = 0, missCases = 0, missFailed = 0;
    };

    // The exercise of a seed: only laid out by the lesson's generator, to
    // look at what it draws, or opened as the student opens the lesson, to
    // be answered. A key named as the one to transpose into may be replaced
    // by `target` (the generator draws it freely among the keys).
    void Lay(unsigned seed, int target, bool open) {
        if (open) {
            Open(95, Mode::Practice, seed);
        } else {
            PrepareGenerator(95, 1, seed);
            SetupTransposeScore(frm, frm.ChordSymbol, frm.lblAs, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines,
                                frm.Bar, frm.KeySign, frm.tmMeter, frm.LineBase);
        }
        if (target != 99 && Says(Caption(), "into") && frm.ChordSymbol.IsLoaded(1) &&
            target != frm.KeySign(1).KeyNewMajor.v()) {
            frm.ChordSymbol(1).KeyScale = target;
            frm.ChordSymbol(0).KeyScale = target;
        }
    }

    // One exercise answered right and, where `full` or its form has had none,
    // with its near-miss; unless `full`, only when it draws a score, form or
    // task not met yet.
    void RunCase(unsigned seed, int target, Miss miss, Met& met, bool full) {
        if (!full) {
            Lay(seed, target, false);
            const int givenStaves = GivenStaves();
            const Plan plan = ReadTask(givenStaves, frm.KeySign(1).KeyNewMajor);
            const std::string form = plan.shortScore && givenStaves == 2 ? "transposed" : plan.task;
            const int score = g.nMelody / kVoices;
            if (met.scores.count(score) && met.forms.count(form) && met.tasks.count(plan.task) &&
                met.missedForms.count(form))
                return;
        }
        for (Miss m : {Miss::None, miss}) {
            Lay(seed, target, true);
            const int givenStaves = GivenStaves();
            const int key = frm.KeySign(1).KeyNewMajor;
            const int score = g.nMelody / kVoices;
            const Plan plan = ReadTask(givenStaves, key);
            const std::string form = plan.shortScore && givenStaves == 2 ? "transposed" : plan.task;
            if (m == Miss::None && !full && met.scores.count(score) && met.forms.count(form) &&
                met.tasks.count(plan.task))
                return;
            if (m != Miss::None && !full && met.missedForms.count(form)) return;
            const std::vector<std::vector<GivenNote>> voices = ReadGiven(givenStaves, key);
            if (HasUnison(PlanNotes(voices, plan, givenStaves)) && m == Miss::None) met.unison.insert({score, form});
            if (m == Miss::None) {
                met.scoreForms.insert({score, form});
                met.scores.insert(score);
                met.forms.insert(form);
                met.tasks.insert(plan.task);
            } else {
                met.missedForms.insert(form);
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + ", score " + std::to_string(score) + ", key " +
                         std::to_string(key) + ", " + plan.task + " -> key " + std::to_string(plan.answerKey));
            int missed = -1;
            std::string missedWhat;
            Miss asked = m;
            // Only the scores in minor carry signs of their own. A wrong clef
            // goes on the first answer stave, whose notes the grader places
            // by their height; it is played where none of them carries a
            // sign, which would be read through the wrong clef.
            bool signs = false, firstStaveSigns = false;
            for (int v = 1; v <= kVoices; ++v)
                for (const GivenNote& gn : voices[static_cast<size_t>(v - 1)]) {
                    signs = signs || gn.code != 0;
                    firstStaveSigns = firstStaveSigns || (gn.code != 0 && plan.stave[static_cast<size_t>(v - 1)] == 0);
                }
            if ((asked == Miss::Sign && !signs) || (asked == Miss::Clef && firstStaveSigns)) asked = Miss::Note;
            const std::vector<AnswerNote> notes = WriteAnswer(voices, plan, givenStaves, asked, missed, missedWhat);
            PressStop();
            const std::string red = RedItems(notes);
            if (m == Miss::None) {
                ++met.cases;
                const bool right = Score() == "100%" && red.empty();
                if (!right) ++met.failed;
                EXPECT_TRUE(right) << Score().toStdString() << " " << red;
            } else {
                ++met.missCases;
                std::string expected = missedWhat;
                // The signs written for the stave's own clef stand for other
                // letters under the wrong one (a key without signs has none).
                if (asked == Miss::Clef && plan.answerKey != 0)
                    expected = missedWhat + "; key signature: Incorrect Key Signature.";
                const bool right = Score() != "100%" && red == expected && !missedWhat.empty();
                if (!right) ++met.missFailed;
                EXPECT_NE(Score(), "100%");
                EXPECT_EQ(red, expected);
            }
        }
    }
};

// Seeds are drawn until every score, every form (the short score into each
// of its three endings, each of the three open scores, the transposed short
// score), every interval and every key to transpose into has been met, with
// a near-miss in each form. TONQUILL_SMOKE_SEEDS=n plays n more seeds whole,
// each with its near-miss, and every score in every form is then asked for.
TEST_F(ScoreSweepTest, EveryDrawnExerciseAnsweredByTheTheoryEarnsFullMarksAndItsNearMissLoses) {
    const std::vector<std::string> forms = {"modern vocal score",     "string quartet",
                                            "vocal score",            "short score from treble treble",
                                            "short score from treble alto", "short score from alto tenor",
                                            "transposed"};
    std::set<std::string> tasks(forms.begin(), forms.end() - 1);
    for (const char* iv : {"up a major second", "up a major third", "up a minor third", "up a perfect fourth",
                           "down a major second", "down a major third", "down a minor third", "down a perfect fourth"})
        tasks.insert(iv);
    for (int k = -7; k <= 7; ++k) tasks.insert("into " + std::to_string(k));
    Open(95, Mode::Practice);  // the lesson whose generator lays out the exercises looked at
    Met met;
    auto covered = [&] {
        return met.scores.size() == 5 && met.forms.size() == forms.size() && met.missedForms.size() == forms.size() &&
               std::includes(met.tasks.begin(), met.tasks.end(), tasks.begin(), tasks.end());
    };
    // The keys to transpose into, in turn, until each has been met.
    auto nextTarget = [&] {
        for (int k = -7; k <= 7; ++k)
            if (!met.tasks.count("into " + std::to_string(k))) return k;
        return 99;
    };
    const Miss misses[] = {Miss::Note, Miss::Sign, Miss::Clef};
    const unsigned extra =
        static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    unsigned seed = 1;
    for (; seed <= 400 && !covered(); ++seed) RunCase(seed, nextTarget(), misses[seed % 3], met, false);
    for (unsigned more = 0; more < extra; ++more, ++seed) RunCase(seed, 99, misses[seed % 3], met, true);
    std::printf("lesson 95: %u seeds, %d cases, %d failed; %d near-misses, %d failed\n", seed - 1, met.cases,
                met.failed, met.missCases, met.missFailed);
    for (const auto& [s, f] : met.unison) std::printf("with two voices in unison: score %d, %s\n", s, f.c_str());
    EXPECT_EQ(met.scores.size(), 5u);
    for (const std::string& f : forms) {
        EXPECT_TRUE(met.forms.count(f)) << f;
        EXPECT_TRUE(met.missedForms.count(f)) << "near-miss in " << f;
    }
    for (const std::string& t : tasks) EXPECT_TRUE(met.tasks.count(t)) << t;
    if (extra > 0) {
        for (int s = 1; s <= 5; ++s)
            for (const std::string& f : forms)
                EXPECT_TRUE(met.scoreForms.count({s, f})) << "score " << s << ", " << f;
    }
}

// A short score written out by the student: the alto's stem down under the
// treble staff and the tenor's up over the bass staff reach toward the other
// staff, where the other voice's note of the same column may stand close.
// Whether the note is written after the other, turned by the stem tools
// afterwards, or the other voice's note comes into the column after it,
// every stem keeps two white pixels from every other head of its column, as
// the given short scores do. Each exercise drawn as a short score (the
// transposed ones and the open scores written as short score) is answered.
TEST_F(ScoreSweepTest, WrittenShortScoreStemsKeepTwoWhitePixelsFromTheOtherHeadsOfTheirColumn) {
    constexpr unsigned kShortScoreSeeds = 60;
    int pairs = 0, crowded = 0;
    std::set<int> scores;
    for (unsigned seed = 1; seed <= kShortScoreSeeds; ++seed) {
        Lay(seed, 99, true);
        const int givenStaves = GivenStaves();
        const int key = frm.KeySign(1).KeyNewMajor;
        const Plan plan = ReadTask(givenStaves, key);
        if (!plan.shortScore) continue;
        const std::vector<std::vector<GivenNote>> voices = ReadGiven(givenStaves, key);
        scores.insert(g.nMelody / kVoices);
        int missed = -1;
        std::string missedWhat;
        const std::vector<AnswerNote> notes = WriteAnswer(voices, plan, givenStaves, Miss::None, missed, missedWhat);
        for (const AnswerNote& a : notes) {
            if (!a.element) continue;
            const Note& n = frm.NoteSymbol(a.element);
            if (!n.StemTipY()) continue;
            const QRectF stem = n.InkRects().at(n.LegerRects().size() + 1);
            for (const AnswerNote& b : notes) {
                if (!b.element || b.element == a.element) continue;
                const Note& other = frm.NoteSymbol(b.element);
                if (std::abs(HeadX(other) - HeadX(n)) >= 30) continue;
                // Two voices of one staff that cross (score 2's alto a third
                // over its soprano) have their stems through each other's
                // heads in the given short score too: no length mends that,
                // and the stems stay whole, so that each voice shows.
                const int upper = std::min(a.given->voice, b.given->voice);
                const AnswerNote& high = a.given->voice == upper ? a : b;
                const AnswerNote& low = a.given->voice == upper ? b : a;
                if (a.segment == b.segment && upper % 2 == 1 && tqref::Steps(high.pitch) < tqref::Steps(low.pitch)) {
                    EXPECT_TRUE(n.HideFlags.v() || n.StemLength.v() == tq::symbols::kPlainStemLength)
                        << "seed " << seed << ": crossed voice " << a.given->voice << " " << tqref::Name(a.pitch)
                        << " stem length " << n.StemLength.v();
                    continue;
                }
                ++pairs;
                const int white = tq::symbols::WhitePixelsApart(stem, other.HeadRect());
                if (white < 2) ++crowded;
                EXPECT_GE(white, 2) << "seed " << seed << ", score " << g.nMelody / kVoices << ", " << plan.task
                                    << ": voice " << a.given->voice << " " << tqref::Name(a.pitch) << " (stem "
                                    << (n.StemDirection.v() == -1 ? "up" : "down") << ", length "
                                    << n.StemLength.v() << ") at voice " << b.given->voice << " "
                                    << tqref::Name(b.pitch);
            }
        }
    }
    std::printf("short-score answers: %d stem/head pairs in a column, %d within two pixels\n", pairs, crowded);
    EXPECT_GE(scores.size(), 3u);
    EXPECT_GT(pairs, 0);
}

}  // namespace

}  // namespace score_sweep_test

// Lesson 95 over everything its exercises draw (score, form, ending, key or
// interval to transpose into): each exercise is answered as music theory
// writes it, computed here from the independent theory reference with each
// voice read in its own clef, and written with the palettes and presses a
// student uses; it must earn 100% with nothing red. Its near misses spoil
// each kind of item (a note's height, sign or value, a beam, a stave's key
// signature, clef or time signature), the notes' at the first, a middle and
// the last place: exactly the spoilt items turn red with their reasons, and
// every other item keeps its share.
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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


// The order a student may write the same answer in: the notes stave by
// stave and bar by bar, chord by chord (soprano, alto, tenor, bass of each
// column), or voice by voice; each note's sign and dots at once, or all the
// dots then all the signs, or the other way round; the stems turned at once
// or at the end.
enum class NoteOrder { ByStave, ByChord, ByVoice };
enum class Marks { WithEachNote, DotsThenSigns, SignsThenDots };
// A clef other than the asked one drawn on answer stave `stave` (0 the
// first), with the stave's signature and notes written for the asked clef
// or for the one drawn.
struct DrawnClef {
    int stave = -1;
    Clef clef = Clef::Treble;
    bool musicForIt = false;
};
struct Writing {
    NoteOrder order = NoteOrder::ByStave;
    Marks marks = Marks::WithEachNote;
    bool stemsAtOnce = false;
    std::vector<Spoil> spoils;
    // The marks and stems pressed where the head is seen, on whatever
    // control lies on top there, as a student's click lands.
    bool asSeen = false;
    std::optional<DrawnClef> drawn;
    // No stem tool pressed where the stems drawn can show the voices
    // (only on voices that cross, or share a note, which no height tells
    // apart); each column's notes with the lower voice first.
    bool noStemTool = false;
    bool lowerFirst = false;
};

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

    // The form of an exercise: a short score transposed, or the task.
    static std::string FormName(const Plan& plan, int givenStaves) {
        return plan.shortScore && givenStaves == 2 ? "transposed" : plan.task;
    }

    // Where every answer note goes, left to right on each answer stave, with
    // the sign it needs: the given sign carried over, or one where the answer
    // key and the signs earlier in the bar do not give the pitch. Each stave
    // is written for its clef in `writtenFor` (the asked ones when empty).
    std::vector<AnswerNote> PlanNotes(const std::vector<std::vector<GivenNote>>& voices, const Plan& plan,
                                      int givenStaves, std::vector<Clef> writtenFor = {}) {
        if (writtenFor.empty()) writtenFor = plan.clefs;
        std::vector<AnswerNote> notes;
        for (int v = 1; v <= kVoices; ++v) {
            const int stave = givenStaves + 1 + plan.stave[static_cast<size_t>(v - 1)];
            const Clef clef = writtenFor[static_cast<size_t>(plan.stave[static_cast<size_t>(v - 1)])];
            for (const GivenNote& gn : voices[static_cast<size_t>(v - 1)]) {
                AnswerNote a;
                a.given = &gn;
                a.segment = kSegmentsPerRow * (stave - 1) + (gn.segment - 1) % kSegmentsPerRow + 1;
                a.clef = clef;
                a.pitch = Move(gn.sounding, plan.letters, plan.semitones);
                // On a staff of its own; a short score's lower staff holds
                // the bass too, at pitch.
                if (v == kTenorVoice && clef == Clef::Treble && !plan.shortScore) ++a.pitch.octave;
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

    // The places a near miss of `kind` can spoil: unbeamed notes alone on
    // their step in their bar with no other note in their column a step or
    // two above them (a sign spoilt only where the given note has one), or
    // the given beams.
    std::vector<int> Candidates(const std::vector<AnswerNote>& notes, Kind kind, int givenStaves) {
        std::vector<int> r;
        if (kind == Kind::Beam) {
            for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn))
                if (frm.BeamFlag.IsLoaded(b) && frm.BeamFlag(b).Tag.v().toInt() <= kSegmentsPerRow * givenStaves)
                    r.push_back(b);
            return r;
        }
        for (size_t k = 0; k < notes.size(); ++k) {
            const AnswerNote& a = notes[k];
            if (kind == Kind::Sign && a.given->code == 0) continue;
            if (frm.NoteSymbol(a.given->index).HideFlags.v()) continue;  // beamed
            bool alone = true;
            for (size_t j = 0; j < notes.size(); ++j) {
                if (j == k || notes[j].segment != a.segment) continue;
                const int d = tqref::Steps(notes[j].pitch) - tqref::Steps(a.pitch);
                alone = alone && d != 0 && !(d >= 0 && d <= 2 && X(*notes[j].given) == X(*a.given));
            }
            if (alone) r.push_back(static_cast<int>(k));
        }
        return r;
    }
    void PressMark(int element, bool asSeen) {
        if (!asSeen) return PressHead(element);
        const QPointF centre = frm.NoteSymbol(element).HeadRect().center();
        ClickAt(centre.x(), centre.y());
    }

    // Where a given note starts and stops sounding across its bar: the given
    // score spaces its notes by their rhythm, 600 twips a quarter.
    std::pair<double, double> Sounds(const GivenNote& gn) {
        const Note& n = frm.NoteSymbol(gn.index);
        return {n.Left.v(), n.Left.v() + n.noteValue() * 600.0 / 2048 - 100};
    }
    // Whether a note's voice crosses the other voice of its short-score
    // staff, or sings the same note, while both sound.
    bool Crosses(const std::vector<AnswerNote>& notes, const AnswerNote& a) {
        const auto [from, to] = Sounds(*a.given);
        for (const AnswerNote& b : notes) {
            if (b.segment != a.segment || b.given->voice == a.given->voice) continue;
            const auto [bFrom, bTo] = Sounds(*b.given);
            if (bFrom >= to || from >= bTo) continue;
            const AnswerNote& upper = a.given->voice < b.given->voice ? a : b;
            const AnswerNote& lower = a.given->voice < b.given->voice ? b : a;
            if (tqref::Steps(upper.pitch) <= tqref::Steps(lower.pitch)) return true;
        }
        return false;
    }

    // A note written with the stem of its voice, turned by the stem tools.
    void TurnStem(const AnswerNote& a, bool asSeen) {
        const bool up = a.given->voice % 2 == 1;
        if ((frm.NoteSymbol(a.element).StemDirection.v() == -1) == up) return;
        ClickPaletteButton(PaletteId::Notes, up ? "UpNote" : "DownNote");
        PressMark(a.element, asSeen);
        ClickPaletteButton(PaletteId::Notes, up ? "UpNote" : "DownNote");  // the tool up again
    }

    // What a written answer must show: the items red, the points lost.
    struct Expected {
        std::set<std::string> red;
        double lost = 0;
    };

    // Writes the answer in the order `how` says, with its spoils; returns
    // the answer notes with their elements and fills what the grading must
    // show.
    std::vector<AnswerNote> WriteAnswer(const std::vector<std::vector<GivenNote>>& voices, const Plan& plan,
                                        int givenStaves, const Writing& how, Expected& expected) {
        const int answerStaves = static_cast<int>(plan.clefs.size());
        const double itemShare = 10.0 / answerStaves;
        std::map<Kind, std::set<int>> spoilt;
        for (const Spoil& sp : how.spoils) spoilt[sp.kind].insert(sp.at);
        // The clef drawn on each stave and the clef its music is written
        // for: a clef spoil draws the other clef of its pair over music for
        // the asked one.
        std::vector<Clef> drawn = plan.clefs, writtenFor = plan.clefs;
        for (int k : spoilt[Kind::Clef]) {
            static constexpr Clef kOther[] = {Clef::Bass, Clef::Treble, Clef::Tenor, Clef::Alto};
            drawn[static_cast<size_t>(k)] = kOther[static_cast<int>(plan.clefs[static_cast<size_t>(k)])];
        }
        if (how.drawn) {
            drawn[static_cast<size_t>(how.drawn->stave)] = how.drawn->clef;
            if (how.drawn->musicForIt) writtenFor[static_cast<size_t>(how.drawn->stave)] = how.drawn->clef;
        }
        // The staves whose music is read in a clef it was not written for.
        std::set<int> misread;
        for (int k = 0; k < answerStaves; ++k) {
            const int stave = givenStaves + 1 + k;
            const Clef clef = drawn[static_cast<size_t>(k)];
            const auto before = InUseIndexes(frm.ClefSymbol, kClefColumn);
            WriteClefOn(kSegmentsPerRow * (stave - 1) + 1, clef);
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.ClefSymbol, kClefColumn));
            EXPECT_EQ(added.size(), 1u) << "clef of stave " << stave;
            if (clef != plan.clefs[static_cast<size_t>(k)] && added.size() == 1) {
                expected.red.insert("clef " + std::to_string(added.front()) + ": Incorrect Clef Sign.");
                expected.lost += itemShare;
            }
            if (clef != writtenFor[static_cast<size_t>(k)]) misread.insert(stave);
            const bool shortSignature = spoilt[Kind::Signature].count(k) > 0;
            WriteSignatureOn(kSegmentsPerRow * (stave - 1) + 2, writtenFor[static_cast<size_t>(k)], plan.answerKey,
                             shortSignature);
            // Signs written for another clef stand for other letters under
            // the one drawn.
            if (shortSignature || (misread.count(stave) && plan.answerKey != 0)) {
                expected.red.insert("key signature: Incorrect Key Signature.");
                expected.lost += itemShare;
            }
            const auto metresBefore = InUseIndexes(frm.tmMeter, kMetreColumn);
            PressTimeOn(kSegmentsPerRow * (stave - 1) + 2, spoilt[Kind::Time].count(k) > 0);
            const std::vector<int> metre = NewIn(metresBefore, InUseIndexes(frm.tmMeter, kMetreColumn));
            EXPECT_EQ(metre.size(), 1u) << "time signature of stave " << stave;
            if (spoilt[Kind::Time].count(k) && metre.size() == 1) {
                expected.red.insert("time " + std::to_string(metre.front()) + ": Incorrect Time Signature.");
                for (int i = 1; i <= givenStaves; ++i)
                    expected.red.insert("time " + std::to_string(i) + ": Incorrect Time Signature.");
                expected.lost += itemShare;
            }
        }
        std::vector<AnswerNote> notes = PlanNotes(voices, plan, givenStaves, writtenFor);
        // The notes that lose their share, and the reason each shows.
        std::map<size_t, std::string> reasons;
        std::set<size_t> lost;
        const auto share = [&](const AnswerNote& a) {
            return 70.0 / (kVoices * static_cast<double>(voices[static_cast<size_t>(a.given->voice - 1)].size()));
        };
        std::vector<size_t> order(notes.size());
        for (size_t k = 0; k < notes.size(); ++k) order[k] = k;
        const auto bar = [](const AnswerNote& a) { return (a.segment - 1) % kSegmentsPerRow; };
        if (how.order == NoteOrder::ByChord)
            std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
                const AnswerNote &a = notes[i], &b = notes[j];
                if (bar(a) != bar(b)) return bar(a) < bar(b);
                if (X(*a.given) != X(*b.given)) return X(*a.given) < X(*b.given);
                return how.lowerFirst ? a.given->voice > b.given->voice : a.given->voice < b.given->voice;
            });
        if (how.order == NoteOrder::ByVoice)
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t i, size_t j) { return notes[i].given->voice < notes[j].given->voice; });
        std::vector<int> codes(notes.size());
        const auto sign = [&](size_t k) {
            if (codes[k] == 0 || !notes[k].element) return;
            ClickPaletteButton(PaletteId::Accidentals, tqtest::AccidentalKey(codes[k]));
            PressMark(notes[k].element, how.asSeen);
            EXPECT_EQ(frm.NoteSymbol(notes[k].element).AccidentalName.v(), codes[k]);
        };
        const auto dots = [&](size_t k) {
            for (int d = 0; notes[k].element && d < notes[k].given->dots; ++d) {
                ClickPaletteButton(PaletteId::Notes, "Dot");
                PressMark(notes[k].element, how.asSeen);
            }
        };
        for (size_t k : order) {
            AnswerNote& a = notes[k];
            Pitch p = a.pitch;
            codes[k] = a.code;
            int value = a.given->value;
            // A note shows the last of its faults in the order value, sign,
            // height.
            std::string reason;
            if (spoilt[Kind::Value].count(static_cast<int>(k))) {
                value = value < 4 ? value + 1 : value - 1;
                reason = "Incorrect Note Value.";
            }
            if (spoilt[Kind::Sign].count(static_cast<int>(k))) {
                codes[k] = CodeOfAlter(p.alter + (p.alter < 1 ? 1 : -1));
                reason = "Incorrect accidental.";
            }
            if (spoilt[Kind::Height].count(static_cast<int>(k))) p = tqref::StepsAbove(p, 1);
            if (spoilt[Kind::Height].count(static_cast<int>(k)) || misread.count((a.segment - 1) / kSegmentsPerRow + 1))
                reason = "Incorrect Transposition.";
            if (!reason.empty()) {
                reasons[k] = reason;
                lost.insert(k);
            }
            const Staff& s = frm.StaffLines(a.segment);
            const auto before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
            // The other voice of a unison is written by pressing the head
            // already there with its own value; the new note then takes its
            // value.
            const AnswerNote* unison = nullptr;
            for (size_t j = 0; j < notes.size(); ++j)
                if (j != k && notes[j].element && notes[j].segment == a.segment && X(*notes[j].given) == X(*a.given) &&
                    tqref::Steps(notes[j].pitch) == tqref::Steps(p))
                    unison = &notes[j];
            if (unison) {
                ClickPaletteButton(PaletteId::Notes, kValueKeys[frm.NoteSymbol(unison->element).Note.v()]);
                PressHead(unison->element);
            } else {
                ClickPaletteButton(PaletteId::Notes, kValueKeys[value]);
                ClickAt(X(*a.given), tqtest::StepY(s, tqref::StaffStep(a.clef, p)));
            }
            const std::vector<int> added = NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
            EXPECT_EQ(added.size(), 1u) << "voice " << a.given->voice << " note " << tqref::Name(p);
            if (added.size() != 1) continue;
            a.element = added.front();
            if (unison) {
                EXPECT_NE(frm.NoteSymbol(a.element).StemDirection.v(), frm.NoteSymbol(unison->element).StemDirection.v())
                    << "a unison's second voice stems the other way";
                if (frm.NoteSymbol(a.element).Note.v() != value) {
                    ClickPaletteButton(PaletteId::Notes, kValueKeys[value]);
                    PressHead(a.element);
                    EXPECT_EQ(frm.NoteSymbol(unison->element).Note.v(), unison->given->value) << "the first voice's value";
                }
                EXPECT_EQ(frm.NoteSymbol(a.element).Note.v(), value);
            }
            EXPECT_EQ(frm.NoteSymbol(a.element).Tag.v().toInt(), a.segment) << "voice " << a.given->voice;
            EXPECT_NEAR(HeadY(frm.NoteSymbol(a.element)), tqtest::StepY(s, tqref::StaffStep(a.clef, p)), 20)
                << "voice " << a.given->voice << " note " << tqref::Name(p) << " where it was pressed";
            if (how.stemsAtOnce && plan.shortScore) TurnStem(a, how.asSeen);
            if (how.marks == Marks::WithEachNote) {
                sign(k);
                dots(k);
            }
        }
        if (how.marks == Marks::DotsThenSigns) {
            for (size_t k : order) dots(k);
            for (size_t k : order) sign(k);
        } else if (how.marks == Marks::SignsThenDots) {
            for (size_t k : order) sign(k);
            for (size_t k : order) dots(k);
        }
        // Written with no stem tool, a note shows the stem of its voice
        // unless its voice crosses the other on its staff or shares a note
        // with it: there the student turns it.
        if (plan.shortScore && how.noStemTool)
            for (size_t k : order) {
                const AnswerNote& a = notes[k];
                if (!a.element || (frm.NoteSymbol(a.element).StemDirection.v() == -1) == (a.given->voice % 2 == 1))
                    continue;
                EXPECT_TRUE(Crosses(notes, a)) << "voice " << a.given->voice << " " << tqref::Name(a.pitch)
                                               << " drawn with the other voice's stem";
                TurnStem(a, how.asSeen);
            }
        // On a short score the upper voice of a stave stems up, the lower down.
        if (plan.shortScore && !how.stemsAtOnce && !how.noStemTool)
            for (const bool up : {true, false}) {
                ClickPaletteButton(PaletteId::Notes, up ? "UpNote" : "DownNote");
                for (size_t k : order) {
                    const AnswerNote& a = notes[k];
                    if (a.element && (a.given->voice % 2 == 1) == up &&
                        (frm.NoteSymbol(a.element).StemDirection.v() == -1) != up)
                        PressMark(a.element, how.asSeen);
                }
            }
        // The given beams, over the answer's notes.
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
            const BeamMusic& beam = frm.BeamFlag(b);
            if (beam.Tag.v().toInt() > kSegmentsPerRow * givenStaves) continue;
            std::vector<int> members;
            const AnswerNote* first = nullptr;
            // Each stem the beam joins is the nearest beamed stem of its voice.
            for (int j = 1; j <= beam.Count(); ++j) {
                const AnswerNote* best = nullptr;
                double bestDistance = 200;
                for (const AnswerNote& a : notes) {
                    const Note& gv = frm.NoteSymbol(a.given->index);
                    const double d = std::abs(gv.StemPosition() - beam.Item(j).StemX);
                    if (a.element && gv.Tag.v() == beam.Tag.v() && gv.HideFlags.v() &&
                        (gv.StemDirection.v() == -1) == beam.Item(j).StemUp && d < bestDistance) {
                        best = &a;
                        bestDistance = d;
                    }
                }
                if (best) members.push_back(best->element);
                if (best && !first) first = best;
            }
            EXPECT_EQ(members.size(), static_cast<size_t>(beam.Count())) << "beam " << b;
            if (spoilt[Kind::Beam].count(b)) {
                // Left unbeamed: the given beam shows it, its first note's
                // share is lost.
                expected.red.insert("beam " + std::to_string(b) + ": Incorrect Beaming.");
                if (first) lost.insert(static_cast<size_t>(first - notes.data()));
                continue;
            }
            if (members.size() < 2) continue;
            // A beam joins stems that point one way.
            if (!how.noStemTool) {
                ClickPaletteButton(PaletteId::Notes,
                                   frm.NoteSymbol(members.front()).StemDirection.v() == -1 ? "UpNote" : "DownNote");
                for (int m : members) PressHead(m);
            }
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int m : members) PressHead(m);
            ClickPaletteButton(PaletteId::Misc, "Beam");
        }
        for (const auto& [k, reason] : reasons)
            expected.red.insert("voice " + std::to_string(notes[k].given->voice) + " " + tqref::Name(notes[k].pitch) +
                                ": " + reason);
        for (size_t k : lost) expected.lost += share(notes[k]);
        return notes;
    }

    // Every graded item shown red, with its tool tip.
    std::set<std::string> RedItems(const std::vector<AnswerNote>& notes) {
        std::set<std::string> red;
        auto add = [&](const Control& c, const std::string& what) {
            if (c.Visible && (c.ForeColor.v() != vbBlack || !c.ToolTipText.v().isEmpty()))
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
        return red;
    }
    static std::string Join(const std::set<std::string>& items) {
        std::string r;
        for (const std::string& s : items) r += (r.empty() ? "" : "; ") + s;
        return r;
    }

    struct Met {
        std::set<std::pair<int, std::string>> scoreForms;  // score and the form of its exercise
        std::set<std::string> forms, tasks, missedForms;
        std::set<int> scores;
        std::set<std::pair<int, std::string>> unison;  // drawn, with two voices of a staff in unison
        std::set<std::pair<Kind, Where>> noteSpoils;
        std::set<Kind> wholeSpoils;
        int cases = 0, failed = 0, missCases = 0, missFailed = 0;
    };
    bool SpoilsLeft(const Met& met) const {
        return met.noteSpoils.size() < std::size(kNoteKinds) * 3 || met.wholeSpoils.size() < std::size(kWholeKinds);
    }

    // The near miss of an exercise: of each kind of note spoil the next
    // place not met yet that it allows, each on a note and a column of its
    // own, and one whole item of an answer stave.
    Writing NextSpoils(const std::vector<AnswerNote>& notes, const Plan& plan, int givenStaves, Met& met,
                       std::string& what) {
        Writing how;
        std::set<int> used;
        std::set<double> columns;
        for (Kind k : kNoteKinds)
            for (Where w : {Where::First, Where::Middle, Where::Last}) {
                if (met.noteSpoils.count({k, w})) continue;
                const int at = Pick(Candidates(notes, k, givenStaves), w);
                if (at < 0) continue;
                if (k != Kind::Beam) {
                    const AnswerNote& a = notes[static_cast<size_t>(at)];
                    if (used.count(at) || columns.count(X(*a.given))) continue;
                    used.insert(at);
                    columns.insert(X(*a.given));
                }
                how.spoils.push_back({k, at});
                met.noteSpoils.insert({k, w});
                what += std::string(what.empty() ? "" : ", ") + KindName(k) + " at " + std::to_string(at);
                break;
            }
        for (Kind k : kWholeKinds) {
            if (met.wholeSpoils.count(k)) continue;
            int stave = 0;
            // A wrong clef goes on a stave that turns with the exercises
            // played: every note of the stave, written for the asked clef,
            // is read through it.
            if (k == Kind::Clef) stave = met.missCases % static_cast<int>(plan.clefs.size());
            how.spoils.push_back({k, stave});
            met.wholeSpoils.insert(k);
            what += std::string(what.empty() ? "" : ", ") + KindName(k) + " of stave " + std::to_string(stave + 1);
            break;
        }
        return how;
    }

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

    static int Failures() {
        const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed() ? 1 : 0;
        return n;
    }

    // Writes the open exercise as `how` says and checks the grading: full
    // marks with nothing red, or exactly the spoilt items red with their
    // reasons and every other item keeping its share. True when it held.
    bool Play(const Writing& how, const std::string& what) {
        const int failuresBefore = Failures();
        const int givenStaves = GivenStaves();
        const int key = frm.KeySign(1).KeyNewMajor;
        const Plan plan = ReadTask(givenStaves, key);
        SCOPED_TRACE("score " + std::to_string(g.nMelody / kVoices) + ", key " + std::to_string(key) + ", " +
                     plan.task + " -> key " + std::to_string(plan.answerKey) + (what.empty() ? "" : " / " + what));
        const std::vector<std::vector<GivenNote>> voices = ReadGiven(givenStaves, key);
        Expected expected;
        const std::vector<AnswerNote> notes = WriteAnswer(voices, plan, givenStaves, how, expected);
        PressStop();
        ExpectLostMarksShown();
        EXPECT_EQ(Join(RedItems(notes)), Join(expected.red));
        EXPECT_NEAR(Score().chopped(1).toInt(), 100 - expected.lost, 1.0) << Score().toStdString();
        return Failures() == failuresBefore;
    }

    // One exercise answered right and, where its form has had no near miss
    // or near misses are left to play, with its near miss; unless `full`,
    // only when it draws a score, form or task not met yet or has a near
    // miss to play.
    void RunCase(unsigned seed, int target, Met& met, bool full, size_t forms) {
        Lay(seed, target, false);
        int givenStaves = GivenStaves();
        Plan plan = ReadTask(givenStaves, frm.KeySign(1).KeyNewMajor);
        const std::string form = FormName(plan, givenStaves);
        const int score = g.nMelody / kVoices;
        const bool isNew = !met.scores.count(score) || !met.forms.count(form) || !met.tasks.count(plan.task);
        // A near miss in each form; once each has had one, more where
        // spoils are left to play.
        const bool miss = full || !met.missedForms.count(form) || (met.missedForms.size() >= forms && SpoilsLeft(met));
        if (!full && !isNew && !miss) return;
        if (full || isNew) {
            Lay(seed, target, true);
            const std::vector<std::vector<GivenNote>> voices = ReadGiven(givenStaves, frm.KeySign(1).KeyNewMajor);
            if (HasUnison(PlanNotes(voices, plan, givenStaves))) met.unison.insert({score, form});
            met.scoreForms.insert({score, form});
            met.scores.insert(score);
            met.forms.insert(form);
            met.tasks.insert(plan.task);
            ++met.cases;
            SCOPED_TRACE("seed " + std::to_string(seed));
            if (!Play({}, {})) ++met.failed;
        }
        if (!miss) return;
        Lay(seed, target, true);
        givenStaves = GivenStaves();
        plan = ReadTask(givenStaves, frm.KeySign(1).KeyNewMajor);
        std::string what;
        const std::vector<std::vector<GivenNote>> voices = ReadGiven(givenStaves, frm.KeySign(1).KeyNewMajor);
        const std::vector<AnswerNote> planned = PlanNotes(voices, plan, givenStaves);
        if ((full || !met.missedForms.count(form)) && !SpoilsLeft(met)) {
            // Every form has a near miss: the near misses go round again.
            met.noteSpoils.clear();
            met.wholeSpoils.clear();
        }
        const Writing how = NextSpoils(planned, plan, givenStaves, met, what);
        if (how.spoils.empty()) return;
        met.missedForms.insert(form);
        ++met.missCases;
        SCOPED_TRACE("seed " + std::to_string(seed));
        if (!Play(how, what)) ++met.missFailed;
    }
};

// Seeds are drawn until every score, every form (the short score into each
// of its three endings, each of the three open scores, the transposed short
// score), every interval and every key to transpose into has been met, with
// a near miss in each form and every kind of near miss at each place.
// TONQUILL_SMOKE_SEEDS=n plays n more seeds whole, each with its near miss,
// and every score in every form is then asked for.
TEST_F(ScoreSweepTest, EveryDrawnExerciseAnsweredByTheTheoryEarnsFullMarksAndItsNearMissesLoseOnlyTheirShare) {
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
               std::includes(met.tasks.begin(), met.tasks.end(), tasks.begin(), tasks.end()) && !SpoilsLeft(met);
    };
    // The keys to transpose into, in turn, until each has been met.
    auto nextTarget = [&] {
        for (int k = -7; k <= 7; ++k)
            if (!met.tasks.count("into " + std::to_string(k))) return k;
        return 99;
    };
    const unsigned extra =
        static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    unsigned seed = 1;
    for (; seed <= 400 && !covered(); ++seed) RunCase(seed, nextTarget(), met, false, forms.size());
    EXPECT_FALSE(SpoilsLeft(met)) << "near misses not played";
    for (unsigned more = 0; more < extra; ++more, ++seed) RunCase(seed, 99, met, true, forms.size());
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

// A clef other than the one a stave asks for, in every form: the stave's
// signature and notes are read in the clef as drawn. Written for the asked
// clef they stand for other letters and turn red with the clef; written for
// the clef drawn, only the clef is red. A tenor voice on a treble staff of
// its own is written an octave above its sound, on a C clef at its pitch.
TEST_F(ScoreSweepTest, EachAnswerStaveIsReadInItsClefAsDrawn) {
    struct Case {
        const char* form;
        int stave;  // 0 the first answer stave
        Clef drawn;
        bool musicForIt;
    };
    const Case cases[] = {
        {"transposed", 0, Clef::Bass, false},
        {"transposed", 1, Clef::Tenor, true},
        {"short score from treble treble", 0, Clef::Alto, true},
        {"short score from treble alto", 1, Clef::Treble, false},
        {"short score from alto tenor", 0, Clef::Alto, false},
        {"modern vocal score", 0, Clef::Alto, true},
        {"modern vocal score", 2, Clef::Tenor, true},  // the tenor at its pitch
        {"modern vocal score", 2, Clef::Alto, false},  // an octave above its sound, read at pitch
        {"string quartet", 2, Clef::Tenor, true},
        {"string quartet", 3, Clef::Tenor, false},
        {"vocal score", 2, Clef::Alto, false},  // notes at the tenor clef's places under an alto clef
        {"vocal score", 1, Clef::Tenor, false},
        {"vocal score", 2, Clef::Treble, true},  // the tenor an octave above its sound
        {"vocal score", 2, Clef::Alto, true},
    };
    // Every note of a stave written for the clef drawn lies within three
    // leger lines of it, where a press writes on that stave.
    const auto withinReach = [](const std::vector<AnswerNote>& notes, int segmentsFrom, int segmentsTo) {
        for (const AnswerNote& a : notes) {
            const int step = tqref::StaffStep(a.clef, a.pitch);
            if (a.segment > segmentsFrom && a.segment <= segmentsTo && (step < -6 || step > 14)) return false;
        }
        return true;
    };
    Open(95, Mode::Practice);
    int failed = 0;
    for (const Case& c : cases) {
        const std::string what = std::string(c.form) + ", stave " + std::to_string(c.stave + 1) + " in the " +
                                 ClefName(c.drawn) + " clef, the music written for " +
                                 (c.musicForIt ? "it" : "the asked one");
        // The first exercise of the form with a signature to read, whose
        // music fits the stave.
        unsigned found = 0;
        for (unsigned seed = 1; seed <= 400 && !found; ++seed) {
            Lay(seed, 99, false);
            const int givenStaves = GivenStaves();
            const int key = frm.KeySign(1).KeyNewMajor;
            const Plan plan = ReadTask(givenStaves, key);
            if (FormName(plan, givenStaves) != c.form || plan.answerKey == 0) continue;
            // The given music is read as the student sees it.
            Lay(seed, 99, true);
            std::vector<Clef> clefs = plan.clefs;
            if (c.musicForIt) clefs[static_cast<size_t>(c.stave)] = c.drawn;
            const int first = kSegmentsPerRow * (givenStaves + c.stave);
            if (withinReach(PlanNotes(ReadGiven(givenStaves, key), plan, givenStaves, clefs), first,
                            first + kSegmentsPerRow))
                found = seed;
        }
        ASSERT_NE(found, 0u) << what;
        Lay(found, 99, true);
        Writing how;
        how.drawn = DrawnClef{c.stave, c.drawn, c.musicForIt};
        SCOPED_TRACE("seed " + std::to_string(found));
        if (!Play(how, what)) ++failed;
    }
    std::printf("clefs drawn other than asked: %zu cases, %d failed\n", std::size(cases), failed);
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
        Expected expected;
        const std::vector<AnswerNote> notes = WriteAnswer(voices, plan, givenStaves, {}, expected);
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

// The same answer written in several orders of presses earns the same
// grade: notes stave by stave, chord by chord or voice by voice; each sign
// and dot at once, or all the dots and then all the signs, or the other way
// round; the stems of a short score turned at once or after everything
// else. Played on a short score moved from G minor into E minor (a bass on
// the first leger line below, the leading note raised in tenor and alto),
// and, in two of the orders, on an exercise of each other form.
TEST_F(ScoreSweepTest, TheOrderOfPressesNeverChangesTheGrade) {
    const Writing orders[] = {
        {NoteOrder::ByChord, Marks::DotsThenSigns, false, {}, true, {}},  // as a student reported it
        {NoteOrder::ByChord, Marks::SignsThenDots, true, {}, true, {}},
        {NoteOrder::ByVoice, Marks::WithEachNote, true, {}, true, {}},
        {NoteOrder::ByVoice, Marks::DotsThenSigns, false, {}, true, {}},
        {NoteOrder::ByStave, Marks::SignsThenDots, true, {}, true, {}},
    };
    const char* const kNames[] = {"chords, dots, signs, stems last", "chords, signs, dots, stems at once",
                                  "voices, each note's marks, stems at once", "voices, dots, signs, stems last",
                                  "staves, signs, dots, stems at once"};
    Open(95, Mode::Practice);
    std::set<std::string> forms;
    bool intoEMinor = false;
    for (unsigned seed = 1; seed <= 200 && (!intoEMinor || forms.size() < 3); ++seed) {
        // E minor (one sharp) from a score in G minor (two flats).
        Lay(seed, 1, false);
        const int givenStaves = GivenStaves();
        const Plan plan = ReadTask(givenStaves, frm.KeySign(1).KeyNewMajor);
        const std::string form = plan.shortScore ? (givenStaves == 2 ? "transposed" : "short") : "open";
        const bool wanted = form == "transposed" && plan.task == "into 1" && frm.KeySign(1).KeyNewMajor.v() == -2;
        if (!(wanted && !intoEMinor) && (form == "transposed" || forms.count(form))) continue;
        if (wanted) intoEMinor = true;
        forms.insert(form);
        // Every order on the short score moved into E minor; on the other
        // forms the two furthest apart.
        for (size_t k = 0; k < std::size(orders); ++k) {
            if (!wanted && k != 0 && k != 2) continue;
            Lay(seed, 1, true);
            SCOPED_TRACE("seed " + std::to_string(seed));
            Play(orders[k], kNames[k]);
        }
    }
    EXPECT_TRUE(intoEMinor) << "no short score moved from G minor into E minor";
    EXPECT_EQ(forms.size(), 3u);
}

// Every form written with no stem tool, each column's notes with the upper
// voice first and then with the lower voice first: the stems drawn show the
// voices, the voices graded are the ones drawn, and the answer earns full
// marks with nothing red. The stem tool is pressed only on voices that
// cross or share a note, which no height tells apart. Each form is played
// and every score in a short-score form; TONQUILL_SMOKE_SEEDS=n plays n more
// seeds.
TEST_F(ScoreSweepTest, EveryFormWrittenWithoutTheStemToolsInEitherOrderOfAColumnEarnsFullMarks) {
    constexpr size_t kForms = 7, kScores = 5;
    const unsigned extra =
        static_cast<unsigned>(std::clamp(qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS"), 0, 1000));
    Open(95, Mode::Practice);
    std::set<std::string> forms;
    std::set<int> shortScores;
    int cases = 0, failed = 0;
    // An open score's voices stand on staves of their own: one order.
    const auto play = [&](unsigned seed, bool shortScore) {
        for (const bool lowerFirst : {false, true}) {
            if (lowerFirst && !shortScore) continue;
            Lay(seed, 99, true);
            Writing how;
            how.order = NoteOrder::ByChord;
            how.asSeen = true;
            how.noStemTool = true;
            how.lowerFirst = lowerFirst;
            SCOPED_TRACE("seed " + std::to_string(seed));
            ++cases;
            if (!Play(how, lowerFirst ? "lower voice first" : "upper voice first")) ++failed;
        }
    };
    unsigned seed = 1;
    for (; seed <= 400 && (forms.size() < kForms || shortScores.size() < kScores); ++seed) {
        Lay(seed, 99, false);
        const int givenStaves = GivenStaves();
        const Plan plan = ReadTask(givenStaves, frm.KeySign(1).KeyNewMajor);
        const std::string form = FormName(plan, givenStaves);
        const int score = g.nMelody / kVoices;
        if (forms.count(form) && (!plan.shortScore || shortScores.count(score))) continue;
        forms.insert(form);
        if (plan.shortScore) shortScores.insert(score);
        play(seed, plan.shortScore);
    }
    for (unsigned more = 0; more < extra; ++more, ++seed) {
        Lay(seed, 99, false);
        play(seed, ReadTask(GivenStaves(), frm.KeySign(1).KeyNewMajor).shortScore);
    }
    std::printf("lesson 95 without the stem tools: %d cases, %d failed\n", cases, failed);
    EXPECT_EQ(forms.size(), kForms);
    EXPECT_EQ(shortScores.size(), kScores);
}

}  // namespace

}  // namespace score_sweep_test

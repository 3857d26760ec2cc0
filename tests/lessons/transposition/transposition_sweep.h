#pragma once
// What the sweeps of the transposition lessons share: music written out
// from the independent theory reference (signs, key-signature places,
// moved pitches) and the presses a student makes to write an answer.
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/frm_time.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"

namespace transposition_sweep {

inline const char* const kValueKeys[] = {"Whole",     "Half",           "Quarter",    "Eighth",
                                         "Sixteenth", "ThirtySecondth", "SixtyFourth"};
inline const char* const kLetterKeys[] = {"LetterC", "LetterD", "LetterE", "LetterF",
                                          "LetterG", "LetterA", "LetterB"};

// The alteration each sign code on a note spells, and the code that spells
// an alteration outright.
inline int AlterOfCode(int code) {
    static constexpr int kAlter[] = {0, 1, -1, -2, 2, 0, 1, -1};
    return code >= 0 && code <= 7 ? kAlter[code] : 0;
}
inline int CodeOfAlter(int alter) {
    switch (alter) {
        case 1: return 1;
        case -1: return 2;
        case -2: return 3;
        case 2: return 4;
        default: return 5;
    }
}

// Where the signs of a key signature stand in each clef, in the order they
// are written.
inline std::vector<tqref::Pitch> SignaturePitches(tqref::Clef clef, int fifths) {
    using P = tqref::Pitch;
    // Treble: sharps F5 C5 G5 D5 A4 E5 B4, flats B4 E5 A4 D5 G4 C5 F4.
    const P trebleSharps[] = {{3, 5}, {0, 5}, {4, 5}, {1, 5}, {5, 4}, {2, 5}, {6, 4}};
    const P trebleFlats[] = {{6, 4}, {2, 5}, {5, 4}, {1, 5}, {4, 4}, {0, 5}, {3, 4}};
    // Tenor: sharps F3 C4 G3 D4 A3 E4 B3, flats B3 E4 A3 D4 G3 C4 F3.
    const P tenorSharps[] = {{3, 3}, {0, 4}, {4, 3}, {1, 4}, {5, 3}, {2, 4}, {6, 3}};
    const P tenorFlats[] = {{6, 3}, {2, 4}, {5, 3}, {1, 4}, {4, 3}, {0, 4}, {3, 3}};
    // Bass two octaves below the treble's, alto one.
    const int down = clef == tqref::Clef::Bass ? 2 : clef == tqref::Clef::Alto ? 1 : 0;
    std::vector<P> r;
    for (int i = 0; i < std::abs(fifths) && i < 7; ++i) {
        P p = clef == tqref::Clef::Tenor ? (fifths > 0 ? tenorSharps : tenorFlats)[i]
                                          : (fifths > 0 ? trebleSharps : trebleFlats)[i];
        p.octave -= down;
        r.push_back(p);
    }
    return r;
}

// The pitch `letters` steps and `semitones` away.
inline tqref::Pitch Move(const tqref::Pitch& p, int letters, int semitones) {
    tqref::Pitch q = tqref::StepsAbove(p, letters);
    q.alter = tqref::Semitones(p) + semitones - tqref::Semitones(q);
    return q;
}

inline const char* ClefName(tqref::Clef c) {
    static const char* const kNames[] = {"treble", "bass", "alto", "tenor"};
    return kNames[static_cast<int>(c)];
}

inline bool Says(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// A task that moves every note by what its caption names: letters and
// semitones.
struct TaskMove {
    const char* words;
    int letters, semitones;
};
inline constexpr TaskMove kIntervalTasks[] = {
    {"up a major second", 1, 2},     {"up a major third", 2, 4},     {"up a minor third", 2, 3},
    {"up a perfect fourth", 3, 5},   {"down a major second", -1, -2}, {"down a major third", -2, -4},
    {"down a minor third", -2, -3},  {"down a perfect fourth", -3, -5}};

// The move the caption names, from the intervals and then `more` (the last
// named wins), set into `p` with the major key the given tonic moves to.
template <class Plan, class Tonic>
void PlanNamedMove(Plan& p, const QString& caption, const Tonic& givenTonic, std::span<const TaskMove> more = {}) {
    bool found = false;
    for (std::span<const TaskMove> table : {std::span<const TaskMove>(kIntervalTasks), more})
        for (const TaskMove& m : table)
            if (Says(caption, m.words)) {
                p.letters = m.letters;
                p.semitones = m.semitones;
                p.task = m.words;
                found = true;
            }
    EXPECT_TRUE(found) << caption.toStdString();
    const tqref::Pitch tonic = Move({givenTonic.letter, 4, givenTonic.alter}, p.letters, p.semitones);
    p.answerKey = tqref::FifthsOf({tonic.letter, tonic.alter, false});
    EXPECT_NE(p.answerKey, 99) << "no key signature for " << tqref::Name(tonic) << " major";
}

// A move "into" the major key of signature `target`: the given tonic goes
// the nearer way to the target's tonic, set into `p` with that key.
template <class Plan, class Tonic>
void PlanMoveInto(Plan& p, const Tonic& givenTonic, int target) {
    const tqref::Key t = tqref::MajorKeyOf(target);
    const int up = tqref::Mod(t.letter - givenTonic.letter, 7);
    p.letters = up <= 3 ? up : up - 7;
    const tqref::Pitch from{givenTonic.letter, 4, givenTonic.alter};
    const tqref::Pitch to = tqref::StepsAbove(from, p.letters);
    p.semitones = tqref::Semitones({to.letter, to.octave, t.alter}) - tqref::Semitones(from);
    p.answerKey = target;
}

// The elements of `after` not in `before`.
inline std::vector<int> NewIn(const std::vector<int>& before, const std::vector<int>& after) {
    std::vector<int> r;
    for (int i : after)
        if (std::find(before.begin(), before.end(), i) == before.end()) r.push_back(i);
    return r;
}

// What a near miss spoils: one note's height, sign or value, or a beam
// group left unbeamed, or the key signature (one sign short), the clef
// (another clef, the music written for it) or the time signature (another
// one); `at` names the place (a given item or beam, or an answer stave).
enum class Kind { Height, Sign, Value, Beam, Signature, Clef, Time };
constexpr Kind kNoteKinds[] = {Kind::Height, Kind::Sign, Kind::Value, Kind::Beam};
constexpr Kind kWholeKinds[] = {Kind::Signature, Kind::Clef, Kind::Time};
inline const char* KindName(Kind k) {
    static const char* const kNames[] = {"height", "sign", "value", "beam", "key signature", "clef", "time signature"};
    return kNames[static_cast<int>(k)];
}
enum class Where { First, Middle, Last };
struct Spoil {
    Kind kind;
    int at = -1;
};
// The first, the middle or the last of `candidates`; -1 when there is none.
inline int Pick(const std::vector<int>& candidates, Where w) {
    if (candidates.empty()) return -1;
    return w == Where::First ? candidates.front()
           : w == Where::Middle ? candidates[candidates.size() / 2]
                                : candidates.back();
}

// The presses a student makes to write an answer on the staff segments.
struct SweepTest : tqtest::LessonTest {
    static double StepSize(const tq::Staff& s) { return tqtest::StepY(s, 0) - tqtest::StepY(s, 1); }
    static double HeadX(const tq::Note& n) { return n.Left + 15.0 * n.NoteLeft + 95; }
    static double HeadY(const tq::Note& n) { return n.Top + 15.0 * n.NoteTop + 720; }

    // The press on a staff segment at a frame point.
    void PressOnStaff(int segment, double x, double y) {
        const tq::Staff& s = frm.StaffLines(segment);
        Click(frm.StaffLines(segment), x - s.Left, y - s.Top);
    }
    // A press on the centre of a note's head, wherever the head is drawn
    // (a unison's second head stands beside the first).
    void PressHead(int note) {
        tq::Note& n = frm.NoteSymbol(note);
        const QPointF centre = n.HeadRect().center();
        Click(n, centre.x() - n.Left, centre.y() - n.Top);
    }

    // A clef pressed on the clef segment of a stave, on the clef's own line:
    // G for the treble, F for the bass, C for the C clefs.
    void WriteClefOn(int segment, tqref::Clef c) {
        ClickPaletteButton(tq::PaletteId::Clef, c == tqref::Clef::Treble ? "Treble"
                                                : c == tqref::Clef::Bass ? "Bass"
                                                                         : "C_Clef");
        const int line = c == tqref::Clef::Treble ? 2 : c == tqref::Clef::Bass ? 6 : c == tqref::Clef::Alto ? 4 : 6;
        const tq::Staff& s = frm.StaffLines(segment);
        PressOnStaff(segment, s.Left + 300, tqtest::StepY(s, line));
    }

    // The signs of a key signature pressed on a segment; with `oneWrong`, one
    // sign short (or a sharp where none belongs).
    void WriteSignatureOn(int segment, tqref::Clef c, int key, bool oneWrong) {
        std::vector<tqref::Pitch> signs = SignaturePitches(c, key);
        if (oneWrong) {
            if (signs.empty())
                signs = SignaturePitches(c, 1);
            else
                signs.pop_back();
        }
        const tq::Staff& s = frm.StaffLines(segment);
        const bool sharps = key > 0 || (key == 0 && oneWrong);
        for (const tqref::Pitch& p : signs) {
            ClickPaletteButton(tq::PaletteId::Accidentals, sharps ? "Sharp" : "Flat");
            PressOnStaff(segment, s.Left + 300, tqtest::StepY(s, tqref::StaffStep(c, p)));
        }
    }

    // A time signature built on the Time palette and pressed on `segment`
    // as a student writes it: the given one (the first), or with `other` the
    // next count of beats of its kind.
    void PressTimeOn(int segment, bool other = false) {
        tq::frmTime& palette = tq::TimePalette(frm);
        ASSERT_TRUE(palette.isVisible()) << "the time palette is not shown";
        const int given = frm.tmMeter(1).Pulses.v();
        const int pulses = other ? (given - 1) / 3 * 3 + given % 3 + 1 : given;
        palette.cmdGroup_Click(pulses > 3 ? 1 : 0);
        palette.cmdBeat_Click((pulses - 1) % 3);
        palette.cmdValue_Click(frm.tmMeter(1).noteValue.v() - 1);
        palette.Metre1_MouseDown();
        palette.Metre1_MouseUp();
        const std::vector<int> before = InUseIndexes(frm.tmMeter, tq::kMetreColumn);
        const tq::Staff& s = frm.StaffLines(segment);
        PressOnStaff(segment, s.Left + 300, tqtest::StepY(s, 4));
        const std::vector<int> after = InUseIndexes(frm.tmMeter, tq::kMetreColumn);
        ASSERT_EQ(after.size(), before.size() + 1) << "no time signature on segment " << segment;
        const tq::Metre& written = frm.tmMeter(after.back());
        EXPECT_EQ(written.Pulses.v(), pulses);
        EXPECT_EQ(written.noteValue.v(), frm.tmMeter(1).noteValue.v());
    }
};

}  // namespace transposition_sweep

#pragma once
// What the interval sweeps share: notes read from where they are drawn (the
// staff step of the head, the clef by its reference line) and interval names
// worked out from letters and semitones, both from the theory written out in
// support/theory_reference.h, never from the program's own theory or
// checker helpers.
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "palettes/palette_tools.h"
#include "support/lesson_fixture.h"
#include "support/theory_reference.h"
#include "symbols/clef.h"
#include "symbols/engraving.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tqtest::sweep {

// The staff step of a drawn note's head: 0 the bottom line, 8 the top line.
inline int HeadStep(const tq::Note& note, const tq::Staff& staff) {
    const double head = note.Top + 15.0 * note.NoteTop + tq::symbols::kHeadCentreY;
    return static_cast<int>(std::lround((StepY(staff, 0) - head) / 75.0));
}

// A drawn clef read by where its reference line stands on its staff: the G
// line of a treble clef on the second line, the F line of a bass clef (15
// twips above the reference) on the fourth, a C clef's C line on the middle
// line (alto) or the fourth line (tenor), each at the step nearest its
// reference. Nothing for a clef standing anywhere else.
inline std::optional<tqref::Clef> ClefDrawn(const tq::Clef& clef, const tq::Staff& staff) {
    const double reference = clef.Top + tq::kClefReferenceY - (clef.Clef == 1 ? 15 : 0);
    const int step = static_cast<int>(std::lround((StepY(staff, 0) - reference) / 75.0));
    if (clef.Clef == 0 && step == 2) return tqref::Clef::Treble;
    if (clef.Clef == 1 && step == 6) return tqref::Clef::Bass;
    if (clef.Clef == 2 && step == 4) return tqref::Clef::Alto;
    if (clef.Clef == 2 && step == 6) return tqref::Clef::Tenor;
    return std::nullopt;
}

inline const char* ClefWord(tqref::Clef c) {
    static const char* kWords[] = {"treble", "bass", "alto", "tenor"};
    return kWords[static_cast<int>(c)];
}

// The alteration a written accidental code gives (none, sharp, flat, double
// flat, double sharp, natural, natural-sharp, natural-flat); nothing for no
// sign.
inline std::optional<int> WrittenAlter(int code) {
    static constexpr std::array<int, 8> kAlter{0, 1, -1, -2, 2, 0, 1, -1};
    if (code <= 0 || code > 7) return std::nullopt;
    return kAlter[static_cast<size_t>(code)];
}
// The code of the sign that writes an alteration: 0 plain, else sharp, flat,
// double flat or double sharp; a natural where `natural` is asked.
inline int CodeOf(int alter, bool natural = false) {
    switch (alter) {
        case 1: return 1;
        case -1: return 2;
        case -2: return 3;
        case 2: return 4;
        default: return natural ? 5 : 0;
    }
}

// A written note as it sounds: its step, and its pitch where the accidentals
// of the bar before it (same step) and the key signature (fifths) apply to a
// plain head.
struct Heard {
    int step = 0;
    tqref::Pitch pitch;
    bool plain = true;
};

// Reads notes in the order they are written in one bar: a plain head sounds
// with the last sign written on its step earlier in the bar, else the key
// signature's.
class BarReader {
public:
    BarReader(tqref::Clef clef, int fifths = 0) : clef_(clef), fifths_(fifths) {}
    Heard Read(const tq::Note& note, const tq::Staff& staff) {
        Heard h;
        h.step = HeadStep(note, staff);
        h.pitch = tqref::PitchAtStep(clef_, h.step);
        const std::optional<int> own = WrittenAlter(note.AccidentalName);
        h.plain = !own;
        if (own) {
            h.pitch.alter = *own;
            signs_.push_back({h.step, *own});
        } else {
            h.pitch.alter = tqref::SignatureAlter(fifths_, h.pitch.letter);
            for (const auto& [step, alter] : signs_)
                if (step == h.step) h.pitch.alter = alter;
        }
        return h;
    }

private:
    tqref::Clef clef_;
    int fifths_;
    std::vector<std::pair<int, int>> signs_;
};

// Interval names in the three terminologies the player can choose: quality
// words by terminology, then the number ("U" for the unison).
enum Quality { kMajor, kMinor, kDiminished, kAugmented, kPerfect };
inline QString QualityWord(int term, Quality q) {
    static const std::array<std::array<const char*, 5>, 3> kWords = {{
        {"+", "-", "\u00b0", "x", "P"},
        {"M", "m", "d", "A", "P"},
        {"maj ", "min ", "dim ", "aug ", "per "},
    }};
    return QString::fromUtf8(kWords[static_cast<size_t>(term - 1)][q]);
}
inline QString NameOf(int term, Quality q, int number) {
    return QualityWord(term, q) + (number == 1 ? QStringLiteral("U") : QString::number(number));
}

// An interval as the lessons name it: the number from the letters (a
// compound interval named once reduced by an octave, a ninth as a second),
// the quality from the semitones; a unison's quality by the second note's
// rise over the first (C to C flat is a diminished unison, the lessons'
// convention). Nothing where no quality fits (a doubly augmented fourth).
struct Interval {
    int number = 0;
    Quality quality = kPerfect;
};
inline std::optional<Interval> IntervalOf(const tqref::Pitch& first, const tqref::Pitch& second) {
    const bool rising = tqref::Steps(second) >= tqref::Steps(first);
    const tqref::Pitch& lower = rising ? first : second;
    const tqref::Pitch& upper = rising ? second : first;
    int number = tqref::IntervalNumber(lower, upper);
    int semitones = tqref::IntervalSemitones(lower, upper);
    if (number > 8) number -= 7, semitones -= 12;
    if (number == 1) {
        if (semitones == 0) return Interval{1, kPerfect};
        if (semitones == 1) return Interval{1, kAugmented};
        if (semitones == -1) return Interval{1, kDiminished};
        return std::nullopt;
    }
    const int off = semitones - tqref::kMajorOrPerfect[static_cast<size_t>(number)];
    if (tqref::IsPerfectKind(number)) {
        if (off == 0) return Interval{number, kPerfect};
        if (off == -1) return Interval{number, kDiminished};
        if (off == 1) return Interval{number, kAugmented};
        return std::nullopt;
    }
    if (off == 0) return Interval{number, kMajor};
    if (off == -1) return Interval{number, kMinor};
    if (off == -2) return Interval{number, kDiminished};
    if (off == 1) return Interval{number, kAugmented};
    return std::nullopt;
}

// A wrong name that a palette of perfect, major and minor names alone can
// make too: another quality of the number, or for a perfect interval the
// perfect one of its neighbour (fourth and fifth, unison and octave).
inline QString NearMiss(int term, const Interval& right) {
    const bool perfectKind = right.number == 1 || tqref::IsPerfectKind(right.number);
    if (!perfectKind) return NameOf(term, right.quality == kMajor ? kMinor : kMajor, right.number);
    if (right.quality != kPerfect) return NameOf(term, kPerfect, right.number);
    static constexpr int kNeighbour[] = {0, 8, 0, 0, 5, 4, 0, 0, 1};
    return NameOf(term, kPerfect, kNeighbour[right.number]);
}

inline std::string PitchName(const tqref::Pitch& p) { return tqref::Name(p); }

// The semitones of an interval.
inline int SemitonesOf(const Interval& i) {
    const int base = tqref::kMajorOrPerfect[static_cast<size_t>(i.number)];
    const bool perfect = i.number == 1 || tqref::IsPerfectKind(i.number);
    switch (i.quality) {
        case kMajor: case kPerfect: return base;
        case kMinor: return base - 1;
        case kDiminished: return perfect ? base - 1 : base - 2;
        case kAugmented: return base + 1;
    }
    return base;
}

// A head's centre below its note's Top (NoteTop 20 px), and across from its
// Left.
inline constexpr double kHeadY = 15.0 * 20 + 720;
inline double HeadX(const tq::Note& note) {
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}

// Writing notes and naming keys with the palettes, as the student does.
struct IntervalSweepTest : IntervalLessonTest {
    std::vector<int> NotesInUse() {
        std::vector<int> r;
        for (int i : tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i)) r.push_back(i);
        return r;
    }
    // A whole note written by a press at (x, y) of `at`; its index, 0 when
    // none was written.
    int WriteOn(tq::Control& at, double x, double y) {
        if (!tq::ButtonPressed(frm, tq::PaletteId::Notes, 3)) ClickPaletteButton(tq::PaletteId::Notes, "Whole");
        const std::vector<int> before = NotesInUse();
        Click(at, x, y);
        for (int i : NotesInUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) return i;
        ADD_FAILURE() << "no note written";
        return 0;
    }
    // The sign of `code` pressed on note k's head.
    void Sign(int k, int code) {
        static const char* kTools[] = {nullptr, "Sharp", "Flat", "Double Flat", "Double Sharp", "Natural"};
        if (code < 1 || code > 5 || k == 0) return;
        ClickPaletteButton(tq::PaletteId::Accidentals, kTools[code]);
        tq::Note& n = frm.NoteSymbol(k);
        Click(n, HeadX(n), kHeadY);
        EXPECT_EQ(n.AccidentalName, code);
    }
    // A key named with the letter-names palette: the mode, the tonic's
    // letter, then a sharp or flat pressed on the new name (flagged in
    // `column`). Returns it.
    tq::MusicKey* NameKey(const tqref::Key& key, int column = 3) {
        ClickPaletteButton(tq::PaletteId::LetterNames, key.minor ? "Minor" : "Major");
        std::vector<int> before;
        for (int i : tq::InUseIndexes(frm.ChordSymbol, column)) before.push_back(i);
        ClickPaletteButton(tq::PaletteId::LetterNames, QStringLiteral("Letter") + QChar(tqref::kLetters[key.letter]));
        int k = 0;
        for (int i : tq::InUseIndexes(frm.ChordSymbol, column))
            if (std::find(before.begin(), before.end(), i) == before.end()) k = i;
        EXPECT_GT(k, 0) << "no key name";
        if (k == 0) return nullptr;
        if (key.alter != 0) {
            ClickPaletteButton(tq::PaletteId::Accidentals, key.alter > 0 ? "Sharp" : "Flat");
            Click(frm.ChordSymbol(k), 20, 20);
        }
        return &frm.ChordSymbol(k);
    }
};

}  // namespace tqtest::sweep

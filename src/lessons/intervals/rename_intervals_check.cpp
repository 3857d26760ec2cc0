// The checkers of lessons 40, 41, 44, 46 and 47: names of given intervals,
// the student's changed intervals on the lower row and their names.
#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/rename_intervals.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "theory/note_pairs.h"

namespace tq {
namespace {

constexpr int kRenamedItems = 13;
constexpr int kFirstLowerSegment = 16;  // item i's lower segment is i + 15
constexpr double kRenamedItemWeight = 2.57;

const QString kIncorrectInterval = QStringLiteral("Incorrect Interval.");
const QString kIncorrectLetter = QStringLiteral("Incorrect interval.");
const QString kIncorrectNote = QStringLiteral("Incorrect note in interval.");
const QString kIncorrectAccidental = QStringLiteral("Incorrect accidental.");
const QString kIncorrectInversion = QStringLiteral("Incorrect Inversion.");
const QString kIncorrectPitch = QStringLiteral("Incorrect Pitch.");
const QString kRenameMissingNotes = QStringLiteral("Missing notes.");
const QString kMissingClef = QStringLiteral("Missing Clef Sign.");
const QString kMissingInversion = QStringLiteral("Missing Interval or Inversion.");

void Reset(Control& c) { MarkItem(c, true, QString()); }
void Wrong(Control& c, const QString& reason) { MarkItem(c, false, reason); }

// The tiles in use, judged afresh in the colour they were made with.
std::vector<int> ResetTiles(ControlArray<Label>& objTile) {
    std::vector<int> tiles;
    for (int t : InUseFrontFirst(objTile, kRenameTileColumn)) {
        if (!objTile.IsLoaded(t)) continue;
        objTile(t).ForeColor = objTile(0).ForeColor.v();
        objTile(t).ToolTipText = QString();
        tiles.push_back(t);
    }
    return tiles;
}

// The tile in front on `line` answers: `judge` says whether its caption names
// the interval, and a right one earns the weight. A further tile on the line
// is red and earns nothing. An unanswered line gives nothing.
template <class Judge>
void GradeNameLine(frmTonquill& frm, ControlArray<Label>& objTile, const std::vector<int>& tiles, const Line& line,
                   Judge judge) {
    bool answered = false;
    for (int t : tiles) {
        Label& tile = objTile(t);
        if (!TileOnAnswerLine(tile, line)) continue;
        if (answered) {
            Wrong(tile, kIncorrectInterval);
            continue;
        }
        answered = true;
        if (judge(tile.Caption.v())) frm.ExerciseScore += kRenamedItemWeight;
    }
}

// The student's notes in use on segment `s`, lowest index first, each reset.
std::vector<int> NotesOnSegment(ControlArray<Note>& objNote, int s) {
    std::vector<int> notes;
    const QString tag = QString::number(s);
    for (int n : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(n) || objNote(n).Tag.v() != tag) continue;
        Reset(objNote(n));
        notes.push_back(n);
    }
    return notes;
}

struct Pair {
    int lower;
    int upper;
};

Pair PairOf(ControlArray<Note>& objNote, int a, int b) {
    return {ValueOfLowerNote(objNote(a), objNote(b), a, b), ValueOfUpperNote(objNote(a), objNote(b), a, b)};
}

// Lesson 41: whether the student's inversion is named `name`. A perfect
// unison is engraved as two heads on one step under one sign, written on
// either head: the plain head sounds with the other's sign, as the pitch
// test takes it. The naming already gives a plain upper head the lower
// one's sign; a plain lower head is read the same way by naming the pair
// from the signed head. Any other unison asks for each head's own sign.
// `naming`: the student's name of the inversion, which may name a unison of
// one letter a chromatic semitone apart augmented either way; else the name
// the written notes must make.
bool InversionNamed(frmTonquill& frm, ControlArray<Note>& objNote, const Pair& pair, bool perfectUnison,
                    const tq::Clef& clef, const Staff& staff, const QString& name, bool naming) {
    const auto names = naming ? &AnswerNamesInterval : &CheckIntervalName;
    const Note& lower = objNote(pair.lower);
    const Note& upper = objNote(pair.upper);
    const bool plainLowerHead = perfectUnison && StepsBetween(lower, upper) == 0 &&
                                lower.AccidentalName == accNone && upper.AccidentalName != accNone;
    if (plainLowerHead) return names(frm, pair.upper, objNote, pair.lower, objNote, clef, staff, name, std::nullopt);
    return names(frm, pair.lower, objNote, pair.upper, objNote, clef, staff, name, std::nullopt);
}

// Lesson 44: whether a clef the student wrote reads as the clef the
// instruction names (a C clef at the tenor place reads as the tenor clef,
// anywhere else as the alto clef).
bool ReadsAsNamedClef(frmTonquill& frm, const tq::Clef& clef, const Staff& staff) {
    const QString text = (*frm.lblLessonName)->toPlainText();
    const bool tenorPlace = clef.Top.v() == staff.Top + PixelsToTwips(staff.LineTop) - 570;
    struct Named {
        int word;
        bool reads;
    };
    const Named named[] = {
        {0, clef.Clef == clefC && tenorPlace},
        {1, clef.Clef == clefTreble},
        {2, clef.Clef == clefBass},
        {3, clef.Clef == clefC && !tenorPlace},
    };
    for (const Named& n : named)
        if (text.contains(QStringLiteral("in the ") + InversionClefWord(n.word) + QStringLiteral(" clef")))
            return n.reads;
    return false;
}

// Lesson 44: the one clef the student wrote, when it reads as the named
// clef; none for no clef, two or more, or the wrong one.
const tq::Clef* WrittenAnswerClef(frmTonquill& frm, ControlArray<Clef>& objClef, ControlArray<Staff>& objStaff) {
    std::vector<int> clefs;
    for (int c : InUseIndexes(objClef, kClefColumn))
        if (objClef.IsLoaded(c)) clefs.push_back(c);
    if (clefs.size() != 1) return nullptr;
    const tq::Clef& clef = objClef(clefs[0]);
    const int segment = clef.Tag.v().toInt();
    const Staff& staff = objStaff.IsLoaded(segment) ? objStaff(segment) : objStaff(0);
    return ReadsAsNamedClef(frm, clef, staff) ? &clef : nullptr;
}

}  // namespace

void CalculateRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                              ControlArray<Clef>& objClef, ControlArray<Label>& objTile, ControlArray<Line>& objLine,
                              ControlArray<Staff>& objStaff, ControlArray<Clef>* objGivenClef) {
    BeginGrading(frm);
    const bool newClef = objGivenClef != nullptr;
    const bool enharmonic = g.nLesson == 46;
    const std::vector<int> tiles = ResetTiles(objTile);

    const tq::Clef* givenClef = nullptr;
    if (newClef && objGivenClef->IsLoaded(1)) givenClef = &(*objGivenClef)(1);
    if (!newClef && objClef.IsLoaded(1)) givenClef = &objClef(1);
    auto givenLoaded = [&](int i) {
        return objNote2.IsLoaded(2 * i - 1) && objNote2.IsLoaded(2 * i) && objStaff.IsLoaded(i + 1) && givenClef;
    };

    // The names of the given intervals.
    for (int i = 1; i <= kRenamedItems; ++i) {
        if (!objLine.IsLoaded(i)) continue;
        const bool loaded = givenLoaded(i);
        if (loaded) {
            Reset(objNote2(2 * i - 1));
            Reset(objNote2(2 * i));
        }
        GradeNameLine(frm, objTile, tiles, objLine(i), [&](const QString& caption) {
            if (!loaded) return false;
            if (AnswerNamesInterval(frm, 2 * i - 1, objNote2, 2 * i, objNote2, *givenClef, objStaff(i + 1), caption))
                return true;
            Wrong(objNote2(2 * i - 1), kIncorrectInterval);
            Wrong(objNote2(2 * i), kIncorrectInterval);
            return false;
        });
    }

    // The clef the changed intervals are read in: lesson 44 the one the
    // student wrote, the others the given clef of the lower row.
    const tq::Clef* answerClef = nullptr;
    if (newClef) {
        if (givenClef) Reset((*objGivenClef)(1));
        answerClef = WrittenAnswerClef(frm, objClef, objStaff);
    } else if (objClef.IsLoaded(2)) {
        answerClef = &objClef(2);
    }

    for (int s = kFirstLowerSegment; s <= objStaff.UBound() && s - 15 <= kRenamedItems; ++s) {
        const int i = s - 15;
        const std::vector<int> notes = NotesOnSegment(objNote, s);
        if (!objStaff.IsLoaded(s) || !givenLoaded(i)) continue;
        Note& givenLower = objNote2(2 * i - 1);
        Note& givenUpper = objNote2(2 * i);
        const Staff& givenStaff = objStaff(i + 1);
        const Staff& staff = objStaff(s);
        bool right = true;
        std::optional<Pair> pair;
        if (notes.size() >= 2) pair = PairOf(objNote, notes[0], notes[1]);

        if (pair && !answerClef) {
            // Nothing to read the notes in: no test is made.
            right = false;
            if (newClef) Wrong((*objGivenClef)(1), kMissingClef);
        } else if (pair) {
            Note& lower = objNote(pair->lower);
            Note& upper = objNote(pair->upper);
            // Letters: a note that stands for a given note keeps its letter.
            // An inversion keeps both (the given upper note becomes the
            // lower one), so a note respelled with another letter (F flat
            // for E) inverts nothing; an enharmonic change keeps the lower
            // note's letter and respells the upper one.
            const int lowerLetter = LetterIndexAtStep(frm, pair->lower, objNote, *answerClef, staff);
            const int upperLetter = LetterIndexAtStep(frm, pair->upper, objNote, *answerClef, staff);
            const int givenLowerLetter = LetterIndexAtStep(frm, 2 * i - 1, objNote2, *givenClef, givenStaff);
            const int givenUpperLetter = LetterIndexAtStep(frm, 2 * i, objNote2, *givenClef, givenStaff);
            const bool lettersKept = enharmonic ? lowerLetter == givenLowerLetter
                                                : upperLetter == givenLowerLetter && lowerLetter == givenUpperLetter;
            if (!lettersKept) {
                right = false;
                Wrong(lower, kIncorrectLetter);
                Wrong(upper, kIncorrectLetter);
            }
            // Pitches: an inversion swaps the given pitches, an enharmonic
            // change keeps them.
            const int givenLowerPitch = PitchAtStep(frm, 2 * i - 1, objNote2, *givenClef, givenStaff);
            const int givenUpperPitch = PitchAtStep(frm, 2 * i, objNote2, *givenClef, givenStaff);
            const bool plainUnison = !enharmonic && givenLower.Top.v() == givenUpper.Top.v() &&
                                     givenUpper.AccidentalName == accNone;
            const int lowerTarget = enharmonic || plainUnison ? givenLowerPitch : givenUpperPitch;
            const int upperTarget = enharmonic ? givenUpperPitch : givenLowerPitch;
            if (PitchAtStep(frm, pair->lower, objNote, *answerClef, staff) != lowerTarget) {
                right = false;
                Wrong(lower, kIncorrectNote);
            }
            // In an inverted unison a plain upper note beside the lower one
            // is read with the lower note's sign, which then must be the
            // given upper note's. An enharmonic change keeps the given upper
            // pitch, so its upper note is read as written: E-F flat respelled
            // E-E is right, E-F respelled E-E is not.
            const bool sameTop = lower.Top.v() == upper.Top.v();
            const bool sharesLowerSign = !enharmonic && sameTop && upper.AccidentalName == accNone;
            if (!sharesLowerSign && PitchAtStep(frm, pair->upper, objNote, *answerClef, staff) != upperTarget) {
                right = false;
                Wrong(upper, kIncorrectNote);
            }
            if (sharesLowerSign && givenLower.AccidentalName != givenUpper.AccidentalName &&
                givenUpper.AccidentalName != accNone) {
                right = false;
                Wrong(lower, kIncorrectAccidental);
                Wrong(upper, kIncorrectAccidental);
            }
        }

        if (notes.size() != 2) {
            right = false;
            Wrong(givenLower, kRenameMissingNotes);
            Wrong(givenUpper, kRenameMissingNotes);
        } else if (StepsBetween(objNote(notes[0]), objNote(notes[1])) == StepsBetween(givenLower, givenUpper)) {
            right = false;
            Wrong(objNote(notes[0]), kIncorrectInversion);
            Wrong(objNote(notes[1]), kIncorrectInversion);
        }
        if (!right || !objLine.IsLoaded(i + kRenamedItems)) continue;
        frm.ExerciseScore += kRenamedItemWeight;
        GradeNameLine(frm, objTile, tiles, objLine(i + kRenamedItems), [&](const QString& caption) {
            if (AnswerNamesInterval(frm, pair->lower, objNote, pair->upper, objNote, *answerClef, staff, caption))
                return true;
            Wrong(objNote(pair->lower), kIncorrectInterval);
            Wrong(objNote(pair->upper), kIncorrectInterval);
            return false;
        });
    }
    FinishGrading(frm);
}

void CalculateWriteAndRenameIntervals(frmTonquill& frm, ControlArray<Note>& objNote, ControlArray<Note>& objNote2,
                                      ControlArray<Clef>& objClef, ControlArray<Label>& objTile,
                                      ControlArray<Line>& objLine, ControlArray<Staff>& objStaff,
                                      ControlArray<Label>& objWords) {
    BeginGrading(frm);
    const int term = g.nIntervalTerm;
    const std::vector<int> tiles = ResetTiles(objTile);
    const tq::Clef* upperClef = objClef.IsLoaded(1) ? &objClef(1) : nullptr;
    const tq::Clef* lowerClef = objClef.IsLoaded(2) ? &objClef(2) : nullptr;
    auto itemLoaded = [&](int k) {
        return objNote2.IsLoaded(k) && objWords.IsLoaded(k) && objStaff.IsLoaded(k + 1);
    };

    // An earlier grading's marks go: the given notes and the notes written
    // on them are judged afresh.
    for (int k = 1; k <= kRenamedItems; ++k)
        if (objNote2.IsLoaded(k)) Reset(objNote2(k));
    for (int n : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(n)) continue;
        const int s = objNote(n).Tag.v().toInt();
        if (s >= 2 && s <= kRenamedItems + 1) Reset(objNote(n));
    }

    // The notes written on the given notes: the first one answers, above its
    // given note; a further one is red and earns nothing.
    std::vector<int> written(kRenamedItems + 1, 0);
    for (int k = 1; k <= kRenamedItems; ++k) {
        if (!itemLoaded(k)) continue;
        Note& given = objNote2(k);
        for (int n : InUseIndexes(objNote, kNoteColumn)) {
            if (!objNote.IsLoaded(n) || objNote(n).Tag.v() != given.Tag.v()) continue;
            Note& note = objNote(n);
            if (written[static_cast<size_t>(k)] != 0) {
                Wrong(note, kIncorrectInterval);
                continue;
            }
            written[static_cast<size_t>(k)] = n;
            const bool right = upperClef && note.Top.v() <= given.Top.v() &&
                               CheckIntervalName(frm, k, objNote2, n, objNote, *upperClef, objStaff(k + 1),
                                                 objWords(k).Caption.v());
            if (right) {
                frm.ExerciseScore += kRenamedItemWeight;
                Reset(given);
                Reset(note);
            } else {
                Wrong(given, kIncorrectInterval);
                Wrong(note, kIncorrectInterval);
            }
        }
    }

    // The inversions on the lower row.
    for (int s = kFirstLowerSegment; s <= objStaff.UBound() && s - 15 <= kRenamedItems; ++s) {
        const int k = s - 15;
        const std::vector<int> notes = NotesOnSegment(objNote, s);
        if (!objStaff.IsLoaded(s) || !itemLoaded(k)) continue;
        Note& given = objNote2(k);
        const Staff& staff = objStaff(s);
        const QString& asked = objWords(k).Caption.v();
        const QString inverted = InvertIntervalName(asked, term);
        const bool perfectUnison = inverted == QStringLiteral("PU") || inverted == QStringLiteral("per U");
        bool right = true;
        std::optional<Pair> pair;
        if (notes.size() >= 2) pair = PairOf(objNote, notes[0], notes[1]);

        if (pair && (!lowerClef || !upperClef)) {
            right = false;
        } else if (pair) {
            Note& lower = objNote(pair->lower);
            Note& upper = objNote(pair->upper);
            // The inversion's upper note is the given note, its letter too
            // (B sharp does not stand for C); a perfect unison may leave it
            // plain under the given note's accidental.
            const bool plainUnison = perfectUnison && upper.AccidentalName == accNone &&
                                     lower.AccidentalName == given.AccidentalName.v();
            const bool givenLetter = LetterIndexAtStep(frm, pair->upper, objNote, *lowerClef, staff) ==
                                     LetterIndexAtStep(frm, k, objNote2, *upperClef, objStaff(k + 1));
            if (!givenLetter || (!plainUnison && PitchAtStep(frm, pair->upper, objNote, *lowerClef, staff) !=
                                                     PitchAtStep(frm, k, objNote2, *upperClef, objStaff(k + 1)))) {
                right = false;
                Wrong(lower, kIncorrectPitch);
                Wrong(upper, kIncorrectPitch);
            }
            if (right && !InversionNamed(frm, objNote, *pair, perfectUnison, *lowerClef, staff, inverted, false)) {
                right = false;
                Wrong(lower, kIncorrectInterval);
                Wrong(upper, kIncorrectInterval);
            }
        }

        if (notes.size() != 2) {
            right = false;
            Wrong(given, kMissingInversion);
        } else if (StepsBetween(objNote(notes[0]), objNote(notes[1])) == IntervalNumber(asked) - 1) {
            right = false;
            Wrong(objNote(notes[0]), kIncorrectInversion);
            Wrong(objNote(notes[1]), kIncorrectInversion);
        }
        if (!right || !objLine.IsLoaded(k)) continue;
        frm.ExerciseScore += kRenamedItemWeight;
        GradeNameLine(frm, objTile, tiles, objLine(k), [&](const QString& caption) {
            if (InversionNamed(frm, objNote, *pair, perfectUnison, *lowerClef, staff, caption, true)) return true;
            Wrong(objNote(pair->lower), kIncorrectInterval);
            Wrong(objNote(pair->upper), kIncorrectInterval);
            return false;
        });
    }

    // The note written on a given note shows the given note's verdict.
    for (int k = 1; k <= kRenamedItems; ++k) {
        const int n = written[static_cast<size_t>(k)];
        if (n == 0 || !objNote2.IsLoaded(k)) continue;
        objNote(n).ForeColor = objNote2(k).ForeColor.v();
        objNote(n).ToolTipText = objNote2(k).ToolTipText.v();
    }
    FinishGrading(frm);
}

}  // namespace tq

/*
 * Grades the written cadences of a two-row staff layout and adds a fixed weight to the score for
 * each of the three that passes. GradeWrittenCadences reads the asked time from the instruction
 * label, then runs the judges over one Grading object: time signatures, rhythm, key signatures,
 * and last the chords with their voice leading. They share the passes array. A judge can only take
 * a pass away, and the key and chord judges skip a cadence that has already failed. The order
 * matters, since the chord judges rely on the key judge having failed any cadence without a key.
 */
#include "lessons/cadences/write_cadences_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/cadences/bar_rhythm_check.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "lessons/cadences/resolution_check.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/key_signature_check.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

// Each time found in the instruction overrides the one before.
struct TimeText {
    const char* text;
    AskedCadenceTime time;
};
// The numbers are pulses, beat and beats in that order. 3/4 is thus pulses code 2, beat code 2 (a
// quarter) and 3 beats, while 2/2 has beat code 1 (a half) and 2 beats.
constexpr std::array<TimeText, 3> kTimeTexts = {{
    {"2/2", {1, 1, 2}},
    {"2/4", {1, 2, 2}},
    {"3/4", {2, 2, 3}},
}};

// The key signature's place on both staves of a cadence.
constexpr int kCadenceSignOffsetX = -400;
constexpr int kCadenceUpperSignOffsetY = 1;

// These four pairs are the ones CheckResolution has voice-leading rules for; it would ask nothing
// of the movement in any other pair.
constexpr CadenceDegrees kPerfect{5, 1};
constexpr CadenceDegrees kPlagal{4, 1};
constexpr CadenceDegrees kImperfectFromI{1, 5};
constexpr CadenceDegrees kImperfectFromIV{4, 5};

QString CadenceInstructionText(const frmTonquill& frm) { return (*frm.lblLessonName)->toPlainText(); }

CadenceDegrees AskedDegreesOf(const QString& text) {
    // "imperfect" contains "perfect", so it must be tested first. Within it, "IV-V" does not
    // contain "I-V", so the search for "I-V" tells the two forms apart. A text with neither word
    // counts as plagal.
    if (text.contains(QStringLiteral("imperfect"), Qt::CaseInsensitive))
        return text.contains(QStringLiteral("I-V"), Qt::CaseInsensitive) ? kImperfectFromI : kImperfectFromIV;
    if (text.contains(QStringLiteral("perfect"), Qt::CaseInsensitive)) return kPerfect;
    return kPlagal;
}

// The cadence a staff segment belongs to: 1..3, 0 for the clef segments.
int CadenceOfSegment(int s) {
    // Halving pairs the two bars of a cadence: in the first row segments 4 and 5 both give 2, and
    // segment 1 gives 0. A number past the first row is raised by one to restore the pairing, so
    // if 10 lies in the second row it counts as 11, 11 / 2 = 5, and 5 % 4 = 1.
    const int shifted = s <= kCadenceStavesPerRow ? s : s + 1;
    return (shifted / 2) % 4;
}

// A symbol's Tag holds its staff number as text, so the numbers are turned into strings for the
// comparison.
bool IsFirstBarOf(const QString& tag, int k) {
    const int upper = CadenceFirstBarStaff(k);
    return tag == QString::number(upper) || tag == QString::number(CadenceLowerStaff(upper));
}

std::vector<int> MetresWritten(const ControlArray<Metre>& tmMeter) {
    std::vector<int> metres;
    for (int i : InUseIndexes(tmMeter, kMetreColumn))
        if (tmMeter.IsLoaded(i)) metres.push_back(i);
    return metres;
}

// Gives null when the key element is not loaded, so a caller must test the result or know that an
// earlier step did.
MusicKey* CadenceKey(ControlArray<MusicKey>& ChordSymbol, bool oneKey, int k) {
    const int element = oneKey ? 1 : k;
    return ChordSymbol.IsLoaded(element) ? &ChordSymbol(element) : nullptr;
}

void MarkCadenceKeys(ControlArray<MusicKey>& ChordSymbol, bool oneKey, const QString& reason) {
    // With one key the loop stops after the first round, since each k would lead to the same
    // element.
    for (int k = 1; k <= (oneKey ? 1 : kCadenceCount); ++k)
        if (MusicKey* key = CadenceKey(ChordSymbol, oneKey, k)) MarkItem(*key, false, reason);
}

// What one grading works with.
struct Grading {
    // Both Calculate functions fill the first eight members by position, so a change in their
    // order must be made there too. The references borrow the form's arrays for the length of one
    // grading.
    frmTonquill& frm;
    ControlArray<Note>& NoteSymbol;
    ControlArray<MusicKey>& ChordSymbol;
    ControlArray<Accidental>& KeySign;
    ControlArray<Staff>& StaffLines;
    ControlArray<tq::Clef>& ClefSymbol;
    ControlArray<Metre>& tmMeter;
    bool oneKey;  // lesson 71: ChordSymbol(1) is the key of every cadence
    AskedCadenceTime time{};
    // Indexed by cadence number 1 to 3. Slot 0 stands for the clef segments, which belong to no
    // cadence and earn no score.
    std::array<bool, kCadenceCount + 1> passes{};

    MusicKey* KeyOf(int k) { return CadenceKey(ChordSymbol, oneKey, k); }
    void Fail(int k) { passes[static_cast<size_t>(k)] = false; }
    bool Passes(int k) const { return passes[static_cast<size_t>(k)]; }

    std::vector<int> Metres() const { return MetresWritten(tmMeter); }
    void MarkKeyNames(const QString& reason) { MarkCadenceKeys(ChordSymbol, oneKey, reason); }

    // Each cadence wants the asked time at the start of its first bar on
    // both staves; a cadence with none of its own is not failed for that.
    void JudgeTimeSignatures() {
        const std::vector<int> metres = Metres();
        // Counting needs a pass of its own, because whether one signature is right depends on how
        // many others the same cadence has.
        std::array<int, kCadenceCount + 1> count{};
        for (int i : metres)
            for (int k = 1; k <= kCadenceCount; ++k)
                if (IsFirstBarOf(tmMeter(i).Tag.v(), k)) {
                    ++count[static_cast<size_t>(k)];
                    MarkItem(tmMeter(i), true, QString());
                }
        for (int i : metres)
            for (int k = 1; k <= kCadenceCount; ++k) {
                Metre& m = tmMeter(i);
                if (!IsFirstBarOf(m.Tag.v(), k)) continue;
                // One signature on each staff makes 2. A cadence with a single one fails here, and
                // a cadence with none is never reached, since the loop runs over written
                // signatures.
                if (count[static_cast<size_t>(k)] != 2) {
                    Fail(k);
                    MarkItem(m, false, kMissingTimeSignature);
                }
                if (m.Pulses != time.pulses || m.noteValue != time.beat) {
                    Fail(k);
                    MarkItem(m, false, kIncorrectTimeSignature);
                }
            }
    }

    // Every bar must be filled by its chords; notes of a failed cadence (and
    // any written beside the clefs) then read "Missing notes.".
    void JudgeRhythm() {
        // Element 0 is the template, so the real segments start at 1. All bars are checked before
        // any note is marked, because a fault in a cadence's last segment also has to mark the
        // notes in its earlier ones.
        for (int s = 1; s <= StaffLines.UBound(); ++s)
            if (!CheckBarRhythm(s, NoteSymbol, time.pulses, time.beat)) Fail(CadenceOfSegment(s));
        for (int s = 1; s <= StaffLines.UBound(); ++s) {
            if (Passes(CadenceOfSegment(s))) continue;
            const QString tag = QString::number(s);
            for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
                if (NoteSymbol.IsLoaded(i) && NoteSymbol(i).Tag.v() == tag)
                    MarkItem(NoteSymbol(i), false, kMissingNotes);
        }
    }

    bool SignatureHolds(int k, const MusicKey& key) {
        const int upper = CadenceFirstBarStaff(k);
        // The key signature check is handed clef 1 for the upper staff and clef 2 for the lower,
        // so without both the signature counts as not holding.
        if (!ClefSymbol.IsLoaded(1) || !ClefSymbol.IsLoaded(2)) return false;
        return CheckKeySignature(frm, upper, key, StaffLines, KeySign, ClefSymbol(1), kCadenceSignOffsetX,
                                 kCadenceUpperSignOffsetY) &&
               CheckKeySignature(frm, CadenceLowerStaff(upper), key, StaffLines, KeySign, ClefSymbol(2),
                                 kCadenceSignOffsetX);
    }

    // The signs written at cadence k (either staff of its first bar).
    std::vector<int> SignsAt(int k) {
        std::vector<int> signs;
        for (int i : InUseIndexes(KeySign, kKeySignColumn))
            if (KeySign.IsLoaded(i) && IsFirstBarOf(KeySign(i).Tag.v(), k)) signs.push_back(i);
        return signs;
    }

    // A key name that serves several cadences (lesson 71) stays red once a
    // signature written for it fails at any of them, so the student sees
    // why that cadence earned nothing.
    void JudgeKeySignatures() {
        std::vector<const MusicKey*> failed;
        for (int k = 1; k <= kCadenceCount; ++k) {
            if (!Passes(k)) continue;
            MusicKey* key = KeyOf(k);
            if (!key) {
                Fail(k);
                continue;
            }
            // Pointers are enough for this test: with one key KeyOf returns the same element for
            // every cadence, so a failure at cadence 1 is found again at 2 and 3. With a key per
            // cadence the pointers differ and nothing is kept red.
            const bool keptRed = std::find(failed.begin(), failed.end(), key) != failed.end();
            if (!keptRed) MarkItem(*key, true, QString());
            if (SignatureHolds(k, *key)) continue;
            if (oneKey && k > 1) {
                // The signature at the first cadence serves the others; one
                // written there must be right.
                const std::vector<int> signs = SignsAt(k);
                // A second or third cadence without signs of its own keeps its pass here.
                if (signs.empty()) continue;
                for (int i : signs) MarkItem(KeySign(i), false, kIncorrectKeySignature);
            }
            Fail(k);
            MarkItem(*key, false, kIncorrectKeyName);
            failed.push_back(key);
        }
    }

    bool ChordHolds(MusicKey& key, int degree, int staff) {
        // The expected chord is stored in the key element itself, so it must be set anew before
        // each check; a call for another degree replaces it.
        ExpectCadenceChord(key, degree);
        return CheckFourPartTriad(frm, staff, NoteSymbol, ClefSymbol, StaffLines, key, 0,
                                  std::optional<int>(key.KeyScale), time.beats, time.beat);
    }

    bool VoicesResolve(int k, const CadenceDegrees& degrees) {
        const int upper = CadenceFirstBarStaff(k);
        // The second bar's upper staff is the next segment, upper + 1. The beat count is passed
        // twice because both chords close their bars at the same place.
        return CheckResolution(frm, upper, upper + 1, NoteSymbol, ClefSymbol, StaffLines, time.beats, time.beats,
                               time.beat, degrees.first, degrees.second);
    }

    // Lessons 68, 70: the asked kind in cadence k's own key.
    void JudgeAskedChords(const CadenceDegrees& asked) {
        for (int k = 1; k <= kCadenceCount; ++k) {
            if (!Passes(k)) continue;
            // The key can be dereferenced untested because JudgeKeySignatures has already failed
            // every cadence whose key is not loaded.
            MusicKey& key = *KeyOf(k);
            const int upper = CadenceFirstBarStaff(k);
            // Both results are taken before they are combined, so the second chord is checked even
            // when the first is wrong. The voices are compared only when both chords hold, as
            // CheckResolution expects.
            const bool first = ChordHolds(key, asked.first, upper);
            const bool second = ChordHolds(key, asked.second, upper + 1);
            if (!first || !second || !VoicesResolve(k, asked)) Fail(k);
        }
    }

    // The kind cadence k's chords spell, trying perfect, then IV-I and IV-V,
    // then I-V.
    std::optional<CadenceDegrees> KindWritten(MusicKey& key, int upper) {
        static constexpr std::array<CadenceDegrees, 4> kKinds = {kPerfect, kPlagal, kImperfectFromIV,
                                                                 kImperfectFromI};
        // The bar number is added to the upper staff, 0 for the first chord and 1 for the second.
        // The result is an index into kKinds, so the order of that array is also the order of the
        // trials.
        const std::optional<size_t> kind = CadenceKindWritten(
            kKinds, [&](int bar, int degree) { return ChordHolds(key, degree, upper + bar); });
        if (!kind) return std::nullopt;
        return kKinds[*kind];
    }

    // The notes of the chord that closes the first bar starting at `upper`.
    std::vector<int> ClosingChord(int upper) {
        const QString upperTag = QString::number(upper);
        const QString lowerTag = QString::number(CadenceLowerStaff(upper));
        // A chord that closes the bar has the whole bar as its RhythmicOffset: in 3/4 that is 3
        // times the ticks of a quarter beat.
        const int end = time.beats * ChordBeatTicks(time.beat);
        std::vector<int> notes;
        for (int i : InUseIndexes(NoteSymbol, kNoteColumn)) {
            if (!NoteSymbol.IsLoaded(i)) continue;
            const Note& note = NoteSymbol(i);
            if ((note.Tag.v() == upperTag || note.Tag.v() == lowerTag) && note.RhythmicOffset == end)
                notes.push_back(i);
        }
        return notes;
    }

    // Lesson 71: each kind once, the two imperfect forms being one kind.
    void JudgeThreeKinds() {
        enum { Perfect, Plagal, Imperfect };
        std::array<bool, 3> earned{};
        for (int k = 1; k <= kCadenceCount; ++k) {
            if (!Passes(k)) continue;
            MusicKey& key = *KeyOf(k);
            const int upper = CadenceFirstBarStaff(k);
            const std::optional<CadenceDegrees> kind = KindWritten(key, upper);
            // This test stands before the one for a repeated kind, so a cadence with faulty voice
            // leading fails without using up its kind for a later one.
            if (!kind || !VoicesResolve(k, *kind)) {
                Fail(k);
                continue;
            }
            // Anything that is neither perfect nor plagal is one of the two imperfect forms. I-V
            // followed by IV-V therefore counts as the same kind twice, and the second one fails.
            const size_t which = *kind == kPerfect ? Perfect : *kind == kPlagal ? Plagal : Imperfect;
            if (earned[which]) {
                Fail(k);
                MarkChordNotes(NoteSymbol, ClosingChord(upper), kIncorrectCadenceKind);
                continue;
            }
            earned[which] = true;
        }
    }
};

void GradeWrittenCadences(Grading& grading) {
    frmTonquill& frm = grading.frm;
    const QString text = CadenceInstructionText(frm);
    const bool noTime = grading.Metres().empty();
    BeginGrading(frm);
    grading.time = AskedCadenceTimeOf(text);
    grading.passes.fill(true);
    // Slot 0 starts out failed so that JudgeRhythm marks any note written beside the clefs.
    grading.passes[0] = false;
    if (noTime) {
        // Time ran out, or the student left, without a time signature.
        grading.passes.fill(false);
        grading.MarkKeyNames(kMissingTimeSignature);
    }
    // The judges also run when no time signature was written. The time judge then has nothing to
    // go through, the rhythm judge marks the notes of every cadence, and the key and chord judges
    // skip all three.
    grading.JudgeTimeSignatures();
    grading.JudgeRhythm();
    grading.JudgeKeySignatures();
    if (grading.oneKey)
        grading.JudgeThreeKinds();
    else
        grading.JudgeAskedChords(AskedDegreesOf(text));
    for (int k = 1; k <= kCadenceCount; ++k)
        if (grading.Passes(k)) frm.ExerciseScore += kCadenceWeight;
    // Holds the score at 100 should the added weights come out above it.
    frm.ExerciseScore = std::min(frm.ExerciseScore, 100.0);
    MarkItem(grading.NoteSymbol(0), true, QString());
    FinishGrading(frm);
}

}  // namespace

AskedCadenceTime AskedCadenceTimeOf(const QString& instruction) {
    AskedCadenceTime time;
    // There is no early exit, so the last matching entry wins. If none matches, the time keeps its
    // zero defaults.
    for (const TimeText& t : kTimeTexts)
        if (instruction.contains(QLatin1String(t.text), Qt::CaseInsensitive)) time = t.time;
    return time;
}

bool KeepWrittenCadencesOpen(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Metre>& tmMeter,
                             bool oneKey, GradingReason reason) {
    // All three conditions must hold to keep the exercise open: Stop was the reason, the exercise
    // is still open and no time signature is in use. Otherwise nothing is marked and the caller is
    // told to go on with grading.
    if (reason != GradingReason::Stop || !frm.fExerciseOpen || !MetresWritten(tmMeter).empty()) return false;
    MarkCadenceKeys(ChordSymbol, oneKey, kMissingTimeSignature);
    return true;
}

void CalculateWriteCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                            ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                            ControlArray<tq::Clef>& ClefSymbol, ControlArray<Metre>& tmMeter) {
    // The closing false is oneKey: each cadence has its own key element, and the kind comes from
    // the instruction.
    Grading grading{frm, NoteSymbol, ChordSymbol, KeySign, StaffLines, ClefSymbol, tmMeter, false};
    GradeWrittenCadences(grading);
}

void CalculateWriteThreeCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                 ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                                 ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                 ControlArray<Metre>& tmMeter) {
    // The closing true is oneKey, which sends the grading to JudgeThreeKinds, where the kind is
    // found from the chords and not from the instruction.
    Grading grading{frm, NoteSymbol, ChordSymbol, KeySign, StaffLines, ClefSymbol, tmMeter, true};
    GradeWrittenCadences(grading);
}

}  // namespace tq

#include "lessons/cadences/phrase_cadences_check.h"

#include <array>
#include <optional>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/cadences/bar_rhythm_check.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/cadences/resolution_check.h"
#include "lessons/exercise_frame.h"
#include "lessons/triads/chord_checks.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

constexpr int kPhraseDominant = 5;
constexpr int kPhraseRaisedLeadingNote = 4;  // the third of the dominant, raised in minor
constexpr int kPhraseRootPosition = 21;
constexpr double kPhraseCadenceWeight = 100;

constexpr std::array<PhraseCadence, 4> kPhraseCadences = {{
    {5, 1, "Perfect", "V-I"},
    {4, 1, "Plagal", "IV-I"},
    {4, 5, "Imperfect", "IV-V"},
    {1, 5, "Imperfect", "I-V"},
}};

// Beats of a bar by the Metre's Pulses code; 0 for the kinds the lesson
// does not use.
int BeatsOfBar(int pulses) {
    constexpr std::array<int, 4> kBeats = {2, 3, 4, 6};
    return pulses >= 1 && pulses <= 4 ? kBeats[static_cast<size_t>(pulses - 1)] : 0;
}

void MarkMelody(ControlArray<Note>& NoteSymbol, int nNotes, bool right, const QString& reason) {
    for (int k = 1; k <= nNotes; ++k)
        if (NoteSymbol.IsLoaded(k)) MarkItem(NoteSymbol(k), right, reason);
}

}  // namespace

void CalculateWritePhraseCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                                  ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                  ControlArray<Label>& lblAs, ControlArray<Metre>& tmMeter) {
    BeginGrading(frm);
    const int melody = g.nMelody;
    const bool loaded = melody >= 1 && melody <= kPhraseMelodies &&
                        g.Melodies[static_cast<size_t>(melody)].pulse != 0 && tmMeter.IsLoaded(1) &&
                        ChordSymbol.IsLoaded(1) && StaffLines.UBound() >= PhraseLowerBar(kPhraseBars);
    if (!loaded) {
        FinishGrading(frm);
        return;
    }
    const Melody& m = g.Melodies[static_cast<size_t>(melody)];
    const int nNotes = std::min(g.nMelodyNotes, NoteSymbol.UBound());
    const bool closesWithRest = nNotes >= 2 && m.notes[static_cast<size_t>(nNotes)].invisible;
    const Metre& metre = tmMeter(1);
    const int beats = BeatsOfBar(metre.Pulses);
    const int beatTicks = TicksOfValue(metre.noteValue);
    MarkMelody(NoteSymbol, nNotes, true, QString());
    // A melody that closes with a rest ends its last chord with the note
    // before the rest; the chord lasts as long as that note.
    int finalBeats = beats;
    if (closesWithRest) finalBeats = beatTicks > 0 ? RoundHalfEven(double(NoteSymbol(nNotes - 1).noteValue()) / beatTicks) : 0;
    if (beats == 0 || finalBeats == 0) {
        FinishGrading(frm);
        return;
    }

    auto barHolds = [&](int staff) { return CheckBarRhythm(staff, NoteSymbol, metre.Pulses, metre.noteValue); };
    bool right = barHolds(PhraseLowerBar(3));
    if (!right) MarkMelody(NoteSymbol, nNotes, false, kIncompleteCadence);
    if (right) {
        right = barHolds(PhraseLowerBar(4));
        if (!right && closesWithRest) {
            // The lower row may stop with the melody's last note: a chord
            // that opens bar 4 and lasts half of it is the whole bar there.
            // Every note of that chord is right, whichever staff holds it.
            const double barTicks = BarLengthInQuarters(metre.Pulses, metre.noteValue) * kTicksPerQuarter;
            const QString tag = QString::number(PhraseLowerBar(4));
            std::vector<int> chord;
            bool onlyTheChord = true;
            for (int i : InUseIndexes(NoteSymbol, kNoteColumn)) {
                if (!NoteSymbol.IsLoaded(i)) continue;
                const Note& n = NoteSymbol(i);
                if (n.Tag.v() != tag) continue;
                chord.push_back(i);
                onlyTheChord = onlyTheChord && 2.0 * n.RhythmicOffset == barTicks && n.RhythmicOffset == n.noteValue();
            }
            if (!chord.empty() && onlyTheChord) {
                for (int i : chord) MarkItem(NoteSymbol(i), true, QString());
                right = true;
            }
        }
    }
    if (right) right = barHolds(PhraseUpperBar(3)) && barHolds(PhraseUpperBar(4));

    MusicKey& expected = ChordSymbol(1);
    expected.ChordNotes = kPhraseRootPosition;
    const PhraseCadence* settled = nullptr;
    if (right) {
        const bool tile = lblAs.IsLoaded(1) && g.SymbolInUse(1, kPhraseCadenceTileColumn);
        if (tile) MarkItem(lblAs(1), true, QString());
        const bool minor = expected.ScaleMode == 1;
        auto chordHolds = [&](int bar, int degree, int chordBeats) {
            expected.RomanNumber = degree;
            expected.ChordRaisedNotes = degree == kPhraseDominant && minor ? kPhraseRaisedLeadingNote : 0;
            return CheckFourPartTriad(frm, PhraseUpperBar(bar), NoteSymbol, ClefSymbol, StaffLines, expected, 0,
                                      expected.KeyScale.v(), chordBeats, metre.noteValue);
        };
        // The first cadence whose two chords pass is the one written; its
        // tile then has to name it.
        std::array<CadenceDegrees, kPhraseCadences.size()> kinds{};
        for (size_t k = 0; k < kinds.size(); ++k)
            kinds[k] = {kPhraseCadences[k].firstDegree, kPhraseCadences[k].secondDegree};
        const std::optional<size_t> kind = CadenceKindWritten(kinds, [&](int bar, int degree) {
            return bar == 0 ? chordHolds(3, degree, beats) : chordHolds(4, degree, finalBeats);
        });
        if (kind) settled = &kPhraseCadences[*kind];
        right = settled != nullptr;
        if (settled && tile) {
            const QString caption = lblAs(1).Caption;
            if (caption != QLatin1String(settled->kind) && caption != QLatin1String(settled->numerals)) {
                MarkItem(lblAs(1), false, kIncorrectCadenceKind);
                right = false;
            }
        } else if (settled) {
            MarkMelody(NoteSymbol, nNotes, false, kMissingCadenceName);
            right = false;
        }
    }

    if (right)
        right = CheckResolution(frm, PhraseUpperBar(3), PhraseUpperBar(4), NoteSymbol, ClefSymbol, StaffLines, beats,
                                finalBeats, metre.noteValue, settled->firstDegree, settled->secondDegree);
    if (right) {
        // The melody is the top voice: no note of the student stands higher
        // than the melody's notes that end the two chords.
        const int top = closesWithRest ? nNotes - 1 : nNotes;
        const double lowestTop = std::max(NoteSymbol(top).Top.v(), NoteSymbol(top - 1).Top.v());
        for (int q : InUseIndexes(NoteSymbol, kNoteColumn)) {
            if (q <= nNotes || !NoteSymbol.IsLoaded(q)) continue;
            if (NoteSymbol(q).Top < lowestTop) {
                MarkItem(NoteSymbol(q), false, kMisplacedMelodicNote);
                right = false;
            }
        }
        if (right) frm.ExerciseScore += kPhraseCadenceWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq

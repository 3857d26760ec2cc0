// The checker of lessons 56 and 60: each bar's triad as its description
// asks, with accidentals written on the notes.
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/described_triads.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kItemWeight = 14.286;
const QString kMissingTriad = QStringLiteral("Missing triad");
const QString kNoSignatures = QStringLiteral("Must use accidentals instead of Key Signatures.");

// The position an item asks: a shown key name of lesson 56 asks the one its
// caption names, everything else root position.
struct AskedPosition {
    const char* word;
    int inversion;
    int chordNotes;
};
constexpr AskedPosition kAskedPositions[] = {{"Root", 0, 21}, {"First", 1, 33}, {"", 2, 41}};
const AskedPosition& DescribedPositionAsked(int lesson, const MusicKey& chord, const Label* caption) {
    if (lesson != 56 || !chord.Visible || !caption) return kAskedPositions[0];
    for (const AskedPosition& p : kAskedPositions)
        if (caption->Caption.v().contains(QLatin1String(p.word), Qt::CaseInsensitive)) return p;
    return kAskedPositions[2];
}

}  // namespace

void CalculateWriteTriadsWithAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                         ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                         ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                         ControlArray<Accidental>& AccidentalSymbol) {
    BeginGrading(frm);
    ControlArray<Accidental>& KeySign = frm.KeySign;
    ControlArray<Label>& lblMusic = frm.lblMusic;
    for (int s : InUseIndexes(KeySign, kKeySignColumn))
        if (KeySign.IsLoaded(s)) MarkItem(KeySign(s), true, QString());

    const int last = StaffLines.UBound();
    for (int c = 2; c <= last; ++c) {
        if (!ChordSymbol.IsLoaded(c)) continue;
        MusicKey& chord = ChordSymbol(c);
        // The words of a note-form item are marked with its key name, which
        // that form never shows. The form is the item's own: only a note-form
        // item carries its note's sign. (The exercise counter has moved on by
        // a second Stop, and may name the next exercise's form.)
        const bool noteForm = AccidentalSymbol.IsLoaded(c - 1);
        std::vector<Control*> marked{&chord};
        if (noteForm)
            for (ControlArray<Label>* words : {&lblAs, &lblMusic})
                if (words->IsLoaded(c - 1)) marked.push_back(&(*words)(c - 1));
        for (Control* m : marked) MarkItem(*m, true, QString());

        const AskedPosition& asked =
            DescribedPositionAsked(g.nLesson, chord, lblAs.IsLoaded(c - 1) ? &lblAs(c - 1) : nullptr);
        chord.ChordNotes = asked.chordNotes;
        bool right = StaffLines.IsLoaded(c) && ClefSymbol.IsLoaded(kClefElement) &&
                     CheckTriad(frm, c, NoteSymbol, ClefSymbol(kClefElement), StaffLines(c), chord, asked.inversion);
        if (!right)
            for (Control* m : marked) MarkItem(*m, false, kMissingTriad);

        for (Accidental* sign : OnStaff(KeySign, kKeySignColumn, QString::number(c))) {
            MarkItem(*sign, false, kNoSignatures);
            right = false;
        }
        if (right) frm.ExerciseScore += kItemWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq

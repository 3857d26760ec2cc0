/*
 * Writes a triad as three whole notes stacked upwards on one staff, each put in a free slot that
 * is marked in use before the note is loaded and placed.
 */
#include "triad_bench.h"

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "theory/chord_spelling.h"

namespace tq::bench {

void AddWholeNote(frmTonquill& frm, int b, double top, int accidental) {
    const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    g.SymbolInUse(i, kNoteColumn) = true;
    Note& n = frm.NoteSymbol.Load(i);
    n.Tag = QString::number(b);
    n.Left = frm.StaffLines(b).Left + 600;
    n.Top = top;
    n.AccidentalName = accidental;
}

void WriteTriad(frmTonquill& frm, int b, const MusicKey& chord, bool signature) {
    constexpr int kBottomLetter = 3;  // E
    const int root = chord.GetRootNote();
    int step = 0;
    int previous = kBottomLetter;
    for (int k = 0; k < 3; ++k) {
        // Inversion 1 takes members 2, 4 and 0, so F major is written A, C, F. Counted up from E,
        // the steps add up to 3, 5 and 8, each 75 twips above note 0.
        const int letter = LetterAbove(root, 2 * ((chord.GetInversion() + k) % 3));
        step += LettersBetween(previous, letter);
        previous = letter;
        int accidental = chord.GetNoteAccidental(letter);
        if (signature && accidental == SignatureAccidental(letter, chord.KeyScale)) accidental = 0;
        AddWholeNote(frm, b, frm.NoteSymbol(0).Top - 75 * step, accidental);
    }
}

}  // namespace tq::bench

#pragma once
// A bare grand staff for the cadence checks: two bars of the upper row
// (staves 2 and 3, treble clef) over their bars of the lower row (9 and 10,
// bass clef), as the cadence lessons lay them out, and notes put straight
// into it at a letter and octave with an end tick.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"

namespace tqtest {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

// A written note: letter, octave (4 from middle C), row (1 upper, 2 lower).
struct Voice {
    int letter;
    int octave;
    int row = 1;
};
inline Voice Bass(int letter, int octave) { return {letter, octave, 2}; }

struct CadenceStaffTest : testing::Test {
    tq::frmTonquill frm;

    CadenceStaffTest() {
        for (int k : {2, 3, 9, 10}) {
            tq::Staff& s = frm.StaffLines.Load(k);
            s.Left = k == 2 || k == 9 ? 920 : 4020;
            s.Top = k < 8 ? 465 : 1785;
            s.LineTop = 30;
            s.LineSpace = 10;
        }
        tq::Note& model = frm.NoteSymbol(0);
        model.NoteTop = 20;
        model.NoteLeft = 40;
        tq::Clef& treble = frm.ClefSymbol.Load(1);
        treble.Clef = tq::clefTreble;
        treble.Top = 645;
        tq::Clef& bass = frm.ClefSymbol.Load(2);
        bass.Clef = tq::clefBass;
        bass.Top = 1680;
    }
    ~CadenceStaffTest() override { tq::g.SymbolInUse.Clear(); }

    // A note in use on bar `upper` (2 or 3) or the bar under it, ending at
    // `end` ticks, with value code `value` and `dots`.
    int Put(const Voice& v, int upper, int end, int value = 0, int dots = 0, bool inUse = true) {
        const int staffIndex = v.row == 1 ? upper : upper + 7;
        const tq::Staff& staff = frm.StaffLines(staffIndex);
        const int i = tq::FreeSymbolIndex(frm.NoteSymbol, tq::kNoteColumn);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = inUse;
        tq::Note& note = frm.NoteSymbol.Load(i);
        // The bottom line is E4 in the treble clef, G2 in the bass clef.
        const int step = v.row == 1 ? (v.octave - 4) * 7 + (v.letter - E) : (v.octave - 2) * 7 + (v.letter - G);
        note.Top = staff.Top + 30 - 75 * step;
        note.Left = staff.Left + 150;
        note.Tag = QString::number(staffIndex);
        note.RhythmicOffset = end;
        note.Note = value;
        note.DotsNumberOf = dots;
        note.Visible = true;
        EXPECT_EQ(tq::LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(v.row), staff), v.letter);
        return i;
    }
    std::vector<int> Chord(const std::vector<Voice>& voices, int upper, int end, int value = 0, int dots = 0) {
        std::vector<int> notes;
        for (const Voice& v : voices) notes.push_back(Put(v, upper, end, value, dots));
        return notes;
    }
    bool Red(int i) const { return frm.NoteSymbol(i).ForeColor.v() != 0; }
};

}  // namespace tqtest

#pragma once
// Bars written by hand for the rhythm checkers' tests: notes in use on a
// staff segment, beams over bracketed runs and tuplet numbers over them, as
// the palettes leave them, from a short text such as "[8 8] 4." or
// "3[8 8 8] 4" (values 1 2 4 8 16 32, a dot after the value, a run in
// brackets beamed, a number before the bracket written over the beam).
#include <QString>
#include <QStringList>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "shell/frm_tonquill.h"

namespace tqtest {

class RhythmWriter {
public:
    explicit RhythmWriter(tq::frmTonquill& f) : f_(f) {}

    // Beams stand this far below their first note's Top with stems up; with
    // stemsDown the beams are written as for stems down.
    bool stemsDown = false;

    // Writes `bar` on staff `staff` from its Left + 300, `spacing` twips a
    // note; gives the new notes' indexes in order.
    std::vector<int> Write(int staff, const QString& bar, int spacing = 250) {
        std::vector<int> notes;
        const tq::Staff& s = f_.StaffLines(staff);
        double x = s.Left + 300;
        std::vector<int> run;
        QString number;
        for (QString token : bar.split(' ', Qt::SkipEmptyParts)) {
            const int open = static_cast<int>(token.indexOf('['));
            if (open >= 0) {
                number = token.left(open);
                token = token.mid(open + 1);
                run.clear();
                inRun_ = true;
            }
            const bool close = token.endsWith(']');
            if (close) token.chop(1);
            const int i = AddNote(staff, x, token);
            x += spacing;
            notes.push_back(i);
            if (inRun_) run.push_back(i);
            if (close) {
                Beam(run, number);
                inRun_ = false;
            }
        }
        return notes;
    }

private:
    int AddNote(int staff, double x, QString value) {
        const bool dotted = value.endsWith('.');
        if (dotted) value.chop(1);
        static const QStringList kValues = {"1", "2", "4", "8", "16", "32"};
        const int i = tq::FreeSymbolIndex(f_.NoteSymbol, tq::kNoteColumn);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& n = f_.NoteSymbol.Load(i);
        n.Note = static_cast<int>(kValues.indexOf(value));
        n.DotsNumberOf = dotted ? 1 : 0;
        n.Tag = QString::number(staff);
        n.Left = x;
        n.Top = f_.StaffLines(staff).Top + 30;
        n.Visible = true;
        return i;
    }

    void Beam(const std::vector<int>& run, const QString& number) {
        const int b = tq::FreeSymbolIndex(f_.BeamFlag, tq::kBeamColumn);
        tq::g.SymbolInUse(b, tq::kBeamColumn) = true;
        tq::BeamMusic& beam = f_.BeamFlag.Load(b);
        const tq::Note& first = f_.NoteSymbol(run.front());
        beam.Left = first.StemPosition();
        beam.Top = first.Top + (stemsDown ? 1250 : 450);
        beam.Tag = first.Tag.v();
        for (int i : run) {
            f_.NoteSymbol(i).HideFlags = true;
            beam.Add({.LeftBeams = 1, .RightBeams = 1, .StemUp = !stemsDown, .StemX = f_.NoteSymbol(i).StemPosition()});
        }
        if (number.isEmpty()) return;
        const int t = tq::FreeSymbolIndex(f_.lblAs, tq::kTupletColumn);
        tq::g.SymbolInUse(t, tq::kTupletColumn) = true;
        tq::Label& label = f_.lblAs.Load(t);
        label.Caption = number;
        tq::PlaceTupletNumber(label, beam, f_.NoteSymbol);
        label.Visible = true;
    }

    tq::frmTonquill& f_;
    bool inRun_ = false;
};

}  // namespace tqtest

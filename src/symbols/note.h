#pragma once
// Note: a note or rest. Offsets (NoteTop, NoteLeft, StemLength) are pixels of
// 15 twips. The head's centre lies at Top + 15 * NoteTop + 720; its hit box,
// which the canvas tests, spans h + 20 .. h + 170 with h = Left + 15 * NoteLeft
// (225 twips further right or left for a mirrored head).
#include <QRectF>
#include <optional>
#include <vector>

#include "platform/control.h"
#include "symbols/glyphs.h"

namespace tq {

// The member `Note` shares the class's name, so the class inherits its
// constructor (see Clef); inside the class, tq::Note names the type.
class Note final : public Control {
public:
    using Control::Control;

    Prop<int> Note{this, 4};               // value code: 0 whole .. 5 thirty-second, up to 7
    Prop<bool> rest{this, false};
    Prop<int> DotsNumberOf{this, 0};
    Prop<int> AccidentalName{this, 0};     // accidental code 0..7 (AccidentalCode)
    Prop<int> AccidentalOffset{this, 0};   // px further out from the head; 0..2 is the plain place
    Prop<int> RhythmicOffset{this, 0};     // ticks
    Prop<int> StemDirection{this, -1};     // -1 up, 0 down
    Prop<int> StemLength{this, -10};       // px; -10 is the plain stem
    // px the stem grows beyond StemLength to meet the head at the far end of
    // its chord's stem, which a chord's layout sets; 0 for a note alone.
    Prop<int> StemJoin{this, 0};
    Prop<bool> HideFlags{this, false};
    Prop<bool> MirroredNoteHead{this, false};
    Prop<int> NoteTop{this, 0};
    Prop<int> NoteLeft{this, 17};
    Prop<int> LegerLines{this, 0};
    Prop<bool> LineNote{this, false};      // the head sits on a (leger) line
    Prop<bool> ReverseLeger{this, false};  // leger lines on the side of the head away from the stem
    Prop<int> NoteStyle{this, 0};
    // The student turned the stem with a stem tool: a layout that gives
    // stems by what stands around the note leaves this one as chosen.
    Prop<bool> StemChosen{this, false};
    // px the dots stand further right than their plain place after the
    // head: the left head of a unison standing side by side dots past the
    // right head.
    Prop<int> DotsShift{this, 0};

    // Duration in ticks, 2048 to a quarter, dots included.
    int noteValue() const;
    // Which way a mirrored head stands beside its stem: +1 right, as for a
    // stem up and for a whole note, which has no stem; -1 left, for a stem
    // down.
    int MirrorSide() const;
    // x of the stem in the lesson frame, whole twips: h + 170 for a stem up,
    // h + 20 for a stem down. It moves exactly as Left moves.
    int StemPosition() const;

    // Where the note is drawn, in lesson-frame twips: the ink of its head,
    // of each accidental sign as it stands once the accidentals of its
    // column are staggered, and of its leger lines. Empty for a rest.
    QRectF HeadRect() const;
    std::vector<QRectF> AccidentalRects() const;
    std::vector<QRectF> LegerRects() const;
    // All it draws, in lesson-frame twips: head or rest, accidentals, leger
    // lines, stem, flags and dots.
    QRectF InkRect() const;
    // The same piece by piece: the head or rest, each leger line, the stem
    // with its flags, each accidental sign, the dots.
    std::vector<QRectF> InkRects() const;
    // The ink of its flag, in lesson-frame twips; null without one.
    QRectF FlagRect() const;
    // The fewest white pixels, in any direction, between the ink of its
    // flag and that of its head, each drawn as the note draws them at 1x; 4
    // or more counts as 4, and a note without a flag gives 4.
    int WhitePixelsFromFlagToHead() const;
    // The height of the stem's far end in the frame; none without a stem.
    std::optional<double> StemTipY() const;
    // The whole pixels from this head's left edge to that of `beside`, a
    // head on the same step standing to its right with its own signs between
    // the two heads, each sign kept as far from both heads as from its own.
    int PixelsToHeadBeside(const tq::Note& beside) const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Drawn;
    bool Shown() const { return Visible && !isHidden(); }
    // Where its signs reach left of Left (staggered by its column, or a
    // wide sign beside a narrow box), the widget reaches as far as its ink
    // does, so that they are drawn whole; left of Left it takes presses on
    // its own ink alone. Its lesson's layout keeps the signs clear of the
    // note before (HoldSignsInBox, the scales' places).
    void FitBoxToInk();
    // A note's signs stand where the other notes of its column let them:
    // after a change to what this note draws, or to where or whether it
    // stands, the boxes of the notes of its column, and of the column it
    // left, follow.
    void RefitColumns();
    std::optional<double> fittedColumn_;  // the Left of the column last fitted, while shown
    bool holdFit_ = false;                // while a copy writes every member
    // The note as drawn on its own, in its own twips.
    Drawn Layout() const;
    // How far its accidentals move left so that the column's accidentals
    // keep clear of one another and of the column's heads and leger lines;
    // with `alone`, as if no other note stood in its column.
    double AccidentalShift(const Drawn& own, bool alone = false) const;
    bool HeadOnStaffLine(double localY) const;
    // The box of a drawn flag, in the note's own twips.
    static QRectF FlagBox(const Drawn& d);
    // The stem with its flag, and a rest's or note's dots (null without
    // any), in the note's own twips.
    static QRectF StemInk(const Drawn& d);
    QRectF DotsInk(const Drawn& d) const;
    // Whether the flag comes nearer than two white pixels to one of the
    // note's own leger lines, on the frame's pixel grid.
    bool FlagNearItsLegerLines(const Drawn& d) const;
    // The centre of a rest's first dot, in its own twips.
    QPointF RestDotAt(const Drawn& d) const;
    // The right edge of a rest glyph's ink between two heights, in the
    // glyph's own twips (its reference point at 0, 0); the left edge of its
    // box where it has none there.
    static double RestInkRightOf(symbols::Glyph g, double top, double bottom);
};

// The notes (and rests) drawn in a frame: its child notes that are shown and
// not veiled (a preview's copy stands in for a veiled one). An
// unloaded note is hidden at once but deleted only later by the event loop,
// so a note drawn beside it must not take it for a neighbour.
std::vector<const Note*> ShownNotesOf(const QWidget* frame);

// Widens a note's box to the left, in whole pixels, until its accidentals
// lie inside it, the head staying where it is (Left moves left, NoteLeft and
// Width grow by as much): a sign drawn past the box's edge would be cut off.
void HoldSignsInBox(Note& n);
// The same for all the note draws, and to the right too: a half rest's
// line reaches left of its box, a dotted rest's dot right of it.
void HoldInkInBox(Note& n);

}  // namespace tq

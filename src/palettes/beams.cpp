#include "palettes/beams.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/grouping_boxes.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq {

namespace {

// A beam stands this far below its highest note's Top.
constexpr double kBeamBelowStemsUp = 450;
constexpr double kBeamBelowStemsDown = 1250;
// A tuplet number's foot stands this far above the top of its group.
constexpr double kNumberClearance = 80;
// A beam is as wide as the span of its stems and this much more.
constexpr double kBeamWidthBeyondStems = 30;
constexpr int kPlainStem = -10;
constexpr int kStemsUp = -1;
constexpr int kStemsDown = 0;
// One line or space of a staff.
constexpr double kStepHeight = 75;

// Interior notes: the durations (noteValue) of the previous note, the note
// and the next note decide which of the three gives the lines towards each
// neighbour. The first row that holds decides; the last always holds.
enum class From { Prev, Self, Next };
struct InteriorRow {
    bool (*holds)(int prev, int self, int next);
    From towardPrev;
    From towardNext;
};
const std::array<InteriorRow, 3> kInteriorRows = {{
    {[](int p, int s, int n) { return p <= s && s <= n; }, From::Self, From::Next},
    {[](int p, int s, int n) { return p < s && s > n; }, From::Self, From::Self},
    {[](int, int, int) { return true; }, From::Prev, From::Self},
}};

// Why Beam wrote nothing, in the words the status line shows.
const QString kNothingChosen = QStringLiteral("Choose two or more notes with the Arrow, then press Beam.");
const QString kStemsDiffer = QStringLiteral("Stems must appear in the same direction for beaming notes.");
const QString kOutOfOrder = QStringLiteral("Invalid selection. Choose a group of notes in sequence.");
const QString kOneNote = QStringLiteral("You must choose more than one note to add a beam.");
const QString kPartOfABeam = QStringLiteral("Choose every note of a beam to join it to other notes.");
const QString kAlreadyOneBeam = QStringLiteral("These notes are already under one beam.");
const QString kNoRoom = QStringLiteral("No more beams can be written in this exercise.");

bool Selected(const tq::Note& n) { return n.ForeColor == SelectColor; }

// The notes in use of the array, loaded, by index.
std::vector<tq::Note*> NotesInUse(const ControlArray<tq::Note>& objNote) {
    std::vector<tq::Note*> notes;
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i)) notes.push_back(&objNote(i));
    return notes;
}

bool ItemOfNote(const BeamItem& item, const tq::Note& note) {
    return item.StemX == note.StemPosition() && item.StemUp == (note.StemDirection == -1);
}

// The beam in use in `column` on the note's staff with the note's item; 0
// when none.
int BeamHolding(const ControlArray<BeamMusic>& objBeam, const tq::Note& note, int column) {
    for (int b : InUseIndexes(objBeam, column)) {
        if (!objBeam.IsLoaded(b) || objBeam(b).Tag.v() != note.Tag.v()) continue;
        const BeamMusic& beam = objBeam(b);
        for (int k = 1; k <= beam.Count(); ++k)
            if (ItemOfNote(beam.Item(k), note)) return b;
    }
    return 0;
}

// The selection's highest note: the smallest Top, the earlier on a tie.
tq::Note* Highest(const std::vector<tq::Note*>& selection) {
    tq::Note* highest = nullptr;
    for (tq::Note* n : selection)
        if (!highest || highest->Top > n->Top) highest = n;
    return highest;
}

// Joins the selection (two notes or more, left to right) under a new beam in
// column objIndex; with fByColour the notes also turn black, their stems start
// from the plain length and the beam takes the stems' span as its width.
// Returns the beam's index; 0 when every index is in use.
int BuildBeam(ControlArray<BeamMusic>& objBeam, const std::vector<tq::Note*>& selection, int objIndex,
              bool fByColour, int direction) {
    const int slot = FreeSymbolIndex(objBeam, objIndex);
    if (slot == 0) return 0;
    g.SymbolInUse(slot, objIndex) = true;
    BeamMusic& beam = objBeam.Load(slot);
    beam.Tag = selection.front()->Tag.v();
    tq::Note& highest = *Highest(selection);
    beam.NoteTop = highest.NoteTop.v();
    const bool up = direction == -1;
    const std::vector<const tq::Note*> group(selection.begin(), selection.end());
    tq::Note& reference = *selection[StemReference(group, up)];
    const std::vector<std::pair<int, int>> lines = GroupLines(group);
    for (size_t k = 0; k < selection.size(); ++k) {
        tq::Note& n = *selection[k];
        n.HideFlags = true;
        if (fByColour) n.ForeColor = vbBlack;
        TurnStem(n, direction);
        beam.Add({lines[k].first, lines[k].second, up, n.StemPosition()});
        if (k == 0) {
            beam.Left = n.StemPosition();
            beam.Top = highest.Top + (up ? kBeamBelowStemsUp : kBeamBelowStemsDown);
        }
        if (fByColour) {
            n.StemLength = kPlainStem;
            reference.StemLength = kPlainStem;
        }
        const double dy = (n.Top - reference.Top) / 15;
        n.StemLength = RoundHalfEven(reference.StemLength + (up ? dy : -dy));
    }
    if (fByColour)
        beam.Width = selection.back()->StemPosition() - selection.front()->StemPosition() + kBeamWidthBeyondStems;
    beam.Visible = true;
    beam.ZOrder(0);
    return slot;
}

}  // namespace

int GroupStemDirection(const std::vector<const tq::Note*>& group, const Staff& staff) {
    // Steps from the middle line, up positive.
    const double middle = staff.Top + PixelsToTwips(staff.LineTop) + 2 * PixelsToTwips(staff.LineSpace);
    int highest = 0, lowest = 0, above = 0, below = 0;
    for (const tq::Note* n : group) {
        const double head = n->Top + PixelsToTwips(n->NoteTop) + symbols::kHeadCentreY;
        const int step = RoundHalfEven((middle - head) / kStepHeight);
        highest = std::max(highest, step);
        lowest = std::min(lowest, step);
        above += step > 0 ? 1 : 0;
        below += step < 0 ? 1 : 0;
    }
    if (highest != -lowest) return highest > -lowest ? kStemsDown : kStemsUp;
    return below > above ? kStemsUp : kStemsDown;
}

int BeamLinesOf(const tq::Note& note) { return note.Note - 2; }

std::pair<int, int> ItemLines(const tq::Note* prev, const tq::Note& self, const tq::Note* next) {
    if (!prev) return {0, BeamLinesOf(self)};
    if (!next) return {BeamLinesOf(self), 0};
    const tq::Note* of[] = {prev, &self, next};
    auto lines = [&](From f) { return BeamLinesOf(*of[static_cast<int>(f)]); };
    for (const InteriorRow& row : kInteriorRows)
        if (row.holds(prev->noteValue(), self.noteValue(), next->noteValue()))
            return {lines(row.towardPrev), lines(row.towardNext)};
    return {0, 0};
}

std::vector<std::pair<int, int>> GroupLines(const std::vector<const tq::Note*>& group) {
    std::vector<std::pair<int, int>> lines;
    int start = 0;  // the note's start, from the group's first note
    for (size_t k = 0; k < group.size(); ++k) {
        const tq::Note* prev = k > 0 ? group[k - 1] : nullptr;
        const tq::Note* next = k + 1 < group.size() ? group[k + 1] : nullptr;
        const tq::Note& self = *group[k];
        std::pair<int, int> item = ItemLines(prev, self, next);
        // A note shorter than both neighbours has a partial beam of its own.
        // It points to the note it makes up its beat with: back to the note
        // before when it ends a unit of twice its length (the sixteenth
        // after a dotted eighth), else on to the next note.
        const int d = self.noteValue();
        if (prev && next && prev->noteValue() > d && d < next->noteValue() && start % (2 * d) != 0)
            item = {BeamLinesOf(self), BeamLinesOf(*next)};
        lines.push_back(item);
        start += d;
    }
    return lines;
}

int TupletCentre(const BeamMusic& beam) {
    const double first = beam.Item(1).StemX;
    const double last = beam.Item(beam.Count()).StemX;
    return 15 * Int((first + (last - first) / 2 + 14) / 15);
}

bool BeamOnStaff(const BeamMusic& beam, const QString& tag) { return beam.Tag.v().isEmpty() || beam.Tag.v() == tag; }

bool IsTupletNumberOf(const Label& number, const BeamMusic& beam) {
    return beam.Count() > 0 && number.Left.v() == TupletCentre(beam) && number.Tag.v() == beam.Tag.v();
}

const tq::Note* NoteOfItem(const ControlArray<tq::Note>& objNote, const BeamMusic& beam, int k) {
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        const tq::Note& n = objNote(i);
        if (n.StemPosition() == beam.Item(k).StemX && BeamOnStaff(beam, n.Tag)) return &n;
    }
    return nullptr;
}

void PlaceTupletNumber(Label& number, const BeamMusic& beam, const ControlArray<tq::Note>& objNote) {
    if (beam.Count() == 0) return;
    number.Left = TupletCentre(beam);
    number.Tag = beam.Tag.v();
    // The group's top: its highest head, or the beam over the heads.
    std::optional<double> top;
    if (beam.Item(1).StemUp) top = beam.Top + symbols::kBeamTipUp + PixelsToTwips(beam.NoteTop);
    for (int k = 1; k <= beam.Count(); ++k) {
        const tq::Note* n = NoteOfItem(objNote, beam, k);
        if (!n) continue;
        const double head = n->Top + PixelsToTwips(n->NoteTop) + symbols::kHeadCentreY - symbols::kSpace / 2;
        top = std::min(top.value_or(head), head);
    }
    number.Top = top.value_or(beam.Top) - kNumberClearance - number.Height;
}

bool RemoveTupletNumber(ControlArray<Label>& objLabel, const BeamMusic& beam) {
    for (int t : InUseIndexes(objLabel, kTupletColumn)) {
        if (!objLabel.IsLoaded(t) || !IsTupletNumberOf(objLabel(t), beam)) continue;
        objLabel.Unload(t);
        g.SymbolInUse(t, kTupletColumn) = false;
        return true;
    }
    return false;
}

int BeamStartingAt(const ControlArray<BeamMusic>& objBeam, const tq::Note& note, int column) {
    for (int b : InUseIndexes(objBeam, column)) {
        if (!objBeam.IsLoaded(b)) continue;
        const BeamMusic& beam = objBeam(b);
        if (beam.Count() > 0 && beam.Left.v() == note.StemPosition() && BeamOnStaff(beam, note.Tag)) return b;
    }
    return 0;
}

int FindBeamOfNote(const ControlArray<BeamMusic>& objBeam, const tq::Note& note) {
    for (int b : InUseIndexes(objBeam, kBeamColumn)) {
        if (!objBeam.IsLoaded(b) || !BeamOnStaff(objBeam(b), note.Tag)) continue;
        const BeamMusic& beam = objBeam(b);
        for (int k = 1; k <= beam.Count(); ++k)
            if (beam.Item(k).StemX == note.StemPosition()) return b;
    }
    return 0;
}

QString BeamIt(const ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote,
               int objIndex, bool fStemsTellVoices, ControlArray<Label>* objLabel) {
    if (objStaff.UBound() == 0) return {};
    const std::vector<tq::Note*> inUse = NotesInUse(objNote);
    int staff = 0;
    int direction = 0;
    bool any = false;
    for (const tq::Note* n : inUse) {
        if (!Selected(*n)) continue;
        staff = n->Tag.v().toInt();
        direction = n->StemDirection;
        any = true;
        break;
    }
    if (!any) return kNothingChosen;
    bool mixed = false;
    for (const tq::Note* n : inUse) mixed = mixed || (Selected(*n) && n->StemDirection != direction);
    if (mixed && fStemsTellVoices) return kStemsDiffer;
    // Every note of that staff is a candidate, selected or not: an
    // unselected one between two selected ones breaks the run. Where stems
    // tell voices apart only the notes with those stems are. Stems that
    // differ (turned by where each note stands, or by the beam a note
    // already has) take the one direction of the group.
    if (mixed) {
        std::vector<const tq::Note*> selected;
        for (const tq::Note* n : inUse)
            if (Selected(*n) && n->Tag.v().toInt() == staff) selected.push_back(n);
        direction = objStaff.IsLoaded(staff) ? GroupStemDirection(selected, objStaff(staff)) : direction;
    }
    std::vector<tq::Note*> candidates;
    for (tq::Note* n : inUse)
        if (n->Tag.v().toInt() == staff && (!fStemsTellVoices || n->StemDirection == direction))
            candidates.push_back(n);
    OrderByLeft(candidates);
    std::vector<tq::Note*> selection;
    bool inSequence = true;
    for (tq::Note* n : candidates) {
        if (!Selected(*n)) {
            if (!selection.empty()) inSequence = false;
            continue;
        }
        if (!inSequence) return kOutOfOrder;
        selection.push_back(n);
    }
    if (selection.size() < 2) return kOneNote;
    // The beams the chosen notes already stand under give way to the one
    // beam over the whole run; a beam only partly chosen would leave notes
    // behind, so it is refused.
    std::vector<int> joined;
    for (const tq::Note* n : selection) {
        const int b = BeamHolding(objBeam, *n, objIndex);
        if (b && std::ranges::find(joined, b) == joined.end()) joined.push_back(b);
    }
    for (int b : joined) {
        for (tq::Note* n : inUse)
            if (!Selected(*n) && BeamHolding(objBeam, *n, objIndex) == b) return kPartOfABeam;
    }
    if (joined.size() == 1 && objBeam(joined.front()).Count() == static_cast<int>(selection.size()))
        return kAlreadyOneBeam;
    if (joined.empty() && FreeSymbolIndex(objBeam, objIndex) == 0) return kNoRoom;
    for (int b : joined) {
        if (objLabel) RemoveTupletNumber(*objLabel, objBeam(b));
        objBeam.Unload(b);
        g.SymbolInUse(b, objIndex) = false;
    }
    BuildBeam(objBeam, selection, objIndex, true, direction);
    return {};
}

void FollowMovedStems(ControlArray<BeamMusic>& objBeam, ControlArray<Label>* objLabel, const QString& tag,
                      const std::map<int, int>& stems, int column) {
    for (int b : InUseIndexes(objBeam, column)) {
        if (!objBeam.IsLoaded(b)) continue;
        BeamMusic& beam = objBeam(b);
        if (beam.Count() == 0 || !BeamOnStaff(beam, tag)) continue;
        Label* number = nullptr;
        if (objLabel)
            for (int t : InUseIndexes(*objLabel, kTupletColumn))
                if (objLabel->IsLoaded(t) && IsTupletNumberOf((*objLabel)(t), beam)) number = &(*objLabel)(t);
        bool moved = false;
        for (int k = 1; k <= beam.Count(); ++k) {
            const auto it = stems.find(beam.Item(k).StemX);
            if (it == stems.end() || it->second == it->first) continue;
            beam.Item(k).StemX = it->second;
            moved = true;
        }
        if (!moved) continue;
        beam.Width = beam.Item(beam.Count()).StemX - beam.Item(1).StemX + kBeamWidthBeyondStems;
        beam.Left = beam.Item(1).StemX;  // last: the beam's painted area follows its items
        if (number) number->Left = TupletCentre(beam);
    }
}

void TakeFromBeam(ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel,
                  tq::Note& note, int objIndex) {
    for (int b : InUseIndexes(objBeam, objIndex)) {
        if (!objBeam.IsLoaded(b) || !BeamOnStaff(objBeam(b), note.Tag)) continue;
        BeamMusic& beam = objBeam(b);
        int k = 1;
        while (k <= beam.Count() && !ItemOfNote(beam.Item(k), note)) ++k;
        if (k > beam.Count()) continue;
        int number = 0;
        for (int t : InUseIndexes(objLabel, kTupletColumn))
            if (objLabel.IsLoaded(t) && IsTupletNumberOf(objLabel(t), beam)) number = t;
        beam.RemoveItem(k);
        note.HideFlags = false;
        note.StemLength = kPlainStem;
        // The notes left under it, left to right.
        std::vector<tq::Note*> left;
        for (int j = 1; j <= beam.Count(); ++j) {
            tq::Note* n = nullptr;
            for (tq::Note* m : NotesInUse(objNote))
                if (m != &note && BeamOnStaff(beam, m->Tag) && ItemOfNote(beam.Item(j), *m)) n = m;
            left.push_back(n);
        }
        if (beam.Count() < 2 || std::count(left.begin(), left.end(), nullptr) > 0) {
            for (tq::Note* n : left) {
                if (!n) continue;
                n->HideFlags = false;
                n->StemLength = kPlainStem;
            }
            if (number) {
                objLabel.Unload(number);
                g.SymbolInUse(number, kTupletColumn) = false;
            }
            objBeam.Unload(b);
            g.SymbolInUse(b, objIndex) = false;
            return;
        }
        const std::vector<std::pair<int, int>> lines = GroupLines({left.begin(), left.end()});
        for (size_t j = 0; j < left.size(); ++j) {
            BeamItem& item = beam.Item(static_cast<int>(j) + 1);
            item.LeftBeams = lines[j].first;
            item.RightBeams = lines[j].second;
        }
        beam.Width = beam.Item(beam.Count()).StemX - beam.Item(1).StemX + kBeamWidthBeyondStems;
        beam.Left = beam.Item(1).StemX;  // last: the beam's painted area follows its items
        if (number) PlaceTupletNumber(objLabel(number), beam, objNote);
        return;
    }
}

void UnBeamIt(const ControlArrayBase& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote,
              ControlArray<Label>& objLabel, int objIndex) {
    if (objStaff.UBound() == 0) return;
    const std::vector<tq::Note*> inUse = NotesInUse(objNote);
    // The chosen notes may stand under several beams (and beside flagged
    // notes): every beam that holds one goes.
    std::vector<int> beams;
    for (const tq::Note* n : inUse) {
        if (!Selected(*n)) continue;
        const int b = BeamHolding(objBeam, *n, objIndex);
        if (b && std::ranges::find(beams, b) == beams.end()) beams.push_back(b);
    }
    for (int b : beams) RemoveTupletNumber(objLabel, objBeam(b));
    for (tq::Note* n : inUse) {
        if (!Selected(*n)) continue;
        n->ForeColor = vbBlack;
        n->HideFlags = false;
        n->StemLength = kPlainStem;
    }
    for (int b : beams) {
        objBeam.Unload(b);
        g.SymbolInUse(b, objIndex) = false;
    }
}

}  // namespace tq

// Notes, rests and bar lines added at a press or by a generator, and the
// re-spacing of a staff's notes after a drop.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/bar_line_place.h"
#include "canvas/canvas_rules.h"
#include "canvas/hit_tests.h"
#include "canvas/phrase_arches.h"
#include "canvas/press_words.h"
#include "canvas/sign_aware_places.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "canvas/value_spacing.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/beams.h"
#include "palettes/note_palettes.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/clef.h"
#include "symbols/engraving.h"
#include "theory/copy_reading.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// A note held inside its staff's bar keeps its head this far left of the
// staff's end: the bar line stands 75 twips in, and four pixels of white
// before it.
constexpr double kBarLineKeptClear = 135;

// A note whose press is snapped down onto the 75-twip step grid (not to the
// nearest step) stands with its head's centre this far above the step, so
// its Top lies kHeadCentreY + 5 above the snapped height.
constexpr double kSnappedHeadLift = 5;

// Note palette buttons 3..8: value codes 0 (whole) .. 5; rest palette
// buttons 3..9: 0 .. 6 (the sixty-fourth rest).

// How much room the rhythmic spacing adds after a note of this duration
// (ticks) when the short notes get more room: short values push the next
// note right, long ones pull it left. At the rhythm lessons' 800 twips a
// quarter a longer value never takes less room than a shorter one: 32nd
// 400, sixteenth 420, dotted sixteenth 440, eighth 460, dotted eighth 600,
// quarter 672, dotted quarter 688, half 832, dotted half 1248, whole 1400,
// dotted whole 1600 (the sixteenth once stood wider than the eighth, the
// whole narrower than the dotted half).
constexpr std::array<std::pair<int, int>, 10> kValueCorrections = {{
    {256, 300},
    {512, 220},
    {768, 140},
    {1024, 60},
    {2048, -128},
    {3072, -512},
    {4096, -768},
    {6144, -1152},
    {8192, -1800},
    {12288, -3200},
}};

int ValueCorrection(int ticks) {
    for (const auto& [value, correction] : kValueCorrections)
        if (value == ticks) return correction;
    return 0;
}

// What the staff's earlier notes add up to before a new note.
struct RunningSum {
    int ticks = 0;
    int correction = 0;
};

enum class Adding { Note, Rest };

RunningSum SumBefore(const std::vector<tq::Note*>& notes, const NoteOptions& o, Adding adding) {
    RunningSum sum;
    for (const tq::Note* note : notes) {
        const tq::Note& n = *note;
        const int value = n.noteValue();
        if (o.nRhythmicOff && value + sum.ticks == *o.nRhythmicOff) continue;
        if (adding == Adding::Note) {
            if (o.objAlign) {
                if (!(n.Left < o.objAlign->Left)) continue;
            } else if (o.nStemDirection && n.StemDirection != *o.nStemDirection) {
                continue;
            }
        }
        sum.ticks += value;
        if (adding == Adding::Note && !o.objAlign && o.fValueAdjust) sum.correction += ValueCorrection(value);
    }
    return sum;
}

// The value code of the palette's pressed value, else the template's.
void TakePressedValue(LessonFrame& frm, tq::Note& n, PaletteId values) {
    const int last = values == PaletteId::Rests ? kRestSixtyFourthButton : kNoteThirtySecondthButton;
    if (const int button = PressedTool(frm, values, kNoteWholeButton, last)) n.Note = button - kNoteWholeButton;
}

// Whether a staff holding `notes` takes one more note or rest.
bool RoomForNote(const ControlArray<tq::Note>& objNote, const std::vector<tq::Note*>& notes, int nNoteLimit) {
    return static_cast<int>(notes.size()) < nNoteLimit && FreeSymbolIndex(objNote, kNoteColumn) != 0;
}

// Loads the new note or rest of a staff, within its note limit: flagged, in
// front, with the value code of the palette's pressed value (else the
// template's).
tq::Note* LoadNote(LessonFrame& frm, ControlArray<tq::Note>& objNote, const std::vector<tq::Note*>& notes, int nNoteLimit,
                   PaletteId values, int& index) {
    index = 0;
    if (!RoomForNote(objNote, notes, nNoteLimit)) return nullptr;
    const int i = FreeSymbolIndex(objNote, kNoteColumn);
    g.SymbolInUse(i, kNoteColumn) = true;
    tq::Note& n = objNote.Load(i);
    n.ZOrder(0);
    TakePressedValue(frm, n, values);
    index = i;
    return &n;
}

// The room of the shown bar lines that a note spaced to `left` passes: each
// bar line left of it puts it `room` further right, which may pass the next.
double PastBarLines(const ControlArray<BarLine>& bars, double left, int room) {
    if (room == 0) return left;
    std::vector<double> places;
    for (int b = 1; b <= bars.UBound(); ++b)
        if (bars.IsLoaded(b) && bars(b).Visible) places.push_back(bars(b).Left);
    std::sort(places.begin(), places.end());
    double moved = left;
    for (double place : places)
        if (place < moved) moved += room;
    return moved;
}

// How many of the shown bar lines a note after `ticks` of the staff's notes
// has passed when they stand every `barTicks`: one for each full bar before
// it, at most all of them.
int BarLinesPassedByTime(const ControlArray<BarLine>& bars, int ticks, int barTicks) {
    int shown = 0;
    for (int b = 1; b <= bars.UBound(); ++b)
        if (bars.IsLoaded(b) && bars(b).Visible) ++shown;
    return std::min(ticks / barTicks, shown);
}

// The Left of a note spaced by its time after the notes summed in `sum`,
// past the bar lines before it: those it passes by time where
// nBarLineTicks counts them, else those left of its place.
double SpacedLeft(const Staff& staff, int nNoteLeft, double signatureRoom, const RunningSum& sum,
                  const NoteOptions& options, const ControlArray<BarLine>& bars) {
    const double left = staff.Left + nNoteLeft + signatureRoom +
                        static_cast<double>(sum.ticks) / kTicksPerQuarter * options.nSpacing + sum.correction;
    return options.nBarLineTicks > 0
               ? left + BarLinesPassedByTime(bars, sum.ticks, options.nBarLineTicks) * options.nBarLineRoom
               : PastBarLines(bars, left, options.nBarLineRoom);
}

// The row of places a press row with a bar line among its places lays out.
PlaceRow RowOfPlaces(const Staff& staff, int nNoteLeft, int nNoteOffset, int nPlacesBeforeBar, int nBarLineRoom,
                     int nSignClearance) {
    // A clef pressed later, of whatever kind, must not reach the first note:
    // the room kept is that of the widest as the clef press places it.
    double clefRight = 0;
    if (staff.NotesFromClef)
        for (int kind : {clefTreble, clefBass, clefC})
            clefRight = std::max(clefRight, staff.Left + kClefPressLeft + ClefInkFrom(kind).right());
    return {.origin = staff.Left + nNoteLeft,
            .step = nNoteOffset,
            .placesBeforeBar = nPlacesBeforeBar,
            .barLineRoom = nBarLineRoom,
            .signClearance = nSignClearance,
            .clefRight = clefRight};
}

// Where the places of an evenly spaced row (or one spaced by its signs)
// stand, for a note like `n`.
struct EvenRow {
    const Staff& staff;
    int nNoteLeft;
    int nNoteOffset;
    const NoteOptions& options;
    const ControlArray<BarLine>& bars;

    std::vector<std::optional<double>> Lefts(const std::vector<tq::Note*>& notes, const tq::Note& n,
                                             const std::vector<double>& places) const {
        if (options.nSignClearance > 0)
            return PlaceLefts(notes, n, places, bars, staff,
                              RowOfPlaces(staff, nNoteLeft, nNoteOffset, options.nPlacesBeforeBar,
                                          options.nBarLineRoom, options.nSignClearance));
        std::vector<std::optional<double>> lefts;
        for (double p : places) lefts.push_back(EvenPlaceLeft(staff, nNoteLeft, nNoteOffset, p));
        return lefts;
    }
    // The place a written note stands in: where its Left is, evenly spaced;
    // its end over its value where the signs space the row (they stand
    // there).
    int PlaceOfWritten(const tq::Note& w) const {
        if (options.nSignClearance > 0 || nNoteOffset <= 0)
            return RoundHalfEven(static_cast<double>(w.RhythmicOffset) / w.noteValue());
        return RoundHalfEven((w.Left - staff.Left - nNoteLeft) / nNoteOffset);
    }
};

// Whether a row's notes all have one value: only then does a note's end
// tell its place, and an empty place is one a note of that value left.
bool OfOneValue(const std::vector<tq::Note*>& notes) {
    return std::all_of(notes.begin(), notes.end(),
                       [&](const tq::Note* w) { return w->noteValue() > 0 && w->noteValue() == notes.front()->noteValue(); });
}

// The empty place among a row's notes (one an erased note left) that a
// press at frame x means: of every place from the first to the one after
// the last note, the one whose head the press is nearest, when no note
// stands in it and it comes before the last note. Nothing is measured
// while the row has no empty place.
std::optional<int> GapAtPress(const std::vector<tq::Note*>& notes, const tq::Note& n, double x, const EvenRow& row) {
    if (!OfOneValue(notes)) return std::nullopt;
    std::map<int, const tq::Note*> taken;
    int last = 0;
    for (const tq::Note* w : notes) {
        const int p = row.PlaceOfWritten(*w);
        taken.emplace(p, w);
        last = std::max(last, p);
    }
    const auto firstTaken = taken.lower_bound(1);
    if (last < 2 || std::distance(firstTaken, taken.end()) == last) return std::nullopt;
    std::vector<double> places;
    for (int p = 1; p <= last + 1; ++p) places.push_back(p);
    const std::vector<std::optional<double>> lefts = row.Lefts(notes, n, places);
    const double headFromLeft = n.HeadRect().center().x() - n.Left;
    int nearest = 0;
    double off = 0;
    for (int p = 1; p <= last + 1; ++p) {
        const auto at = taken.find(p);
        const std::optional<double>& left = lefts[static_cast<size_t>(p - 1)];
        if (at == taken.end() && !left) continue;
        const double centre = at != taken.end() ? at->second->HeadRect().center().x() : *left + headFromLeft;
        if (nearest == 0 || std::abs(x - centre) < off) {
            nearest = p;
            off = std::abs(x - centre);
        }
    }
    if (nearest == 0 || nearest > last || taken.count(nearest)) return std::nullopt;
    return nearest;
}

// The latest end among a staff's notes.
int LastEndOf(const std::vector<tq::Note*>& notes) {
    int last = 0;
    for (const tq::Note* w : notes) last = std::max(last, w->RhythmicOffset.v());
    return last;
}

// A copy spaced in timed bars (NoteOptions::nBarLineTicks) takes a note
// where it is pressed: before the first written note whose head stands
// right of the press (into a gap, at a short bar's end, before a later
// bar's notes), the notes from there on moving on; a press right of every
// note, or with no press, writes the next one. The staff's notes left to
// right with `n` in its place.
std::vector<tq::Note*> CopyOrderWith(const std::vector<tq::Note*>& notes, tq::Note& n, const NoteOptions& options) {
    std::vector<tq::Note*> order = notes;
    OrderByLeft(order);
    auto at = order.end();
    if (options.nPressX)
        at = std::find_if(order.begin(), order.end(),
                          [&](const tq::Note* w) { return w->HeadRect().center().x() > *options.nPressX; });
    order.insert(at, &n);
    return order;
}

// Whether note `n`, added to a copy in timed bars (NoteOptions::nCopiedTicks)
// whose notes are `notes`, would fill the copy's last bar, as the copy is
// read, past its time where it did not stand so before: that note would
// stand past the closing bar line.
bool OverfillsLastBarOfCopy(const std::vector<tq::Note*>& notes, tq::Note& n, const NoteOptions& options) {
    const int barTicks = options.nBarLineTicks;
    if (barTicks <= 0 || options.nCopiedTicks.empty()) return false;
    int total = 0;
    for (int t : options.nCopiedTicks) total += t;
    if (total <= 0) return false;
    const int last = (total - 1) / barTicks;
    const int room = total - last * barTicks;
    // The time the copy's notes read in the last bar take, each note in the
    // bar it stands in as the copy is written (BarsOfCopy).
    const auto inLastBar = [&](const std::vector<tq::Note*>& order) {
        std::vector<int> ticks;
        for (const tq::Note* w : order) ticks.push_back(w->noteValue());
        const std::vector<int> bars = BarsOfCopy(options.nCopiedTicks, ticks, barTicks);
        int sum = 0;
        for (size_t k = 0; k < ticks.size(); ++k)
            if (bars[k] == last) sum += ticks[k];
        return sum;
    };
    std::vector<tq::Note*> before = notes;
    OrderByLeft(before);
    const int now = inLastBar(CopyOrderWith(notes, n, options));
    return now > room && now > inLastBar(before);
}

// Where a note added now to a staff holding `notes` stands: its end after
// the staff's earlier notes, its Left and the height of the press. False
// when a row of places has no place left for it.
//
// Where a press writes only within three leger lines of the staff
// (CanvasRules::notesWithinLegerLines), from the space under the third
// leger line below to the space over the third above: the height of the
// step nearest the press (in twips under the staff's Top), the outermost of
// those where the pointer is past it by less than a step; none further out.
std::optional<double> PressedStepHeight(const Staff& staff, double nY) {
    constexpr int kLegerLinesWritten = 3;
    const double space = PixelsToTwips(staff.LineSpace);
    const double topLine = PixelsToTwips(staff.LineTop);
    const double bottomLine = topLine + (staff.LineCount - 1) * space;
    const double highest = topLine - (kLegerLinesWritten + 0.5) * space;
    const double lowest = bottomLine + (kLegerLinesWritten + 0.5) * space;
    const double h = NearestStepHeight(staff, nY);
    if (h < highest) return h >= highest - space / 2 ? std::optional<double>(highest) : std::nullopt;
    if (h > lowest) return h <= lowest + space / 2 ? std::optional<double>(lowest) : std::nullopt;
    return h;
}

bool PlaceAddedNote(tq::Note& n, const Staff& staff, const std::vector<tq::Note*>& notes, const RunningSum& sum,
                    double nY, int nNoteLeft, int nNoteOffset, const NoteOptions& options,
                    const ControlArray<BarLine>& bars, double signatureRoom, bool withinLegerLines) {
    n.RhythmicOffset = n.noteValue() + sum.ticks;
    if (options.fEvenSpacing && !options.objAlign) {
        // A row a note was erased from keeps the erased note's place empty:
        // a press there fills it, numbered by its place as the row's others
        // are; any other press goes after the last note, never onto it.
        const EvenRow row{staff, nNoteLeft, nNoteOffset, options, bars};
        const std::optional<int> gap = options.nPressX ? GapAtPress(notes, n, *options.nPressX, row) : std::nullopt;
        n.RhythmicOffset = gap ? *gap * n.noteValue() : n.noteValue() + std::max(sum.ticks, LastEndOf(notes));
    }
    if (options.nBarTicks > 0 && n.RhythmicOffset > options.nBarTicks) return false;
    const double place = static_cast<double>(n.RhythmicOffset) / n.noteValue();
    if (options.objAlign)
        n.Left = options.objAlign->Left;
    else if (options.fEvenSpacing && options.nSignClearance > 0) {
        const std::optional<double> left =
            NextPlaceLeft(notes, n, place, bars, staff,
                          RowOfPlaces(staff, nNoteLeft, nNoteOffset, options.nPlacesBeforeBar, options.nBarLineRoom,
                                      options.nSignClearance));
        if (!left) return false;
        n.Left = *left;
    } else if (options.fEvenSpacing)
        n.Left = EvenPlaceLeft(staff, nNoteLeft, nNoteOffset, place);
    else
        n.Left = SpacedLeft(staff, nNoteLeft, signatureRoom, sum, options, bars);
    if (options.fNearestStep) {
        const std::optional<double> height =
            withinLegerLines ? PressedStepHeight(staff, nY) : NearestStepHeight(staff, nY);
        if (!height) return false;
        n.Top = RoundHalfEven(staff.Top + *height - symbols::kHeadCentreY - PixelsToTwips(n.NoteTop));
    } else
        n.Top = staff.Top + SnapPressHeight(nY) - symbols::kHeadCentreY - kSnappedHeadLift -
                PixelsToTwips(n.NoteTop);
    if (options.nBarTicks > 0 && !options.objAlign) {
        const double over = n.HeadRect().right() - (LinesRight(staff) - kBarLineKeptClear);
        if (over > 0) n.Left = n.Left - over;
    }
    if (options.nBarLineTicks > 0) {
        // Under bar lines by time the note stands in its bar as the staff
        // settles its notes once it is written (the notes of a full bar
        // closing up before it, those after it moving on); its end is that
        // of the notes before it and its own value.
        const std::vector<tq::Note*> order = CopyOrderWith(notes, n, options);
        const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), &n) - order.begin());
        int start = 0;
        for (size_t k = 0; k < at; ++k) start += order[k]->noteValue();
        n.RhythmicOffset = start + n.noteValue();
        bool roomless = false;
        n.Left = LeftsInTimedBars(staff, order, nNoteLeft, options, bars, &roomless)[at];
        if (roomless) return false;
    }
    return true;
}

// How far right of their places by rhythm the notes and rests of a bar
// whose chords take presses stand, so that the first of them at `firstLeft`,
// with room for a sign before its head, keeps two white pixels after the
// key and time signatures written on its staff: whole pixels, 0 when no
// signature reaches it or the bar does not take chords.
double SignatureRoom(LessonFrame& frm, const QString& tag, double firstLeft, const NoteOptions& options) {
    if (options.nBarTicks <= 0 || options.objAlign || options.fEvenSpacing) return 0;
    double right = SignsInkRight(OnStaff(frm.KeySign, kKeySignColumn, tag));
    for (const Metre* metre : OnStaff(frm.tmMeter, kMetreColumn, tag))
        if (metre->Visible) right = std::max(right, metre->InkRect().right());
    const tq::Note& model = frm.NoteSymbol(0);
    const double headLeft = firstLeft + model.HeadRect().left() - model.Left;
    return PixelsToClear(right, headLeft - kRoomForOneSign);
}

// Re-places a sign-spaced row's notes. A slur starts over the head of the
// note in the place it was put on and is graded by that place: when the
// row moves the notes, the slurs move with the places they start over
// (`before`: the places as they stood), arched again over their notes. A
// row that lost a note since `before` keeps its other notes where they
// stood until now (the erased note's place stays empty), so the slurs
// follow them from there; a slur over the erased note stays.
void PlaceBySignsWithSlurs(LessonFrame& frm, const std::vector<tq::Note*>& notes, const Staff& staff,
                           const PlaceRow& row, const QString& tag, std::vector<double> before) {
    if (before.size() != notes.size()) before = NotePlaces(notes);
    PlaceBySigns(notes, frm.Bar, staff, row);
    const std::vector<double> now = NotePlaces(notes);
    if (notes.empty()) return;
    // A slur starts over its note's head, short of the head's right edge.
    const double headRight = notes.front()->HeadRect().right() - notes.front()->Left;
    bool moved = false;
    for (Phrase* slur : OnStaff(frm.PhraseMark, kPhraseColumn, tag)) {
        const auto after = std::upper_bound(before.begin(), before.end(), slur->Left.v());
        if (after == before.begin()) continue;
        const size_t k = static_cast<size_t>(after - before.begin()) - 1;
        if (now[k] == before[k] || slur->Left >= before[k] + headRight) continue;
        slur->Left = slur->Left + (now[k] - before[k]);
        moved = true;
    }
    if (moved) ArchPhraseMarks(frm);
}

// Whether an evenly spaced note, placed, would stand past its staff's end:
// the spacing runs on past the lines, so a press after the last place that
// fits must add nothing rather than draw a note off the staff.
bool PastStaffEnd(const tq::Note& n, const Staff& staff) { return n.HeadRect().right() > LinesRight(staff); }

}  // namespace

std::vector<double> NotePlaces(const std::vector<tq::Note*>& notes) {
    std::vector<double> places;
    for (const tq::Note* n : notes) places.push_back(NearestPixelEdge(n->Left));
    std::sort(places.begin(), places.end());
    return places;
}

double EvenPlaceLeft(const Staff& staff, int nNoteLeft, int nNoteOffset, double place) {
    return staff.Left + nNoteLeft + nNoteOffset * place;
}

void PlaceRowAgain(LessonFrame& frm, ControlArray<tq::Note>& objNote, ControlArray<Staff>& objStaff,
                   int nStaffIndex, const std::optional<std::vector<double>>& before) {
    const StaffPressRow* row = StaffPressRowFor(frm, nStaffIndex);
    if (row && row->valueSpacing && &objNote == &frm.NoteSymbol) {
        SpaceStaffByValue(frm, nStaffIndex, row->noteLeft);
        return;
    }
    if (!row || row->signClearance <= 0 || !objStaff.IsLoaded(nStaffIndex)) return;
    const Staff& staff = objStaff(nStaffIndex);
    const QString tag = QString::number(nStaffIndex);
    const std::vector<tq::Note*> notes = OnStaff(objNote, kNoteColumn, tag);
    const PlaceRow places = RowOfPlaces(staff, row->noteLeft, row->noteOffset, row->placesBeforeBar,
                                        row->barLineRoom, row->signClearance);
    if (&objNote == &frm.NoteSymbol)
        PlaceBySignsWithSlurs(frm, notes, staff, places, tag, before ? *before : NotePlaces(notes));
    else
        PlaceBySigns(notes, frm.Bar, staff, places);
}

void OrderByLeft(std::vector<tq::Note*>& order) {
    for (size_t p = 0; p + 1 < order.size(); ++p)
        for (size_t q = p + 1; q < order.size(); ++q)
            if (order[q]->Left < order[p]->Left) std::swap(order[p], order[q]);
}

void KeepBarClearOfSignatures(LessonFrame& frm, int nStaffIndex) {
    const StaffPressRow* row = StaffPressRowFor(frm, nStaffIndex);
    if (!row || !row->chordFillsBar || row->evenSpacing || row->align || !frm.StaffLines.IsLoaded(nStaffIndex))
        return;
    const QString tag = QString::number(nStaffIndex);
    const std::vector<tq::Note*> notes = OnStaff(frm.NoteSymbol, kNoteColumn, tag);
    if (notes.empty()) return;
    double first = notes.front()->Left;
    for (const tq::Note* n : notes) first = std::min(first, n->Left.v());
    const double room = SignatureRoom(frm, tag, first, {.nBarTicks = 1});
    if (room <= 0) return;
    for (tq::Note* n : notes) n->Left = n->Left + room;
}

namespace {

// A note written into a copy spaced in timed bars: the notes after it move
// on and the others stand where the copy now puts them (LeftsInTimedBars),
// by whole twips, their beams following their stems; each note's end is
// the running sum of the values before it and its own.
void MoveCopyAroundAddedNote(LessonFrame& frm, const Staff& staff, const std::vector<tq::Note*>& notes, tq::Note& n,
                             int nNoteLeft, const NoteOptions& options, const QString& tag) {
    const std::vector<tq::Note*> order = CopyOrderWith(notes, n, options);
    const std::vector<double> lefts = LeftsInTimedBars(staff, order, nNoteLeft, options, frm.Bar);
    std::map<int, int> stems;
    int end = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        tq::Note& w = *order[k];
        w.RhythmicOffset = end += w.noteValue();
        if (&w == &n) continue;
        const int before = w.StemPosition();
        w.Left = w.Left + RoundHalfEven(lefts[k] - w.Left);
        if (w.StemPosition() != before) stems[before] = w.StemPosition();
    }
    if (!stems.empty()) FollowMovedStems(frm.BeamFlag, &frm.lblAs, tag, stems, kBeamColumn);
}

}  // namespace

int AddNoteSymbol(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
                  ControlArray<tq::Note>& objNote, int nNoteLimit, int nNoteLeft, int nNoteOffset,
                  const NoteOptions& options) {
    const Staff* staff = TargetStaff(objStaff, nStaffIndex);
    if (!staff) return 0;
    const QString tag = QString::number(nStaffIndex);
    const std::vector<tq::Note*> notes = OnStaff(objNote, kNoteColumn, tag);
    const RunningSum sum = SumBefore(notes, options, Adding::Note);
    int k = 0;
    tq::Note* n = LoadNote(frm, objNote, notes, nNoteLimit, PaletteId::Notes, k);
    if (!n) return 0;
    if (OverfillsLastBarOfCopy(notes, *n, options)) {
        objNote.Unload(k);
        g.SymbolInUse(k, kNoteColumn) = false;
        RefusePress(frm, QStringLiteral("The last bar has no room for this note: no note goes past the closing bar "
                                        "line."));
        return 0;
    }
    const bool placed = PlaceAddedNote(*n, *staff, notes, sum, nY, nNoteLeft, nNoteOffset, options, frm.Bar,
                                       SignatureRoom(frm, tag, staff->Left + nNoteLeft, options),
                                       CurrentCanvasRules().notesWithinLegerLines);
    if (!placed || (options.fEvenSpacing && PastStaffEnd(*n, *staff))) {
        objNote.Unload(k);
        g.SymbolInUse(k, kNoteColumn) = false;
        return 0;
    }
    n->Visible = true;
    n->Tag = tag;
    if (options.nBarLineTicks > 0) MoveCopyAroundAddedNote(frm, *staff, notes, *n, nNoteLeft, options, tag);
    return k;
}

int AddRestSymbol(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                  int nNoteLimit, int nNoteLeft, int, const NoteOptions& options) {
    const Staff* staff = TargetStaff(objStaff, nStaffIndex);
    if (!staff) return 0;
    const QString tag = QString::number(nStaffIndex);
    const std::vector<tq::Note*> notes = OnStaff(objNote, kNoteColumn, tag);
    const RunningSum sum = SumBefore(notes, options, Adding::Rest);
    int k = 0;
    tq::Note* r = LoadNote(frm, objNote, notes, nNoteLimit, PaletteId::Rests, k);
    if (!r) return 0;
    if (options.nBarTicks > 0 && r->noteValue() + sum.ticks > options.nBarTicks) {
        objNote.Unload(k);
        g.SymbolInUse(k, kNoteColumn) = false;
        return 0;
    }
    r->rest = true;
    r->RhythmicOffset = r->noteValue() + sum.ticks;
    r->Left = options.objAlign
                  ? options.objAlign->Left.v()
                  : staff->Left + nNoteLeft + SignatureRoom(frm, tag, staff->Left + nNoteLeft, options) +
                        static_cast<double>(sum.ticks) / kTicksPerQuarter * options.nSpacing;
    r->Top = RestTopOn(*staff, *r);
    r->Visible = true;
    r->Tag = tag;
    return k;
}

double RestTopOn(const Staff& staff, const tq::Note& rest) {
    // A whole rest hangs from the line above the middle one.
    return staff.Top + (rest.Note == 0 ? -60 : 35) - PixelsToTwips(rest.NoteTop);
}

void AddWholeNoteAtClick(LessonFrame& frm, double nX, double nY, const tq::Clef& objClef,
                         ControlArray<tq::Note>& objNote, const ControlArray<Label>& objLetter,
                         const Staff& objStaff, int nBounds, int nOffset) {
    if (!PressedTool(frm, PaletteId::Notes, kNoteWholeButton, kNoteWholeButton) ||
        frm.MousePointer() != LessonFrame::kPointerDefault)
        return;
    int k = 0;
    tq::Note* note = CreateWholeNote(k, objLetter, objNote, nBounds, nOffset);
    // Every letter tile holds its note, or the array is full: nothing to place.
    if (!note) return;
    note->Left = nX + objStaff.Left - 80;
    // From the line or space nearest the press: the snap below only ever
    // moves a note down.
    note->Top = NearestStepHeight(objStaff, nY) - 570;
    AdjustNoteToStaff1(frm, objClef, *note, objLetter, nOffset);

    // A note put on top of another steps aside once.
    const HitPoint probe{RoundHalfEven(note->Left + 50), RoundHalfEven(note->Top + 50)};
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (i == k || !objNote.IsLoaded(i)) continue;
        const tq::Note& other = objNote(i);
        const HitRect box{RoundHalfEven(other.Left), RoundHalfEven(other.Top), RoundHalfEven(other.Left + other.Width),
                          RoundHalfEven(other.Top + other.Height)};
        if (PointInRect(box, probe)) {
            note->Left = note->Left + 150;
            break;
        }
    }
    for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
        if (frm.lnLeger.IsLoaded(e)) frm.lnLeger(e).Visible = false;
}

void AddBarLine(LessonFrame& frm, ControlArray<BarLine>& objBar, ControlArray<Staff>& objStaff, double nLeft) {
    // Bar lines stand on the rows of staff 1.
    if (!objStaff.IsLoaded(1)) return;
    const Staff& first = objStaff(1);
    const int j = FreeSymbolIndex(objBar, kBarColumn, kMostBarLines);
    if (j == 0) return;
    g.SymbolInUse(j, kBarColumn) = true;
    BarLine& bar = objBar.Load(j);
    bar.Top = objBar(0).Top + kBarRowDistance * Int((j - 1) / static_cast<double>(kBarLinesPerRow));
    bar.Left = nLeft;
    AddSegmentAt(bar, first);
    // Between two notes the line keeps clear of both; before the first note
    // and after the last the edge rule places it.
    const ElementsAround around = ElementsAroundRef(frm.NoteSymbol, bar);
    if (around.before > 0 && around.after > 0)
        bar.Left = BarLineLeftBetween(bar, frm.NoteSymbol(around.before), frm.NoteSymbol(around.after));
    else
        bar.Left = RightLimitBefore(frm.NoteSymbol, bar, objStaff);
    // One bar line to a place: a second press there writes no second line.
    for (int b : InUseIndexes(objBar, kBarColumn)) {
        if (b == j || !objBar.IsLoaded(b) || objBar(b).Left.v() != bar.Left.v() || objBar(b).Top.v() != bar.Top.v())
            continue;
        objBar.Unload(j);
        g.SymbolInUse(j, kBarColumn) = false;
        RefusePress(frm, QStringLiteral("A bar line already stands here."));
        return;
    }
    // A closing bar line placed past the staff's end draws its line on that
    // end, where the staff's lines stop, with no white column between.
    const double end = first.Left + first.Width;
    if (bar.Left < end && bar.Left + bar.Width / 2 > end) bar.Width = 2 * (end - bar.Left);
    bar.Visible = true;
    bar.Enabled = true;
    bar.ZOrder(0);
}

namespace {

// A rest of the bracket lessons is this wide; a dotted rest's dot reaches
// past its box.
constexpr double kBracketRestWidth = 200;
// White between two rests' inks under one bracket, where the bracket has
// room for it: two pixels.
constexpr double kRestInkGap = 30;

struct Bracket {
    double from, to;
};

}  // namespace

double RestInkWidth(const tq::Note& rest) {
    const QRectF ink = rest.InkRect().translated(-rest.Left, 0);
    return PixelEdgeAtOrAfter(ink.right()) - PixelEdgeAtOrBefore(ink.left());
}

double BracketRoom(double inks, int count) { return inks + kRestInkGap * (count + 1) + 2 * kTwipsPerPixel; }

namespace {

// The brackets of the bracket lessons: the first third of the lines, left
// to right; a bracket drawn twice (at a bar's end) is one bracket.
std::vector<Bracket> BracketsOf(const ControlArray<Line>& objLine) {
    std::vector<Bracket> brackets;
    const int n = RoundHalfEven(objLine.UBound() / 3.0);
    for (int i = 1; i <= n; ++i) {
        if (!objLine.IsLoaded(i)) continue;
        const Bracket b{std::min(objLine(i).X1.v(), objLine(i).X2.v()), std::max(objLine(i).X1.v(), objLine(i).X2.v())};
        const bool twice = std::any_of(brackets.begin(), brackets.end(),
                                       [&](const Bracket& o) { return o.from == b.from && o.to == b.to; });
        if (!twice) brackets.push_back(b);
    }
    return brackets;
}

double InkCentre(const tq::Note& n) { return n.InkRect().center().x(); }

// The student's rests standing under bracket b (their ink centred over it),
// left to right.
std::vector<tq::Note*> RestsUnder(const ControlArray<tq::Note>& objNote, const Bracket& b) {
    std::vector<tq::Note*> rests;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        tq::Note& n = objNote(i);
        if (n.rest && n.Visible && b.from <= InkCentre(n) && InkCentre(n) <= b.to) rests.push_back(&n);
    }
    std::stable_sort(rests.begin(), rests.end(),
                     [](const tq::Note* a, const tq::Note* c) { return InkCentre(*a) < InkCentre(*c); });
    return rests;
}

// Spreads `rests`, in this order, over the bracket, each on a whole pixel:
// the whole pixels their inks (dots included) touch lie inside it, the room
// left is shared evenly before, between and after them, with two pixels
// between inks while the bracket has room for that; more rests than it
// holds close up evenly, still in order.
void SpreadOverBracket(const std::vector<tq::Note*>& rests, const Bracket& b) {
    if (rests.empty()) return;
    struct Print {
        tq::Note* rest;
        double lead;   // from its Left to the first pixel its ink touches
        double width;  // of the pixels its ink touches
    };
    std::vector<Print> prints;
    double inks = 0;
    for (tq::Note* r : rests) {
        const QRectF ink = r->InkRect().translated(-r->Left, 0);
        const double lead = PixelEdgeAtOrBefore(ink.left());
        prints.push_back({r, lead, RestInkWidth(*r)});
        inks += prints.back().width;
    }
    const double from = PixelEdgeAtOrAfter(b.from);
    const int n = static_cast<int>(prints.size());
    const int room = TwipsToPixels(PixelEdgeAtOrBefore(b.to) - from - inks);
    const int gap = TwipsToPixels(kRestInkGap);
    // Whole pixels before the first rest and after each one.
    std::vector<int> after(static_cast<size_t>(n), 0);
    int edge = 0;
    if (n == 1) {
        edge = std::max(room, 0) / 2;
    } else if (room >= gap * (n + 1)) {
        const int share = room / (n + 1);
        int spare = room % (n + 1);
        edge = share + (spare-- > 0 ? 1 : 0);
        for (int i = 0; i + 1 < n; ++i) after[static_cast<size_t>(i)] = share + (spare-- > 0 ? 1 : 0);
    } else {
        const int between = room >= gap * (n - 1) ? gap : Int(room / static_cast<double>(n - 1));
        edge = std::max(room - between * (n - 1), 0) / 2;
        for (int i = 0; i + 1 < n; ++i) after[static_cast<size_t>(i)] = between;
    }
    double at = from + PixelsToTwips(edge);
    double lastLeft = -1e300;
    for (size_t i = 0; i < prints.size(); ++i) {
        double left = at - prints[i].lead;
        if (left <= lastLeft) left = lastLeft + kTwipsPerPixel;
        prints[i].rest->Left = left;
        lastLeft = left;
        at += prints[i].width + PixelsToTwips(after[i]);
    }
}

}  // namespace

void RestUnderBracket(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff,
                      ControlArray<tq::Note>& objNote, const ControlArray<Line>& objLine, int nNoteLimit,
                      int nNoteLeft, int nNoteOffset, const Control& objAlign) {
    // The press, wherever it falls inside a bracket, the pixels its ends
    // are drawn on included.
    const double press = objAlign.Left;
    const std::vector<Bracket> brackets = BracketsOf(objLine);
    const auto under = std::find_if(brackets.begin(), brackets.end(), [&](const Bracket& b) {
        return b.from - kTwipsPerPixel <= press && press <= b.to + kTwipsPerPixel;
    });
    if (under == brackets.end()) return;
    std::vector<tq::Note*> rests = RestsUnder(objNote, *under);
    const int k = AddRestSymbol(frm, nStaffIndex, objStaff, objNote, nNoteLimit, nNoteLeft, nNoteOffset,
                                {.objAlign = &objAlign});
    if (!k) return;
    objNote(k).Width = kBracketRestWidth;
    // The new rest comes where it was pressed among the bracket's rests.
    const auto at = std::find_if(rests.begin(), rests.end(), [&](const tq::Note* r) { return press < InkCentre(*r); });
    rests.insert(at, &objNote(k));
    SpreadOverBracket(rests, *under);
}

void SpreadBracketRests(const ControlArray<tq::Note>& objNote, const ControlArray<Line>& objLine) {
    for (const Bracket& b : BracketsOf(objLine)) SpreadOverBracket(RestsUnder(objNote, b), b);
}

std::vector<tq::Note*> RestsUnderBracket(const ControlArray<tq::Note>& objNote, const Line& bracket) {
    return RestsUnder(objNote, {std::min(bracket.X1.v(), bracket.X2.v()), std::max(bracket.X1.v(), bracket.X2.v())});
}

namespace {

// The places (1 = the first) of a written row's notes in their order across
// it (`order`) after `dropped` was dropped, where an erased note may have
// left a place empty: every other note keeps the place it stands in, the
// dropped one takes the place nearest where it was dropped, and a note that
// would then stand in or before the place of the note before it moves one
// place on. Past the last place the row held (`last`), the notes close up
// from the right. A row without an empty place gets 1, 2, 3, ... as the
// order.
std::vector<int> PlacesKeepingGaps(const std::vector<tq::Note*>& order, const tq::Note& dropped, const EvenRow& row,
                                   int last) {
    std::vector<tq::Note*> others;
    for (tq::Note* n : order)
        if (n != &dropped) others.push_back(n);
    int otherLast = 0;
    for (const tq::Note* n : others) otherLast = std::max(otherLast, row.PlaceOfWritten(*n));
    // Where the dropped note lands: the place whose Left is nearest its own.
    std::vector<double> candidates;
    for (int p = 1; p <= otherLast + 1; ++p) candidates.push_back(p);
    const std::vector<std::optional<double>> lefts = row.Lefts(others, dropped, candidates);
    int landing = 1;
    double off = -1;
    for (size_t k = 0; k < lefts.size(); ++k) {
        if (!lefts[k]) continue;
        const double d = std::abs(*lefts[k] - dropped.Left);
        if (off < 0 || d < off) {
            off = d;
            landing = static_cast<int>(k) + 1;
        }
    }
    const int n = static_cast<int>(order.size());
    std::vector<int> places(order.size());
    for (int k = 0; k < n; ++k) {
        const tq::Note* note = order[static_cast<size_t>(k)];
        const int own = std::max(1, note == &dropped ? landing : row.PlaceOfWritten(*note));
        places[static_cast<size_t>(k)] = std::max(k == 0 ? 1 : places[static_cast<size_t>(k - 1)] + 1, own);
    }
    const int end = std::max(last, n);
    for (int k = n - 1; k >= 0; --k)
        places[static_cast<size_t>(k)] =
            std::min(places[static_cast<size_t>(k)], k == n - 1 ? end : places[static_cast<size_t>(k + 1)] - 1);
    return places;
}

}  // namespace

double RhythmicLeft(const Staff& staff, const std::vector<tq::Note*>& before, int nNoteLeft, const NoteOptions& options,
                    const ControlArray<BarLine>& bars) {
    return SpacedLeft(staff, nNoteLeft, 0, SumBefore(before, options, Adding::Note), options, bars);
}

double RhythmicLeftAfter(const Staff& staff, const std::vector<int>& before, int nNoteLeft, const NoteOptions& options,
                         const ControlArray<BarLine>& bars) {
    RunningSum sum;
    for (int ticks : before) {
        sum.ticks += ticks;
        if (!options.objAlign && options.fValueAdjust) sum.correction += ValueCorrection(ticks);
    }
    return SpacedLeft(staff, nNoteLeft, 0, sum, options, bars);
}

void RespaceRhythm(LessonFrame& frm, int Index, double nX, double nY, ControlArray<Staff>& objStaff,
                   ControlArray<tq::Note>& objNote, int nNoteOffset) {
    if (objNote.IsLoaded(Index)) {
        const QString tag = objNote(Index).Tag;
        const int s = tag.toInt();
        if (s >= 1 && objStaff.IsLoaded(s)) {
            const Staff& staff = objStaff(s);
            const StaffPressRow* row = StaffPressRowFor(frm, s);
            const int noteLeft = row && row->evenSpacing ? row->noteLeft : 1100;
            const std::vector<double> before = NotePlaces(OnStaff(objNote, kNoteColumn, tag));
            // The last place the row held before the drop.
            int last = 0;
            for (const tq::Note* n : OnStaff(objNote, kNoteColumn, tag))
                if (n->noteValue() > 0)
                    last = std::max(last, RoundHalfEven(static_cast<double>(n->RhythmicOffset) / n->noteValue()));
            NoteMouseMove(frm, Index, nX, nY, objNote, staff);
            std::vector<tq::Note*> order = OnStaff(objNote, kNoteColumn, tag);
            OrderByLeft(order);
            // A written scale keeps the places its erased notes left empty.
            std::vector<int> places;
            if (row && row->evenSpacing && nNoteOffset > 0 && OfOneValue(order)) {
                const NoteOptions options{.nBarLineRoom = row->barLineRoom,
                                          .nPlacesBeforeBar = row->placesBeforeBar,
                                          .nSignClearance = row->signClearance};
                const EvenRow even{staff, noteLeft, nNoteOffset, options, frm.Bar};
                places = PlacesKeepingGaps(order, objNote(Index), even, last);
            } else {
                for (size_t k = 0; k < order.size(); ++k) places.push_back(static_cast<int>(k) + 1);
            }
            // Each note ends its value per place after the note before: the
            // running sum of the values where no place is empty.
            int ends = 0, place = 0;
            for (size_t k = 0; k < order.size(); ++k) {
                tq::Note& n = *order[k];
                ends += (places[k] - place) * n.noteValue();
                place = places[k];
                n.RhythmicOffset = ends;
                n.Left = staff.Left + noteLeft + static_cast<double>(place) * nNoteOffset;
            }
            // A staff with a bar line among its places keeps the line's room.
            PlaceRowAgain(frm, objNote, objStaff, s, before);
        }
    }
    frm.fraLesson0->update();
    g.fMouseIsDown = false;
}

}  // namespace tq

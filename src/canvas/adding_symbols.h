#pragma once
// Adding symbols to the staves of the lesson frame: the router that adds what
// the pressed palette tool names when the lesson's tool mask admits it, and
// the routines that load clefs, key-signature signs, time signatures, notes,
// rests and bar lines at a press or for a generator.
//
// Every routine loads its element at a free index of its in-use column (the
// lowest index that is neither flagged nor loaded), flags it, brings it to
// the front and shows it; a symbol's Tag is its staff's index as text. A
// limit reached (per staff, 200 elements, no staff) adds nothing and reports
// nothing. Positions are twips of the lesson frame; a press height is taken
// inside the staff (0 its top edge).
#include <QString>
#include <optional>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class LessonFrame;

// Tool-mask bits: which kinds of symbol a press may add.
enum ToolMask : int {
    kMaskNotes = 1,
    kMaskKeySignature = 2,
    kMaskClefs = 4,
    kMaskTimeSignature = 8,
    kMaskRests = 16,
};

// Per-staff limits.
constexpr int kMostKeySigns = 7;
constexpr int kMostBarLines = 20;
// Bar lines per row of staves; the next row stands this far lower.
constexpr int kBarLinesPerRow = 13;
constexpr int kBarRowDistance = 2020;

// A press height moved down onto the 75-twip step grid after 15 twips are
// added: 59 gives 0, 60 gives 75.
int SnapPressHeight(double nY);
// The height inside `staff`, in whole twips, of the line nearest `nY` that a
// clef of `kind` (clefTreble, clefBass, clefC) stands on: the treble clef's
// G line, the bass clef's F line, a C clef's middle line (alto) or fourth
// line (tenor). A clef never stands on a space.
int ClefLineHeight(const Staff& staff, int kind, double nY);

// The staff a symbol is added to: element nStaffIndex when it is loaded and
// not the template (a press on no staff adds nothing), else null.
const Staff* TargetStaff(const ControlArray<Staff>& objStaff, int nStaffIndex);

// Orders notes from left to right with an exchange sort (each place in turn
// takes the leftmost of the rest); of two equal Lefts the exchanges decide
// which comes first.
void OrderByLeft(std::vector<tq::Note*>& order);

// The optional arguments of AddNoteSymbol and AddRestSymbol (and of the
// router, which hands them on).
struct NoteOptions {
    // The new note takes this control's Left, and only notes left of it
    // count towards its start.
    const Control* objAlign = nullptr;
    // Twips per quarter note of the rhythmic spacing (0: every note of the
    // staff lands on the first-note offset).
    int nSpacing = 0;
    // A note whose end falls exactly on this tick is not counted (a chord
    // partner of the note being added).
    std::optional<int> nRhythmicOff{};
    // The per-value corrections of the rhythmic spacing (short notes take
    // more room, long ones less).
    bool fValueAdjust = false;
    // The rhythmic spacing puts a note this much further right past each
    // shown bar line it passes, as a given rhythm whose bar lines stand in
    // room of their own does, so that a copy of it stands under it.
    int nBarLineRoom = 0;
    // With nBarLineRoom, the shown bar lines stand at every full bar of this
    // many ticks: a note passes one for each full bar of the staff's notes
    // before it, however short the bar's last note (0: it passes those left
    // of its place).
    int nBarLineTicks = 0;
    // With nBarLineTicks, the values (ticks) of the rhythm the staff's notes
    // copy, in order: each note stands in the bar of the note it copies, the
    // copy read against that rhythm as its grader reads it
    // (theory/copy_reading.h), a note the rhythm does not have in the bar of
    // the note before it, and none past the rhythm's closing bar line; a
    // note with no room left there even closed up is not added. Empty: each
    // note stands in the bar its start time falls in.
    std::vector<int> nCopiedTicks{};
    // Even spacing: equal notes stand nNoteOffset apart, the first one step
    // right of the first-note offset.
    bool fEvenSpacing = false;
    // With nSignClearance, a bar line among the places: the places past
    // this one stand nBarLineRoom further right (0: no bar line).
    int nPlacesBeforeBar = 0;
    // Even spacing whose room follows the signs: the twips of white each
    // sign keeps from the ink before it (0: even places).
    int nSignClearance = 0;
    // Even spacing: where across the frame the student pressed. A press
    // nearer an empty place among the staff's notes (one an erased note
    // left) than any other place puts the note into it; any other press
    // adds after the last note. Not given: after the last note.
    std::optional<double> nPressX{};
    // Only notes with this StemDirection count.
    std::optional<int> nStemDirection{};
    // The height is where the student pressed: the note (or sign, or clef)
    // goes onto the line or space nearest to it, whichever way the pointer
    // was off. Without it the height is snapped as the generators expect.
    bool fNearestStep = false;
    // The note palette's pressed value counts whether or not the palette is
    // shown: the rhythm generators add their notes through a hidden palette,
    // while a student's press only ever reads the palettes on screen.
    bool fAnyPalette = false;
    // The staff holds one bar of this many ticks (0: no bar): a note or rest
    // that would end past it adds nothing, and a note the spacing would put
    // past the staff's bar line stands just before it instead.
    int nBarTicks = 0;
    // A note added here takes the stem of its step, down from the middle
    // line up and up below it, wherever on or off the staff it stands
    // (otherwise the stem turns only beyond the staff, as a drag turns it).
    bool fStemAwayFromMiddleLine = false;
    // The staff's notes stand by their values in its bar
    // (canvas/value_spacing.h): a note added goes after them and all are
    // spaced again.
    bool fValueSpacing = false;
    // A clef pressed here, or its preview, or a written clef moved by a
    // press, stands on the line nearest the press that its kind stands on
    // (ClefLineHeight); otherwise on the line or space pressed.
    bool fClefOnItsLine = false;
};

// The router of a press on staff `nStaffIndex` at height `nY`. It zeroes the
// grab point; in the erase mode it adds nothing. Otherwise the first tool
// group with a pressed button decides, in this order: the accidental
// palette's Sharp or Flat (a key-signature sign, then with the
// time-signature bit the staff's time signature follows the key signature),
// a clef, a note value, a rest value, the time-signature builder's tool. The
// symbol is added only when `nToolMask` has the group's bit; a group whose
// bit is missing ends the call. A new note is snapped onto the step grid with
// its stem and leger lines. nNoteLimit, nNoteOffset, nNoteLeft and the
// options go to AddNoteSymbol and AddRestSymbol; nKeyOffset to
// AddKeySignatureAccidental.
void AddSelectedSymbol(LessonFrame& frm, int nStaffIndex, double nY, int nNoteLimit, int nNoteOffset,
                       int nNoteLeft, int nToolMask, int nKeyOffset, const NoteOptions& options = {});

// A press with these arguments made on the staff's own written clef: when
// the router would write a clef there on a staff without one, `clef` becomes
// that clef, of the chosen tool's kind, where it would stand, and true is
// returned; false, and nothing changes, otherwise.
bool MoveClefAsPressed(LessonFrame& frm, tq::Clef& clef, int nStaffIndex, double nY, int nToolMask,
                       const NoteOptions& options = {});

// A key-signature sign (KeySign, column 1), at most 7 per staff: the k-th
// (from 0) at KeySignLeft with RhythmicOffset k,
// Top = staff Top + SnapPressHeight(nY) - 290; sharp or flat as the
// accidental palette has pressed (while its Sharp is enabled), else the
// template's sign. With `pressX` (the press, twips of the lesson frame) a
// sign pressed past the signature's room, where the staff's first written
// note's sign would stand or further right, and past the place the sign
// would take, is written nowhere in the lessons whose notes take a sign
// pressed on them: the press missed a note, and says so.
void AddKeySignatureAccidental(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
                               ControlArray<Accidental>& objKeySign, int nKeyOffset,
                               std::optional<double> pressX = std::nullopt);

// Where the k-th sign (from 0) of a key signature on `staff` stands: staff
// Left + 510 + nKeyOffset + kKeySignatureStep k (150 twips a sign), the
// whole signature moved right in whole pixels where its first sign (as
// `sign` draws it) would come within two white pixels of the clef the staff
// starts with, or within five of the bar line it starts with. Leaves sign.Left at the first sign's place.
double KeySignLeft(LessonFrame& frm, const Staff& staff, Accidental& sign, int nKeyOffset, int k);

// The right end of the shown key-signature signs' ink; -infinity with none.
double SignsInkRight(const std::vector<Accidental*>& signs);

// Where the ink a time signature on `staff` starts after ends: the later
// of `signsRight` (the right end of the key signature's ink; -infinity with
// none) and the clefs' and bar lines' ink that stands across the staff's
// lines left of `x` (on a segment before the staff's too); the left end of
// the staff's lines where nothing stands there.
double InkBeforeTimeSignature(LessonFrame& frm, const Staff& staff, double x, double signsRight);

// A time signature written on a staff: its figures kWhiteBeforeFigures
// white pixels after the staff's key-signature signs `signs`, else after
// its clef or its opening bar line, else after the start of its lines,
// whatever their width.
inline constexpr double kMetreStaffLeft = 160;
void PlaceTimeSignatureOn(LessonFrame& frm, Metre& metre, const Staff& staff, const std::vector<Accidental*>& signs);

// A clef (ClefSymbol, column 3), one per staff, at staff Left + 60, its
// reference line (kClefReferenceY below its Top) at staff Top +
// SnapPressHeight(nY); its kind from the clef palette.
constexpr int kClefPressLeft = 60;
// With `onItsLine`, the clef goes onto the line nearest nY that its kind
// stands on (ClefLineHeight).
void AddClef(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
             ControlArray<tq::Clef>& objClef, bool onItsLine = false);

// A time signature (tmMeter, column 5), one per staff, at staff Top + 350,
// placed as PlaceTimeSignatureOn places it; the builder's metre while its
// tool is down.
void AddTimeSignature(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
                      ControlArray<Metre>& objMeter, ControlArray<Accidental>& objKeySign);

// The room, in twips, that one sign (a sharp, flat or natural) takes before
// its head, its white on both sides included.
inline constexpr double kRoomForOneSign = 165;

// How far, in whole pixels (as twips), ink starting at `left` moves right
// to leave `white` white pixels at 1x after ink ending at `right`; 0 when it
// already does.
double PixelsToClear(double right, double left, int white = 2);

// After a key or time signature is written on staff `nStaffIndex` of a bar
// whose chords take presses, the bar's notes and rests move right together,
// in whole pixels, where the first of them, with room for a sign before
// its head, would come within two white pixels of the signatures; new
// notes and rests of the bar take their places by rhythm that far right.
void KeepBarClearOfSignatures(LessonFrame& frm, int nStaffIndex);

// A note of the note palette's pressed value (else the template's) on staff
// `nStaffIndex` at press height `nY`, while the staff holds fewer than
// nNoteLimit notes and rests (column 2). Its RhythmicOffset is its own
// duration plus those of the staff's earlier notes that count; its Left is
// objAlign's, or evenly spaced, or by rhythm from staff Left + nNoteLeft.
// Returns the new index, 0 when nothing was added. The note is not snapped:
// callers settle it with NoteMouseMove.
int AddNoteSymbol(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
                  ControlArray<tq::Note>& objNote, int nNoteLimit, int nNoteLeft, int nNoteOffset,
                  const NoteOptions& options = {});

// The Top of `rest` on `staff`: every rest stands on the middle line, but a
// whole rest, which hangs from the line above it, 95 twips higher (whatever
// it fills: a whole-bar rest in any metre is a whole rest).
double RestTopOn(const Staff& staff, const tq::Note& rest);

// A rest of the rest palette's pressed value, as AddNoteSymbol adds a note
// but at a fixed height (a whole rest hangs 95 twips higher than the others)
// and without corrections; nNoteOffset does not move it. Only objAlign,
// nSpacing and nRhythmicOff of the options are read.
int AddRestSymbol(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                  int nNoteLimit, int nNoteLeft, int nNoteOffset, const NoteOptions& options = {});

// The whole-note tool of the letter-name lessons: with the note palette's
// Whole pressed and the default pointer, a whole note at the press (nX, nY
// inside objStaff) beside the first free letter tile, lined up with the tile
// it lies near, snapped, tagged with its letter, moved 150 twips right once
// when it lands on another note. Every leger-line preview is hidden. Nothing
// is added when no note can be created.
void AddWholeNoteAtClick(LessonFrame& frm, double nX, double nY, const tq::Clef& objClef,
                         ControlArray<tq::Note>& objNote, const ControlArray<Label>& objLetter,
                         const Staff& objStaff, int nBounds, int nOffset);

// The bar-line tool: a bar line (Bar, column 1; at most 20 unless a lower
// index is free) after the note that comes before (in index order) the
// first note right of nLeft: between those two its line keeps clear of
// both (BarLineLeftBetween); before the first note and after the last it
// stands where RightLimitBefore puts it. Bar lines 1-13 stand on the first
// row of staves, 14-26 a row lower.
void AddBarLine(LessonFrame& frm, ControlArray<BarLine>& objBar, ControlArray<Staff>& objStaff, double nLeft);

// The rest tool of the bracket lessons: a press at objAlign's Left inside
// one of the brackets (the first third of objLine, ends included) adds a
// 200-twip rest there, among that bracket's rests in the order of the
// press, and the bracket's rests are spread over it (SpreadBracketRests).
void RestUnderBracket(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff,
                      ControlArray<tq::Note>& objNote, const ControlArray<Line>& objLine, int nNoteLimit,
                      int nNoteLeft, int nNoteOffset, const Control& objAlign);
// Spreads the rests under each bracket, in their order, over the bracket:
// their inks (dots included) inside it, the room shared evenly round them,
// two pixels at least between them where the bracket has room for that.
void SpreadBracketRests(const ControlArray<tq::Note>& objNote, const ControlArray<Line>& objLine);
// The student's rests standing under one bracket line (their ink centred
// over it), left to right.
std::vector<tq::Note*> RestsUnderBracket(const ControlArray<tq::Note>& objNote, const Line& bracket);
// The width, on whole pixels, of a rest's ink (its dots included) standing
// with its Left on a pixel edge.
double RestInkWidth(const tq::Note& rest);
// The room a bracket needs for `count` rests whose inks take `inks` (as
// RestInkWidth gives them): two pixels before, between and after them, and
// a pixel at each end for the bracket's own ends falling between pixels.
double BracketRoom(double inks, int count);

// After note `Index` was dropped at (nX, nY) inside it: snaps it onto its
// staff, orders the staff's notes by Left, gives them running rhythmic
// offsets and places the k-th at staff Left + the row's first-note offset
// (1100 where the row spaces unevenly) + k nNoteOffset, or where a row whose
// room follows its signs puts it. A written scale's row of notes of one
// value keeps the places its erased notes left empty: the other notes keep
// theirs, the dropped note takes the place nearest the drop, and only the
// notes in its way move on (or, past the row's last place, close up from
// the right); each note then ends its value per place after the one
// before. Clears the drag flag.
void RespaceRhythm(LessonFrame& frm, int Index, double nX, double nY, ControlArray<Staff>& objStaff,
                   ControlArray<tq::Note>& objNote, int nNoteOffset);

// The Left the rhythmic spacing of `options` (nSpacing, fValueAdjust, and
// nBarLineRoom past the shown `bars`) gives a note standing after the notes
// `before` on `staff`: where a press puts it after those notes.
double RhythmicLeft(const Staff& staff, const std::vector<tq::Note*>& before, int nNoteLeft, const NoteOptions& options,
                    const ControlArray<BarLine>& bars);
// The same after notes of the values `before` (ticks, in order).
double RhythmicLeftAfter(const Staff& staff, const std::vector<int>& before, int nNoteLeft, const NoteOptions& options,
                         const ControlArray<BarLine>& bars);

// The Left of an evenly spaced note in `place` (its end over its value) on
// `staff`: nNoteOffset per place from the first-note offset.
double EvenPlaceLeft(const Staff& staff, int nNoteLeft, int nNoteOffset, double place);

// The places a staff's notes stand in, left to right, each on the pixel a
// row spaced by its signs puts it on.
std::vector<double> NotePlaces(const std::vector<tq::Note*>& notes);

// After a change to the notes of staff `nStaffIndex` (a note added, a sign
// or value changed, a note dragged or erased): a row whose room follows its
// signs puts its notes, and the bar line among them, back in their places,
// and the slurs of NoteSymbol with the places they start over (`before`:
// the places before the change, else as they stand now); a row spaced by
// value spaces the notes of NoteSymbol by their values again.
void PlaceRowAgain(LessonFrame& frm, ControlArray<tq::Note>& objNote, ControlArray<Staff>& objStaff,
                   int nStaffIndex, const std::optional<std::vector<double>>& before = std::nullopt);

}  // namespace tq

#include "palettes/answer_tiles.h"

#include <QPointF>
#include <array>
#include <climits>
#include <initializer_list>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/answer_placer.h"
#include "palettes/intervals_palette.h"
#include "platform/basic_controls.h"
#include "platform/colors.h"
#include "platform/control_array.h"

namespace tq {
namespace {

constexpr int kAnyKind = INT_MIN;
constexpr int kRoomIsLines = -1;  // room while fewer tiles than answer lines

// What the placing reads besides the target line.
struct Geometry {
    double h0 = 0;            // the tile template's height
    double letterHeight = 0;  // the letter models' height
    double toneTop = 0;       // where tone tiles stand: line element 0, less tile 1's height and 15
};

using Stands = bool (*)(const Control& d, const Line& c, const Geometry& geo);
using PlaceFn = QPointF (*)(const Line& c, const Geometry& geo);

// One adder: which kinds it takes, its room, how it tells that a tile stands
// on a line, and where it puts the new one.
struct Member {
    int lowestKind;
    int roomLimit;       // kRoomIsLines: the number of answer lines
    bool slotLimit;      // the new tile's slot may not lie above n
    bool needsNotes;     // a note, not a line, must be loaded
    bool linesFromNotes;  // n is the note array's highest index
    int column;          // the in-use column; 0: the caller's
    Stands stands;
    PlaceFn place;
};

double OnLine(const Line& c, const Geometry& geo) { return c.Y1 - geo.h0 - 15; }

enum MemberId { kLetterTile, kLetterLabel, kToneLabel, kKeyRelation, kIntervalNumber, kIntervalQuality, kInversion, kCadence };

// Indexed by MemberId.
const Member kMembers[] = {
    // letter tile: its Left alone tells its line
    {1, 20, false, true, true, 2, [](const Control& d, const Line& c, const Geometry&) { return d.Left == c.X1; },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1, c.Y1 - geo.letterHeight - 15); }},
    // letter label
    {kAnyKind, kRoomIsLines, false, false, false, 0,
     [](const Control& d, const Line& c, const Geometry& geo) { return d.Left == c.X1 && d.Top == OnLine(c, geo); },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1, OnLine(c, geo)); }},
    // tone: 200 right of the line's start, all at one height
    {1, 8, false, true, false, 2, [](const Control& d, const Line& c, const Geometry&) { return d.Left - 200 == c.X1; },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1 + 200, geo.toneTop); }},
    // key relation
    {kAnyKind, kRoomIsLines, false, false, false, kResultColumn,
     [](const Control& d, const Line& c, const Geometry& geo) { return d.Left == c.X1 && d.Top == OnLine(c, geo); },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1, OnLine(c, geo)); }},
    // interval number: the tile's foot and the line agree on the 30-twip grid
    {1, 20, true, false, false, 1,
     [](const Control& d, const Line& c, const Geometry&) {
         return d.Left == c.X1 && FloorTo(c.Y1, 30) == FloorTo(d.Top + d.Height + 15, 30);
     },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1, OnLine(c, geo)); }},
    // interval quality: 300 right of the line's start, compared on the 30-twip grid
    {1, 20, true, false, false, 3,
     [](const Control& d, const Line& c, const Geometry&) {
         return FloorTo(d.Left - 286, 30) == FloorTo(c.X1 + 14, 30) &&
                FloorTo(d.Top + d.Height + 30, 30) == FloorTo(c.Y1 + 14, 30);
     },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1 + 300, FloorTo(OnLine(c, geo), 15)); }},
    // inversion
    {0, 20, true, false, false, 0,
     [](const Control& d, const Line& c, const Geometry&) {
         return d.Left == c.X1 && d.Top + d.Height + 15 == FloorTo(c.Y1, 15);
     },
     [](const Line& c, const Geometry& geo) { return QPointF(c.X1, FloorTo(OnLine(c, geo), 15)); }},
    // cadence: both ends on the 15-twip grid
    {0, 20, true, false, false, 0,
     [](const Control& d, const Line& c, const Geometry& geo) {
         return d.Left == FloorTo(c.X1, 15) && d.Top == FloorTo(OnLine(c, geo), 15);
     },
     [](const Line& c, const Geometry& geo) { return QPointF(FloorTo(c.X1, 15), FloorTo(OnLine(c, geo), 15)); }},
};

// Captions by kind, the first standing for kind `first`.
struct Captions {
    int first;
    std::initializer_list<const char*> texts;
    // The caption of a kind; null for a kind outside the list.
    const char* Of(int kind) const {
        const long i = static_cast<long>(kind) - first;
        return i >= 0 && i < static_cast<long>(texts.size()) ? texts.begin()[i] : nullptr;
    }
};

const Captions kToneCaptions{1, {"WT", "CS", "DS"}};
const Captions kRelationCaptions{1,
                                 {"Relative Major", "Relative Minor", "Tonic Major", "Tonic Minor", "Enharmonic Major",
                                  "Enharmonic Minor", "Enharmonic of Relative Major", "Enharmonic of Relative Minor"}};
const Captions kNumberCaptions{1, {"U", "2", "3", "4", "5", "6", "7", "8"}};
const Captions kInversionCaptions{0, {"Root", "First", "Second", "Third"}};
const Captions kCadenceCaptions{0, {"Perfect", "Plagal", "Imperfect", "V-I", "IV-I", "I-V", "IV-V"}};

void SetCaption(Label& tile, const Captions& captions, int kind) {
    if (const char* text = captions.Of(kind)) tile.Caption = QString::fromUtf8(text);
}

// Steps 1-7 of every adder: the new tile on its line, in front and visible,
// or null when the adder adds nothing.
Label* PlaceTile(MemberId id, ControlArray<Label>& tiles, const ControlArray<Line>& lines,
                 const ControlArrayBase* notes, int kind, int column = 0, double letterHeight = 0) {
    const Member& m = kMembers[id];
    if (kind < m.lowestKind) return nullptr;
    if ((m.needsNotes ? notes->UBound() : lines.UBound()) == 0) return nullptr;
    const int n = m.linesFromNotes ? notes->UBound() : lines.UBound();

    Geometry geo;
    geo.h0 = tiles(0).Height;
    geo.letterHeight = letterHeight;
    PlaceRule rule;
    rule.n = n;
    rule.firstLine = 1;
    rule.lastLine = n;
    rule.roomLimit = m.roomLimit == kRoomIsLines ? n : m.roomLimit;
    rule.slotLimit = m.slotLimit;
    rule.column = m.column ? m.column : column;
    rule.stands = [&](const Control& d, const Line& c) { return m.stands(d, c, geo); };
    const Placed placed = PlaceOnFreeLine(tiles, lines, rule);
    if (!placed.element) return nullptr;

    // The tone tiles stand at one height, taken from line element 0 and
    // tile 1 (the new tile itself when tile 1 was erased).
    const int heightFrom = tiles.IsLoaded(1) ? 1 : placed.index;
    geo.toneTop = lines(0).Y1 - tiles(heightFrom).Height - 15;

    Label& tile = tiles(placed.index);
    tile.ZOrder(0);
    tile.Visible = true;
    const QPointF at = m.place(*placed.line, geo);
    tile.Left = at.x();
    tile.Top = at.y();
    return &tile;
}

}  // namespace

void AddLetterTile(const LetterModels& models, ControlArray<Label>& objTile, const ControlArray<Line>& objLine,
                   const ControlArrayBase& objNote, int nLetterIndex) {
    Label* tile = PlaceTile(kLetterTile, objTile, objLine, &objNote, nLetterIndex, 0, models[1]->Height);
    if (!tile || nLetterIndex > static_cast<int>(models.size())) return;
    const Label& model = *models[static_cast<size_t>(nLetterIndex - 1)];
    tile->BackColor = model.BackColor.v();
    tile->ForeColor = model.ForeColor.v();
    tile->FontName = model.FontName.v();
    tile->FontSize = model.FontSize.v();
    tile->FontBold = model.FontBold.v();
    tile->FontItalic = model.FontItalic.v();
    tile->Caption = model.Caption.v();
}

void AddToneLabel(int nKind, const ControlArray<Line>& objLine, const ControlArrayBase& objNote,
                  ControlArray<Label>& objTile) {
    if (nKind >= kMembers[kToneLabel].lowestKind && objNote.UBound() == 0) return;
    if (Label* tile = PlaceTile(kToneLabel, objTile, objLine, &objNote, nKind))
        SetCaption(*tile, kToneCaptions, nKind);
    SetMouseDown(false);
}

void AddKeyRelation(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nRelation) {
    Label* tile = PlaceTile(kKeyRelation, objTile, objLine, nullptr, nRelation);
    if (!tile || !kRelationCaptions.Of(nRelation)) return;
    SetCaption(*tile, kRelationCaptions, nRelation);
    tile->Tag = QString::number(nRelation);
}

void AddIntervalNumber(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nNumber) {
    if (Label* tile = PlaceTile(kIntervalNumber, objTile, objLine, nullptr, nNumber))
        SetCaption(*tile, kNumberCaptions, nNumber);
}

void AddIntervalQuality(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nQuality) {
    // Major to augmented are captioned with the terminology's sign.
    Label* tile = PlaceTile(kIntervalQuality, objTile, objLine, nullptr, nQuality);
    const QString sign = nQuality <= 4 ? QualitySign(g.nIntervalTerm, nQuality) : QString();
    if (tile && !sign.isEmpty()) tile->Caption = sign;
}

void AddInversionLabel(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nPosition, int nColumn) {
    if (Label* tile = PlaceTile(kInversion, objTile, objLine, nullptr, nPosition, nColumn))
        SetCaption(*tile, kInversionCaptions, nPosition);
}

Label* AddCadenceLabel(ControlArray<Label>& objTile, const ControlArray<Line>& objLine, int nCadence, int nColumn) {
    Label* tile = PlaceTile(kCadence, objTile, objLine, nullptr, nCadence, nColumn);
    if (tile) SetCaption(*tile, kCadenceCaptions, nCadence);
    return tile;
}

}  // namespace tq

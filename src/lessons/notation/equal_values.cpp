#include "lessons/notation/equal_values.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "layout/palette_configuration.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/note.h"
#include "theory/rhythm.h"

namespace tq {
namespace {

constexpr int kGroups = 18;
constexpr int kGroupsPerRow = 6;
constexpr double kBoxColumnWidth = 2400;
constexpr double kRowHeight = 1000;
constexpr double kGroupWidth = 880;     // the given elements spread over this width
constexpr double kEqualValueAnswerOffset = 180;   // an answer stands this far right of its box's Left
constexpr double kBoxScore = 5.556;        // per right box; 18 give 100.008
constexpr int kRestNoteTop = 3;
constexpr double kBoxBeamBeyondStems = 30;  // a beam reaches this far past its last stem
constexpr double kGroupClear = 30;          // two white pixels round a group

// b counts values up from the sixteenth: b 1 sixteenth .. 4 half, so b - 1
// is the next shorter value and b + 1 the next longer.
int CodeOf(int b) { return 5 - b; }

int TicksOf(const EqualValueElement& e) {
    const int base = 8192 >> std::clamp(e.code, 0, 7);
    return 2 * base - (base >> std::clamp(e.dots, 0, 13));
}

bool HasCounter(std::initializer_list<int> counters, int c) {
    return std::find(counters.begin(), counters.end(), c) != counters.end();
}

// ---- Pairs: the last element changed, or dots added.

struct PairPattern {
    int lastChange;  // value steps the last element moves: -1 shorter, 1 longer
    int dotBeforeLast;
    int dotLast;
    int f;       // spacing term: 1 when the last element alone got longer or dotted
    bool beams;  // beamed over its eighths and shorter at counter 14
};
constexpr PairPattern kPlainPair{0, 0, 0, 0, true};
constexpr PairPattern kLastShorter{-1, 0, 0, 0, true};
constexpr PairPattern kLastLonger{1, 0, 0, 1, true};
constexpr PairPattern kDottedThenShorter{-1, 1, 0, 0, true};  // dotted eighth and sixteenth
constexpr PairPattern kLastDottedLonger{1, 0, 1, 1, true};    // eighth and dotted quarter
constexpr PairPattern kBothDotted{0, 1, 1, 0, false};

// Counters 8, 9: the last shorter, unless the draw or the base allows longer.
const PairPattern& LongerOrShorter(int q, int b) { return q == 0 || b == 1 ? kLastShorter : kLastLonger; }
// Counters 10, 11: a dotted pair, shorter or longer.
const PairPattern& DottedPair(int q, int b) { return q == 0 || b == 4 ? kDottedThenShorter : kLastDottedLonger; }

// ---- Counters 14, 15: groups of three and four with elements one value
// longer (L) than the base.

struct LongerPattern {
    std::array<bool, 4> longer;
    bool beams;
};
constexpr std::array<LongerPattern, 4> kThreeLonger = {{
    {{true, false, false, false}, true},  // L b b
    {{false, true, false, false}, true},  // b L b
    {{false, false, true, false}, true},  // b b L
    {{false, false, false, false}, true},  // b b b
}};
constexpr std::array<LongerPattern, 7> kFourLonger = {{
    {{true, true, false, false}, true},    // L L b b
    {{true, false, true, false}, false},   // L b L b
    {{true, false, false, true}, false},   // L b b L
    {{false, true, true, false}, false},   // b L L b
    {{false, true, false, true}, false},   // b L b L
    {{false, false, true, true}, true},    // b b L L
    {{false, false, false, false}, true},  // b b b b
}};
constexpr int kPlainFour = 6;

void ApplyPair(EqualValueGroup& group, const PairPattern& p) {
    std::vector<EqualValueElement>& e = group.elements;
    const size_t last = e.size() - 1;
    e[last].code -= p.lastChange;
    e[last].dots = p.dotLast;
    if (last > 0) e[last - 1].dots = p.dotBeforeLast;
    group.f = p.f;
}

// The beamed run: the first two or more neighbouring elements shorter than a
// quarter note.
void BeamShortElements(EqualValueGroup& group) {
    const int n = static_cast<int>(group.elements.size());
    for (int i = 0; i < n; ++i) {
        int j = i;
        while (j < n && TicksOf(group.elements[static_cast<size_t>(j)]) < kTicksPerQuarter) ++j;
        if (j - i >= 2) {
            group.beamFirst = i;
            group.beamLast = j - 1;
            return;
        }
        i = j;
    }
}

// The group size n by the counter c.
int SizeOf(int c, int d) {
    if (c >= 5 && c <= 7) return 3;
    if (c >= 8 && c <= 13) return 2;
    if (c <= 4) return d == 3 ? 2 : d;
    return d;
}

}  // namespace

// Rests whose ink is wider than the group's spacing (half rests with their
// lines, four short rests) stand two white pixels apart: each moves right,
// in whole pixels, as far as that takes.
void SpreadRests(const std::vector<tq::Note*>& rests) {
    for (size_t j = 1; j < rests.size(); ++j) {
        const double gap = rests[j]->InkRect().left() - rests[j - 1]->InkRect().right();
        if (gap < kGroupClear)
            rests[j]->Left = rests[j]->Left + std::ceil((kGroupClear - gap) / kTwipsPerPixel) * kTwipsPerPixel;
    }
}

// A group, its beam's lines and the flag of its last note included, ends
// two pixels before the "=" label after it, whose opaque box would cut what
// stands under it: a group that reaches further moves left in whole pixels,
// as far as keeps two pixels from `columnLeft`. Returns how far it moved.
double KeepGroupClearOfItsSign(const std::vector<tq::Note*>& notes, bool beamed, double signLeft, double columnLeft) {
    QRectF ink;
    for (const tq::Note* note : notes) ink |= note->InkRect();
    double right = ink.right();
    if (beamed) right = std::max(right, notes.back()->StemPosition() + kBoxBeamBeyondStems);
    const double over = right - (signLeft - kGroupClear);
    if (over <= 0) return 0;
    const double room = std::max(0.0, ink.left() - (columnLeft + kGroupClear));
    const double wanted = std::ceil(over / kTwipsPerPixel) * kTwipsPerPixel;
    const double shift = std::min(wanted, std::floor(room / kTwipsPerPixel) * kTwipsPerPixel);
    for (tq::Note* note : notes) note->Left = note->Left - shift;
    // Where the column has no room for that (three half rests with their
    // lines in the first column), the elements close up evenly instead, the
    // rests' lines running into one another.
    const double excess = wanted - shift;
    const size_t n = notes.size();
    if (excess > 0 && n > 1)
        for (size_t j = 1; j < n; ++j)
            notes[j]->Left =
                notes[j]->Left - std::ceil(excess * static_cast<double>(j) / static_cast<double>(n - 1) / kTwipsPerPixel) *
                                     kTwipsPerPixel;
    return shift;
}

namespace {

constexpr int kMostStemPixels = 12;

// In a close group the tail of a note's flag hangs over the next head: the
// stems grow, a pixel at a time, until each flag ends two white pixels above
// the head after it, as an engraver lengthens a stem rather than let a flag
// touch a note; the group's flags stay level, every flagged stem as long.
void LiftFlagsClearOfTheNextHead(const std::vector<tq::Note*>& notes) {
    const auto crowded = [&notes] {
        for (size_t j = 0; j + 1 < notes.size(); ++j) {
            const QRectF flag = notes[j]->FlagRect();
            if (!flag.isNull() && !notes[j + 1]->rest &&
                WhitePixelsApart(flag, notes[j + 1]->HeadRect()) < kGroupClear / kTwipsPerPixel)
                return true;
        }
        return false;
    };
    for (int k = 0; k < kMostStemPixels && crowded(); ++k)
        for (tq::Note* note : notes)
            if (!note->FlagRect().isNull()) note->StemLength = note->StemLength + 1;
}

}  // namespace

EqualValueGroup DrawEqualValueGroup(int c) {
    EqualValueGroup group;
    int d = Int(Rnd() * 3 + 2);
    const int b = Int(Rnd() * 4 + 1);
    if (b == 4) d = 2;  // halves come in pairs
    group.base = b;
    const int n = SizeOf(c, d);
    group.elements.assign(static_cast<size_t>(n), {CodeOf(b), 0});
    group.rests = HasCounter({4, 7, 9, 11, 13, 15}, c);

    bool beams = false;
    if (c >= 8 && c <= 15) {
        const int q = Int(Rnd() + Rnd());
        if (c <= 9) {
            ApplyPair(group, LongerOrShorter(q, b));
        } else if (c <= 11) {
            ApplyPair(group, DottedPair(q, b));
        } else if (c <= 13) {
            ApplyPair(group, kBothDotted);
        } else if (n == 2) {
            const PairPattern* patterns[] = {&LongerOrShorter(q, b), &DottedPair(q, b), &kBothDotted, &kPlainPair};
            const PairPattern& p = *patterns[Int(Rnd() * 4)];
            ApplyPair(group, p);
            beams = p.beams;
        } else {
            int r = n == 3 ? Int(Rnd() * 4) : Int(Rnd() * 7);
            if (n == 4 && b == 3) r = kPlainFour;
            const LongerPattern& p = n == 3 ? kThreeLonger[static_cast<size_t>(r)] : kFourLonger[static_cast<size_t>(r)];
            for (int j = 0; j < n; ++j)
                if (p.longer[static_cast<size_t>(j)]) group.elements[static_cast<size_t>(j)].code = CodeOf(b + 1);
            beams = p.beams;
        }
    }
    // Eighths and sixteenths are beamed at counters 2 and 5 always, at 14 by
    // the pattern.
    if (b <= 2 && (c == 2 || c == 5)) {
        group.beamFirst = 0;
        group.beamLast = n - 1;
    } else if (b <= 2 && c == 14 && beams) {
        BeamShortElements(group);
    }
    return group;
}

void SetupAddEqualValue(frmTonquill& frm) {
    BeginExercise(frm);
    ConfigurePalettes(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol2}},
                  {&frm.NoteSymbol, &frm.BeamFlag, &frm.lblMusic, &frm.shpRect});

    const int c = frm.nExerciseCounter;
    int k = 0;  // given elements, numbered on across the groups
    int beams = 0;
    for (int g = 1; g <= kGroups; ++g) {
        const double dx = kBoxColumnWidth * ((g - 1) % kGroupsPerRow);
        const double dy = kRowHeight * Int((g - 1) / static_cast<double>(kGroupsPerRow));
        const EqualValueGroup group = DrawEqualValueGroup(c);
        frm.NoteSymbol(0).Note = CodeOf(group.base);

        BeamMusic* beam = nullptr;
        if (group.Beamed()) {
            const BeamMusic& model = frm.BeamFlag(0);
            beam = &frm.BeamFlag.Load(++beams);
            beam->Left = model.Left + dx;
            beam->Top = model.Top + dy;
            // The lines sit at the tips of the notes' stems.
            beam->NoteTop = frm.NoteSymbol(0).NoteTop.v();
        }
        Label& sign = frm.lblMusic.Load(g);
        sign.Left = frm.lblMusic(0).Left + dx;
        sign.Top = frm.lblMusic(0).Top + dy;
        sign.Visible = true;
        sign.ZOrder(0);
        Shape& box = frm.shpRect.Load(g);
        box.Left = frm.shpRect(0).Left + dx;
        box.Top = frm.shpRect(0).Top + dy;
        box.BorderStyle = 1;
        box.Visible = true;
        box.ZOrder(0);

        const int n = static_cast<int>(group.elements.size());
        const tq::Note& model = frm.NoteSymbol(0);
        const auto beamedAt = [&group](int j) {
            return group.Beamed() && j >= group.beamFirst && j <= group.beamLast;
        };
        std::vector<tq::Note*> notes;
        for (int j = 0; j < n; ++j) {
            const EqualValueElement& e = group.elements[static_cast<size_t>(j)];
            tq::Note& note = frm.NoteSymbol.Load(++k);
            note.Note = e.code;
            note.DotsNumberOf = e.dots;
            note.StemDirection = -1;
            note.Left = model.Left + dx + j * kGroupWidth / (n + group.f);
            note.Top = model.Top + dy;
            // At counters 2 and 5 no flags at all; elsewhere only beamed notes
            // hide them.
            note.HideFlags = beamedAt(j) || c == 2 || c == 5;
            note.rest = group.rests;
            note.NoteTop = group.rests ? kRestNoteTop : model.NoteTop.v();
            note.Tag = QString::number(g);
            note.Visible = true;
            note.ZOrder(0);
            notes.push_back(&note);
        }
        if (group.rests) SpreadRests(notes);
        // A group may reach left up to the box of the column before it.
        const Shape& boxModel = frm.shpRect(0);
        const double columnLeft = dx == 0 ? 0.0 : boxModel.Left + boxModel.Width + dx - kBoxColumnWidth;
        const double shift = KeepGroupClearOfItsSign(notes, beam != nullptr, sign.Left, columnLeft);
        if (beam) beam->Left = beam->Left - shift;
        LiftFlagsClearOfTheNextHead(notes);
        for (tq::Note* note : notes) HoldInkInBox(*note);
        for (int j = 0; j < n; ++j) {
            if (beamedAt(j) && beam) {
                const int levels = group.elements[static_cast<size_t>(j)].code - 2;
                beam->Add({j > group.beamFirst ? levels : 0, j < group.beamLast ? levels : 0, true,
                           notes[static_cast<size_t>(j)]->StemPosition()});
            }
        }
        // The sign stands in front of the group, so that the flag of a last
        // eighth or sixteenth never crosses it into a "not equal" sign.
        sign.BackStyle = 1;
        sign.ZOrder(0);
        if (beam) {
            // Wide enough to reach the last stem.
            beam->Width = beam->Item(beam->Count()).StemX - beam->Left + kBoxBeamBeyondStems;
            beam->Visible = true;
            beam->ZOrder(0);
        }
    }
    FinishExerciseLayout(frm);
}

void CalculateAddEqualValue(frmTonquill& frm) {
    BeginGrading(frm);
    ControlArray<tq::Note>& answers = frm.NoteSymbol2;
    const ControlArray<Shape>& boxes = frm.shpRect;
    const ControlArray<tq::Note>& given = frm.NoteSymbol;

    // Every group's length.
    std::vector<std::int32_t> sums(static_cast<size_t>(boxes.UBound()) + 1, 0);
    for (int k = 1; k <= given.UBound(); ++k) {
        if (!given.IsLoaded(k)) continue;
        const int g = given(k).Tag.v().toInt();
        if (g >= 1 && g <= boxes.UBound()) sums[static_cast<size_t>(g)] += given(k).noteValue();
    }

    const std::vector<int> inUse = InUseIndexes(answers, kNoteColumn);
    // Marks of an earlier grading go first.
    for (int i : inUse)
        if (answers.IsLoaded(i)) MarkItem(answers(i), true, QString());
    std::vector<bool> answered(static_cast<size_t>(boxes.UBound()) + 1, false);
    for (int i : inUse) {
        if (!answers.IsLoaded(i)) continue;
        tq::Note& answer = answers(i);
        for (int j = 1; j <= boxes.UBound(); ++j) {
            if (!boxes.IsLoaded(j)) continue;
            const Shape& box = boxes(j);
            if (static_cast<float>(answer.Left.v()) != static_cast<float>(box.Left + kEqualValueAnswerOffset) ||
                answer.Top.v() != box.Top.v())
                continue;
            if (answered[static_cast<size_t>(j)]) {
                MarkItem(answer, false, "Incorrect note value.");
                break;
            }
            answered[static_cast<size_t>(j)] = true;
            const bool right = answer.noteValue() == sums[static_cast<size_t>(j)];
            if (right) frm.ExerciseScore += kBoxScore;
            MarkItem(answer, right, "Incorrect note value.");
            break;
        }
    }
    FinishGrading(frm);
}

}  // namespace tq

#include "lessons/rhythm/add_rest.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/exercise_clearing.h"
#include "canvas/hit_tests.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/random_rhythm.h"
#include "lessons/rhythm/rest_rules.h"
#include "lessons/show_control.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// Brackets: the line's height in the frame, where its hooks end, how far it
// starts before its silence, and how far before its silence's end it ends.
constexpr double kBracketY = 500;
constexpr double kHookY = 600;
constexpr double kBracketLead = 60;
constexpr double kBracketEnd = 30;
// Redraws of a value that does not fit are bounded: every position the
// rhythm reaches is a multiple of the shortest value, so this is never
// reached, but a value that can never fit must not hang the window.
constexpr int kMostRedraws = 1000;
// The rhythm's last note ends at least this far inside the work area's
// right edge, and the staff never reaches further than that.
constexpr double kRhythmRightMargin = 240;
// Room the rhythm leaves at the work area's end for brackets to widen into
// as the student writes more or wider rests than a right answer takes.
constexpr double kRoomForRestsToCome = 600;
// The shortest span of time whose start a note shows: a thirty-second.
constexpr int kShortestSpan = 256;
// The given rhythm's spacing by time at its narrowest, as the staff-press
// router spaces notes: twips a tick (800 a quarter note); it widens by a
// twentieth of that at a time, up to four times as wide.
constexpr double kTwipsPerTick = 800.0 / 2048;
constexpr int kMostSpacingSteps = 60;
// Two white pixels, kept between rests and from the shown notes.
constexpr double kRestsApart = 30;
// Twips kept beyond two white pixels for notes placed on whole twips.
constexpr double kSafety = 2;

// The rests that fill a silence, longest first: ticks, value code, dotted.
struct RestChoice {
    int ticks;
    int code;
    bool dotted;
};
constexpr RestChoice kRestChoices[] = {
    {6144, kHalfCode, true},    {4096, kHalfCode, false},   {3072, kQuarterCode, true}, {2048, kQuarterCode, false},
    {1536, kEighthCode, true},  {1024, kEighthCode, false}, {512, kSixteenthCode, false},
    {256, NoteValueCode::ThirtySecondth, false},
};

// The widths of the inks (dots included, on whole pixels) of the rests that
// fill a silence of `ticks` from `at` ticks into the bar, each the value its
// place asks for, in order.
std::vector<double> RestInksForSilence(const RestMetre& metre, int at, int ticks) {
    tq::Note probe;
    probe.rest = true;
    std::vector<double> inks;
    int previous = 0;
    while (ticks > 0) {
        const RestPlace place{.offset = at % metre.beatLength,
                              .previousRest = previous,
                              .silence = ticks,
                              .barPosition = at % metre.barLength};
        const RestChoice* chosen = nullptr;
        for (const RestChoice& r : kRestChoices)
            if (r.ticks <= ticks && RestValueKept(metre, place, r.ticks)) {
                chosen = &r;
                break;
            }
        if (!chosen) break;
        probe.Note = chosen->code;
        probe.DotsNumberOf = chosen->dotted ? 1 : 0;
        inks.push_back(RestInkWidth(probe));
        previous = chosen->ticks;
        at += chosen->ticks;
        ticks -= chosen->ticks;
    }
    return inks;
}

// Whether a bracket from `from` to `to` holds rests of ink widths `inks`
// with two white pixels before, between and after them, on the whole pixels
// a press spreads them over (see SpreadOverBracket).
bool SpreadRests(const std::vector<double>& inks, double from, double to) {
    double sum = 0;
    for (double w : inks) sum += w;
    const int n = static_cast<int>(inks.size());
    const int room = TwipsToPixels(PixelEdgeAtOrBefore(to) - PixelEdgeAtOrAfter(from) - sum);
    return room >= TwipsToPixels(kRestsApart) * (n + 1);
}

// Places in a bar where a long value would hide the bar's beats: a value of
// `code` drawn `at` ticks into a bar of `barLength` becomes `becomes`,
// undotted (no half on the second or third quarter of 3/4 or 6/8, no quarter
// on the second or third eighth of 3/8 or 6/16).
struct BarredPlace {
    int barLength;
    int at;
    int code;
    int becomes;
};
constexpr BarredPlace kBarredPlaces[] = {
    {6144, 2048, kHalfCode, kQuarterCode},
    {6144, 3072, kHalfCode, kQuarterCode},
    {3072, 1024, kQuarterCode, kEighthCode},
    {3072, 1536, kQuarterCode, kEighthCode},
};

const BarredPlace* Barred(int barLength, int at, int code) {
    for (const BarredPlace& b : kBarredPlaces)
        if (b.barLength == barLength && b.at == at && b.code == code) return &b;
    return nullptr;
}

class RestRhythmWriter {
public:
    RestRhythmWriter(frmTonquill& frm, ControlArray<tq::Note>& notes, ControlArray<BarLine>& bars,
                     ControlArray<Staff>& staves, ControlArray<Line>& lines, const Metre& metre)
        : frm_(frm), notes_(notes), bars_(bars), staves_(staves), lines_(lines), metre_(metre) {
        kind_ = metre.Pulses;
        unit_ = metre.noteValue;
        barLength_ = RoundHalfEven(BarLengthInQuarters(kind_, unit_) * kTicksPerQuarter);
        beatLength_ = RoundHalfEven(BeatLengthInTicks(kind_, unit_));
        lowestCode_ = barLength_ > 6144 ? 0 : barLength_ > 3072 ? 1 : 2;
    }

    void Write() {
        if (barLength_ <= 0 || beatLength_ <= 0) return;
        while (!ended_ && notes_(e_).Left < RightEnd())
            if (!MainNote()) break;
        CompleteLastBar();
        if (e_ == 0) return;
        // A rhythm whose spacing carries it past the work area ends at an
        // earlier bar line, laid out again without the bars it dropped.
        LayOutByTime();
        while (PastTheWorkArea() && !barLines_.empty()) {
            EndAtLastBarLine();
            LayOutByTime();
        }
        Close();
    }

private:
    // The notes a bracket covers.
    struct Run {
        int first = 0, last = 0;
    };

    bool Compound() const { return kind_ > 3; }
    bool HalfNoteBeat() const { return unit_ == kHalfCode; }
    // The room given to the first note, the bar lines and the brackets comes
    // off the staff's end, so that the rhythm reaches no further than without it.
    double RightEnd() const { return staves_(kRhythmStaff).Left + staves_(kRhythmStaff).Width - kRhythmRoomAtEnd - room_; }
    int TemplateTicks() const { return notes_(0).noteValue(); }

    // Whether a note of `ticks` from `at` ticks into the bar shows the beats
    // it runs over, as one note and not tied ones. Spans of time nest: the
    // halves of a bar of four beats, the beat, the beat's thirds in compound
    // time, and halves of those; a note that runs over the start of a span
    // starts a span of that size itself (a dotted quarter from a beat of
    // 4/4, a half from its first or third beat). In compound time a note
    // that runs over a beat starts on one and lasts whole beats.
    bool ShowsTheBeats(int at, int ticks) const {
        const int end = at + ticks - 1;
        const auto runsOver = [&](int span) { return at / span != end / span; };
        const auto fromItsStart = [&](int span) { return !runsOver(span) || at % span == 0; };
        if (barLength_ == 4 * beatLength_ && !fromItsStart(barLength_ / 2)) return false;
        if (Compound() && runsOver(beatLength_) && (at % beatLength_ != 0 || ticks % beatLength_ != 0)) return false;
        for (int span = Compound() ? beatLength_ / 3 : beatLength_; span >= kShortestSpan; span /= 2)
            if (!fromItsStart(span)) return false;
        return true;
    }
    // Whether a main note of `ticks` (code `code` before any dot) may stand
    // at the bar position: it fits the bar without filling it alone, shows
    // the beats, and is no long value where it would hide them.
    bool MainNoteFits(int code, int ticks) const {
        return barPos_ + ticks <= barLength_ && ticks < barLength_ && ShowsTheBeats(barPos_, ticks) &&
               !Barred(barLength_, barPos_, code);
    }
    // The longest plain value that starts at the bar position, fits in the
    // bar and shows the beats; -1 when none does.
    int LongestShowingTheBeats() const {
        for (int code = NoteValueCode::Whole; code <= NoteValueCode::ThirtySecondth; ++code) {
            const int ticks = TicksOfValue(code);
            if (barPos_ + ticks <= barLength_ && ShowsTheBeats(barPos_, ticks) && !Barred(barLength_, barPos_, code))
                return code;
        }
        return -1;
    }

    int DrawMainValue() const {
        int v = Int(Rnd() * (5 - lowestCode_)) + lowestCode_;
        if (Compound() && v < kQuarterCode) v = kQuarterCode;
        if (HalfNoteBeat() && v == kSixteenthCode) v = kEighthCode;
        return v;
    }
    int DrawFillValue() const {
        const int v = Int(Rnd() * 3) + kQuarterCode;
        return HalfNoteBeat() && v == kSixteenthCode ? kEighthCode : v;
    }

    // Adds a note of the template's value (code), the button of value v
    // pressed; false when the staff takes no more. A timeless note (a
    // triplet's third eighth) takes no time of its own.
    bool AddNote(int v, int left, bool timeless = false) {
        if (!AddGivenNote(frm_, e_ + 1, kRhythmStaff, kRhythmNoteLimit, left + room_, v + kFirstValueButton)) return false;
        ++e_;
        times_.resize(static_cast<size_t>(e_) + 1);
        times_[static_cast<size_t>(e_)] = {barPos_, timeless};
        return true;
    }
    int EndOf(int i) const {
        const NoteTime& t = times_[static_cast<size_t>(i)];
        return t.timeless ? t.start : t.start + notes_(i).noteValue();
    }

    void NewBracket(const tq::Note& e) {
        runs_.push_back({e_, e_});
        Line& line = lines_.Load(++bracket_);
        line.X1 = e.Left - kBracketLead;
        line.X2 = e.Left + e.Width;
        line.Y1 = kBracketY;
        line.Y2 = kBracketY;
        ShowInFront(line);
    }
    // Hides note e (the last added) and covers it: a new bracket after a
    // visible note, else the open bracket reaches over it.
    void Hide() {
        tq::Note& e = notes_(e_);
        e.Visible = false;
        if (notes_(e_ - 1).Visible)
            NewBracket(e);
        else if (bracket_ > 0)
            ReachOver(e.Left + e.Width);
    }
    // The open bracket reaches over note e_ (the last added), to x.
    void ReachOver(double x) {
        lines_(bracket_).X2 = x;
        runs_.back().last = e_;
    }

    // Where time t of bar b stands at `spacing` twips a tick.
    double At(size_t b, int t, double spacing) const { return origins_[b] + spacing * t; }
    size_t BarOf(int i) const {
        size_t b = 0;
        while (b + 1 < barFirst_.size() && barFirst_[b + 1] <= i) ++b;
        return b;
    }
    // Where every bracket starts from where its silence starts at `spacing`:
    // a little before it, but so far after it wherever a shown note's ink
    // reaches that far that each bracket lies two pixels or more clear of
    // the shown note before it, and a pixel clear of the room the note takes
    // (a press on its first pixel is the bracket's, not the note's). One
    // shift for all keeps every bracket's width to its silence's length.
    double BracketStartAt(double spacing) const {
        double shift = -kBracketLead;
        for (const Run& run : runs_) {
            const int before = run.first - 1;
            if (before < 1 || !notes_(before).Visible) continue;
            const size_t b = BarOf(run.first);
            const double left = At(b, times_[static_cast<size_t>(before)].start, spacing);
            const double clear =
                std::max(PixelEdgeAtOrAfter(left + inks_[static_cast<size_t>(before)].right()) + kRestsApart,
                         PixelEdgeAtOrAfter(left + notes_(before).Width) + kTwipsPerPixel) +
                1;
            shift = std::max(shift, clear - At(b, times_[static_cast<size_t>(run.first)].start, spacing));
        }
        return shift;
    }
    // The bracket over run `run` at `spacing`: its ends. It starts
    // bracketStart_ from its silence's start and ends a little before its
    // silence does, off the note or bar line that follows.
    std::pair<double, double> BracketAt(const Run& run, double spacing) const {
        const size_t b = BarOf(run.first);
        const int start = times_[static_cast<size_t>(run.first)].start;
        const double from = std::round(At(b, start, spacing) + bracketStart_);
        const double to = std::round(At(b, EndOf(run.last), spacing) - kBracketEnd);
        return {from, to};
    }

    // Whether run `run`'s bracket at `spacing` lies clear of the shown notes
    // on either side of it and holds the rests `inks` of a right answer two
    // white pixels apart and from its ends, as a press spreads them.
    bool RestsClear(const Run& run, const std::vector<double>& inks, double spacing) const {
        const auto [from, to] = BracketAt(run, spacing);
        if (!SpreadRests(inks, from, to)) return false;
        const size_t b = BarOf(run.first);
        const int after = run.last + 1;
        return !(after <= e_ && notes_(after).Visible && BarOf(after) == b &&
                 to + kSafety > At(b, times_[static_cast<size_t>(after)].start, spacing) +
                                    inks_[static_cast<size_t>(after)].left());
    }

    // The rhythm laid out by time, so that a student reads each silence from
    // where the shown notes stand: in every bar a note stands as far from
    // the bar's first note as its start is from the bar's start, at one
    // spacing for the whole rhythm, the narrowest at which every bracket
    // holds the rests its silence takes, spread as a press spreads them,
    // clear of the shown notes beside it (RestsClear); a longer silence is
    // thus never drawn shorter than a shorter one. A bar line keeps its
    // place after its bar's time, and the next bar's first note its lead
    // past it.
    void LayOutByTime() {
        const RestMetre metre = RestMetreOf(kind_, unit_);
        // Each shown note's ink, from its Left.
        inks_.assign(static_cast<size_t>(e_) + 1, {});
        for (int i = 1; i <= e_; ++i)
            if (notes_(i).Visible) inks_[static_cast<size_t>(i)] = notes_(i).InkRect().translated(-notes_(i).Left, 0);
        std::vector<std::vector<double>> rests;
        for (const Run& run : runs_) {
            const int start = times_[static_cast<size_t>(run.first)].start;
            rests.push_back(RestInksForSilence(metre, start, EndOf(run.last) - start));
        }
        // The narrowest spacing, in steps of a twentieth of the router's, at
        // which every bracket holds its rests clear of the shown notes.
        double spacing = kTwipsPerTick;
        for (int step = 0; step < kMostSpacingSteps; ++step, spacing += kTwipsPerTick / 20) {
            origins_.assign(barFirst_.size(), notes_(barFirst_.front()).Left);
            for (size_t b = 1; b < barFirst_.size(); ++b)
                origins_[b] = std::round(At(b - 1, barLength_, spacing) + 2 * kBarLineRoom + barLeads_[b]);
            bracketStart_ = BracketStartAt(spacing);
            bool clear = true;
            for (size_t k = 0; k < runs_.size() && clear; ++k) clear = RestsClear(runs_[k], rests[k], spacing);
            if (clear) break;
        }
        for (int i = 1; i <= e_; ++i) {
            tq::Note& n = notes_(i);
            const NoteTime& t = times_[static_cast<size_t>(i)];
            if (t.timeless) {
                // A triplet's third eighth: under its bracket, reaching to
                // the end of the triplet.
                n.Left = notes_(i - 1).Left;
                n.Width = std::round(At(BarOf(i), t.start, spacing)) - n.Left;
                continue;
            }
            n.Left = std::round(At(BarOf(i), t.start, spacing));
            if (!n.Visible) n.Width = std::round(spacing * n.noteValue());
        }
        for (size_t b = 0; b < barFirst_.size() && static_cast<int>(b) < bar_; ++b)
            bars_(static_cast<int>(b) + 1).Left =
                std::round(At(b, barLength_, spacing) - kRhythmBarLineInset + kBarLineRoom);
        for (int k = 1; k <= bracket_; ++k) {
            const Run& run = runs_[static_cast<size_t>(k - 1)];
            const auto [from, to] = BracketAt(run, spacing);
            lines_(k).X1 = from;
            lines_(k).X2 = to;
            // Each hidden note stands under its bracket, which may start
            // after its time where the shown note before it is wide.
            for (int i = run.first; i <= run.last; ++i)
                if (notes_(i).Left < from) {
                    const double end = notes_(i).Left + notes_(i).Width;
                    notes_(i).Left = from;
                    notes_(i).Width = std::max(0.0, end - from);
                }
        }
    }

    bool MainNote() {
        int dot = Int(Rnd() * 5) == 1 ? 1 : 0;
        while (beatPos_ >= beatLength_) beatPos_ -= beatLength_;
        int v = DrawMainValue();
        if (HalfNoteBeat() && v == kEighthCode) dot = 0;
        if (const BarredPlace* b = Barred(barLength_, barPos_, v)) {
            v = b->becomes;
            dot = 0;
        }
        // No note fills a bar by itself: the template's value is shortened,
        // the drawn v kept for the dot and the beat filling.
        notes_(0).Note = v;
        if (TemplateTicks() >= barLength_) notes_(0).Note = notes_(0).Note + 1;
        const int d = TemplateTicks();
        if (dot == 1 && d + d / 2 >= barLength_) notes_(0).Note = notes_(0).Note + 1;
        int keep = v < kSixteenthCode ? dot : 0;
        for (int i = 0; !MainNoteFits(notes_(0).Note, TemplateTicks() + keep * TemplateTicks() / 2); ++i) {
            if (i == kMostRedraws) return false;
            v = DrawMainValue();
            notes_(0).Note = v;
            if (v > kEighthCode || i == 19) keep = 0;
            if (v == kEighthCode && HalfNoteBeat()) keep = 0;
        }
        const bool onBeat = barPos_ % beatLength_ == 0;
        if (!AddNote(notes_(0).Note, kMainNoteLeft)) return false;
        if (keep == 1) AddGivenDot(frm_, e_, notes_(e_).Note + kFirstValueButton, staves_, notes_);
        // A bar's first note keeps clear of the time signature or the bar
        // line before it; the rest of the rhythm keeps its spacing after it.
        double lead = 0;
        if (e_ == 1)
            lead = LeadPast(metre_, notes_(1));
        else if (barStart_ && bar_ > 0)
            lead = LeadPast(bars_(bar_), notes_(e_));
        notes_(e_).Left = notes_(e_).Left + lead;
        room_ += static_cast<int>(lead);
        if (barStart_) {
            barFirst_.push_back(e_);
            barLeads_.push_back(lead);
        }
        // Past a bar's first note only a short note that starts a beat is
        // shown, so that a student can tell where each one stands.
        if (!barStart_ && !onBeat) Hide();
        Advance(notes_(e_).noteValue());
        if (v > kQuarterCode && !FillBeat()) return false;
        EndOfPass();
        return true;
    }

    void Advance(int ticks) {
        barPos_ += ticks;
        beatPos_ += ticks;
    }

    // The hidden notes after a short main note up to the end of its beat;
    // two eighths in a quarter-note beat may take a third as a triplet.
    bool FillBeat() {
        while (beatPos_ < beatLength_ && barPos_ < barLength_) {
            const tq::Note& prev = notes_(e_);
            int v = DrawFillValue();
            if (Compound()) {
                if (prev.Note == kEighthCode && unit_ == kEighthCode)
                    v = kEighthCode;
                else if (prev.Note == kSixteenthCode && unit_ == kSixteenthCode)
                    v = kSixteenthCode;
            }
            if (HalfNoteBeat() && v == kSixteenthCode) v = kEighthCode;
            if (prev.DotsNumberOf == 1) v = prev.Note + 1;
            notes_(0).Note = v;
            for (int i = 0; beatPos_ + TemplateTicks() > beatLength_ || !ShowsTheBeats(barPos_, TemplateTicks()); ++i) {
                if (i == kMostRedraws) return false;
                v = DrawFillValue();
                notes_(0).Note = v;
            }
            if (!AddNote(v, kFillNoteLeft)) return false;
            Hide();
            Advance(notes_(e_).noteValue());
            // A triplet only where the beat is one quarter note: in 6/4 the
            // beat would go on past it, its third eighth counted nowhere.
            const bool chance = Int(Rnd() * 4) == 0;
            if (beatLength_ == kQuarterTicks && chance && notes_(e_ - 1).noteValue() == kEighthTicks &&
                notes_(e_).noteValue() == kEighthTicks) {
                // The third eighth of a triplet takes no time of its own.
                if (!AddNote(v, kFillNoteLeft, true)) return false;
                Hide();
            }
        }
        return true;
    }

    // After each main pass: a full bar gets its bar line and its last note
    // hidden; otherwise a bar's first note stays shown and any other note
    // not followed by beat filling is hidden.
    void EndOfPass() {
        tq::Note& e = notes_(e_);
        const bool previousShown = notes_(e_ - 1).Visible;
        if (barPos_ == barLength_) {
            barStart_ = true;
            barPos_ = 0;
            e.Visible = false;
            if (previousShown)
                NewBracket(e);
            else if (bracket_ > 0)
                ReachOver(e.Left + e.Width - kBracketEnd);
            // The student's rests go on both sides of the bar line, so it
            // stands in room of its own, clear of the notes and rests there;
            // only where the rhythm goes on after it and its room. Without
            // room for one the rhythm ends with the bar, so that no bar goes
            // without its line.
            if (e.Left < RightEnd() - 2 * kBarLineRoom) {
                barLines_.push_back({e_, bracket_, bar_, barFirst_.size()});
                AddBarLine(e.Left + e.Width - kRhythmBarLineInset + kBarLineRoom);
                room_ += 2 * kBarLineRoom;
            } else {
                ended_ = true;
            }
        } else if (barStart_) {
            barStart_ = false;
        } else if (e.Visible) {
            Hide();
        }
    }

    void AddBarLine(double left) {
        BarLine& bar = bars_.Load(++bar_);
        bar.Top = bars_(0).Top;
        bar.Left = left;
        const Staff& staff = staves_(kRhythmStaff);
        AddSegmentAt(bar, staff);
        bar.Enabled = true;
        ShowInFront(bar);
    }

    // An unfinished last bar is completed with hidden notes, each the
    // longest that shows the beats from where it starts.
    void CompleteLastBar() {
        if (barPos_ == 0 || barPos_ == barLength_) return;
        while (barPos_ < barLength_) {
            const int c = LongestShowingTheBeats();
            if (c < 0) return;
            notes_(0).Note = c;
            if (!AddNote(c, kMainNoteLeft)) return;
            Hide();
            barPos_ += notes_(e_).noteValue();
        }
    }

    // A rhythm laid out by time (long metres such as 12/8, or a wide
    // spacing) may reach past the work area; it then ends at an earlier bar
    // line, so that every note shows there with room to spare for rests.
    bool PastTheWorkArea() const {
        const tq::Note& last = notes_(e_);
        return last.Left + last.Width > frmTonquill::kWorkAreaWidth - kRhythmRightMargin - kRoomForRestsToCome;
    }
    void EndAtLastBarLine() {
        const BarLineMark mark = barLines_.back();
        barLines_.pop_back();
        barFirst_.resize(mark.barsBegun);
        barLeads_.resize(mark.barsBegun);
        for (int i = mark.notes + 1; i <= e_; ++i) {
            notes_.Unload(i);
            g.SymbolInUse(i, kNoteColumn) = false;
        }
        for (int i = mark.brackets + 1; i <= bracket_; ++i) lines_.Unload(i);
        runs_.resize(static_cast<size_t>(mark.brackets));
        for (int i = mark.bars + 1; i <= bar_; ++i) bars_.Unload(i);
        e_ = mark.notes;
        bracket_ = mark.brackets;
        bar_ = mark.bars;
    }

    // Each bracket's line carries the silence of the hidden notes under it,
    // for the checker to judge the bracket's rests from there.
    void TagBracketSilences() {
        for (int k = 1; k <= bracket_; ++k) {
            const Run run = runs_[static_cast<size_t>(k - 1)];
            const int start = times_[static_cast<size_t>(run.first)].start;
            lines_(k).Tag = BracketSilenceTag({start, EndOf(run.last) - start});
        }
    }

    void Close() {
        TagBracketSilences();
        const tq::Note& last = notes_(e_);
        Staff& staff = staves_(kRhythmStaff);
        staff.Width = last.Left + last.Width;
        BarLine& closing = bars_.Load(++bar_);
        closing.Top = bars_(0).Top;
        closing.Left = last.Left + last.Width;
        closing.Left = RightLimitBefore(notes_, closing, staves_);
        AddSegmentAt(closing, staff);
        closing.Enabled = true;
        ShowInFront(closing);
        EndLinesAtTheClosingBarLine(staff, closing);
        // Each bracket's hooks at both its ends.
        const int brackets = bracket_;
        for (int k = 1; k <= brackets; ++k) {
            for (double x : {lines_(k).X1.v(), lines_(k).X2.v()}) {
                Line& hook = lines_.Load(lines_.UBound() + 1);
                hook.X1 = x;
                hook.X2 = x;
                hook.Y1 = kBracketY;
                hook.Y2 = kHookY;
                ShowInFront(hook);
            }
        }
    }

    // The staff's lines end on the closing bar line's pixel column, however
    // far the room given to the brackets carried it.
    static void EndLinesAtTheClosingBarLine(Staff& staff, const BarLine& closing) {
        QRectF ink;
        for (const QRectF& r : closing.InkRects()) ink |= r;
        if (ink.isNull()) return;
        staff.Width = PixelEdgeAtOrBefore(ink.center().x()) + kTwipsPerPixel - staff.Left;
        staff.LineWidth = std::max(staff.LineWidth.v(), static_cast<int>(std::ceil(staff.Width.v() / kTwipsPerPixel)));
    }

    frmTonquill& frm_;
    ControlArray<tq::Note>& notes_;
    ControlArray<BarLine>& bars_;
    ControlArray<Staff>& staves_;
    ControlArray<Line>& lines_;
    const Metre& metre_;
    int kind_ = 0, unit_ = 0;
    int barLength_ = 0, beatLength_ = 0, lowestCode_ = 0;
    int e_ = 0, bar_ = 0, bracket_ = 0;
    int barPos_ = 0, beatPos_ = 0;
    bool barStart_ = true;
    int room_ = 0;  // the room given to the first note, the bar lines and the brackets so far
    bool ended_ = false;  // a full bar left no room for its bar line
    // Where the rhythm stood when it drew each bar line: the last note,
    // bracket and bar line before that line, and the bars begun.
    struct BarLineMark {
        int notes = 0, brackets = 0, bars = 0;
        size_t barsBegun = 0;
    };
    std::vector<BarLineMark> barLines_;
    // The first note of each bar, and where it stands once laid out by time.
    std::vector<int> barFirst_;
    std::vector<double> barLeads_;  // its lead past the bar line or time signature
    std::vector<double> origins_;
    std::vector<QRectF> inks_;  // each shown note's ink from its Left
    double bracketStart_ = 0;   // where a bracket starts from its silence's start
    // Where each note starts in its bar, and whether it takes no time.
    struct NoteTime {
        int start = 0;
        bool timeless = false;
    };
    std::vector<NoteTime> times_;
    // The notes each bracket covers.
    std::vector<Run> runs_;
};

}  // namespace

void WidenBracketsForTheirRests(ControlArray<tq::Note>& objNote, ControlArray<Line>& objLine,
                                ControlArray<BarLine>& objBar, Staff& staff) {
    const double rightmost = frmTonquill::kWorkAreaWidth - kRhythmRightMargin;
    const int n = objLine.UBound() / 3;
    for (int k = 1; k <= n; ++k) {
        if (!objLine.IsLoaded(k) || !BracketSilenceOf(objLine(k))) continue;
        Line& bracket = objLine(k);
        const std::vector<tq::Note*> rests = RestsUnderBracket(objNote, bracket);
        double inks = 0;
        for (const tq::Note* r : rests) inks += RestInkWidth(*r);
        const double start = std::min(bracket.X1.v(), bracket.X2.v());
        const double end = std::max(bracket.X1.v(), bracket.X2.v());
        const double wanted = BracketRoom(inks, static_cast<int>(rests.size())) - (end - start);
        const double room = PixelEdgeAtOrBefore(rightmost - (staff.Left + staff.Width));
        const double shift = std::min(PixelEdgeAtOrAfter(wanted), room);
        if (rests.empty() || shift <= 0) continue;
        // A bracket drawn twice (over a bar's last note) widens as one.
        const auto sameBracket = [&](int j) {
            const Line& other = objLine(j);
            return j == k || (j <= n && std::min(other.X1.v(), other.X2.v()) == start &&
                              std::max(other.X1.v(), other.X2.v()) == end);
        };
        for (int i : InUseIndexes(objNote, kNoteColumn))
            if (i > 0 && objNote.IsLoaded(i) && objNote(i).Left >= end) objNote(i).Left = objNote(i).Left + shift;
        for (int b = 1; b <= objBar.UBound(); ++b)
            if (objBar.IsLoaded(b) && objBar(b).Left >= end) objBar(b).Left = objBar(b).Left + shift;
        for (int j = 1; j <= objLine.UBound(); ++j) {
            if (!objLine.IsLoaded(j)) continue;
            Line& line = objLine(j);
            // The bracket's own right end and hook, and all that stands after.
            if (sameBracket(j)) {
                line.X2 = line.X2 + shift;
            } else if (std::min(line.X1.v(), line.X2.v()) >= end) {
                line.X1 = line.X1 + shift;
                line.X2 = line.X2 + shift;
            }
        }
        staff.Width = staff.Width + shift;
        staff.LineWidth = std::max(staff.LineWidth.v(), static_cast<int>(std::ceil(staff.Width.v() / kTwipsPerPixel)));
    }
}

QString BracketSilenceTag(const BracketSilence& silence) {
    return QString::number(silence.start) + ' ' + QString::number(silence.ticks);
}

std::optional<BracketSilence> BracketSilenceOf(const Line& bracket) {
    const QStringList parts = bracket.Tag.v().split(' ');
    bool startRead = false, ticksRead = false;
    if (parts.size() != 2) return std::nullopt;
    const BracketSilence silence{parts[0].toInt(&startRead), parts[1].toInt(&ticksRead)};
    if (!startRead || !ticksRead) return std::nullopt;
    return silence;
}

void SetupAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                  ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                  ControlArray<Label>& objLabel, ControlArray<Line>& objLine) {
    SetRhythmTemplates(objNote, objBar, objTime, objStaff, objBeam, objLabel);
    objNote(0).Left = 50;
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &objNote}},
                  {&objBar, &objBeam, &objTime, &objStaff, &objLabel, &objLine});

    Staff& staff = objStaff.Load(kRhythmStaff);
    ShowInFront(staff);
    Metre& metre = LoadMetre(objTime, 1, staff, DrawMetre(g.nLesson, frm.nExerciseCounter));
    ShowInFront(metre);

    RestRhythmWriter(frm, objNote, objBar, objStaff, objLine, metre).Write();

    FinishExerciseLayout(frm);
    TimePalette(frm).ResetTime();
    PressButton(frm, PaletteId::Misc, kBarLineButton);
}

}  // namespace tq

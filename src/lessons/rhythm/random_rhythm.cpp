#include "lessons/rhythm/random_rhythm.h"

#include <QRectF>
#include <cmath>

#include "canvas/adding_symbols.h"
#include "canvas/bar_line_place.h"
#include "canvas/note_tools.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/clear_start.h"
#include "lessons/rhythm/note_grouping.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// How the rhythm's notes go onto staff 1: the press height, the most notes
// the staff takes, the room a quarter note takes and the offsets of a main
// note and of the notes that fill its beat.
constexpr double kPressHeight = 825;
constexpr int kQuarterSpacing = 800;
constexpr int kRhythmKeyOffset = -400;
// From this exercise counter on, rests may occur.
constexpr int kFirstCounterWithRests = 6;
// On this redraw (from 0) and later a value that does not fit loses its dot.
constexpr int kRedrawsKeepingDot = 19;

// The lessons that show the rhythm's bar lines; the regroup lesson beams by
// quarter notes and copies the rhythm onto a second staff.
bool ShowsBarLines(int lesson) { return lesson == 81 || lesson == 85 || lesson == 88; }
constexpr int kRegroupLesson = 88;
// The lesson where the student places the bar lines between the notes.
constexpr int kAddBarLinesLesson = 80;
// The regroup lesson's answer staff spaces the student's copy by the router's
// rule and the bar lines' room alone, so the given rhythm takes no other
// room: its notes stand over the copy's.
bool SpacingCopied(int lesson) { return lesson == kRegroupLesson; }
// Every note of the rhythm, the notes that fill a beat too, is written from
// one offset, so that each takes the room of its value alone (a note before
// one written further in took 50 twips more than its value gave it).
int GivenNoteLeft() { return SpacingCopied(g.nLesson) ? kRegroupNoteLeft : kMainNoteLeft; }

int Ticks(int code) { return 8192 >> code; }

// How far right `note` must move, in whole pixels, so that its ink keeps
// `clear` twips from `beforeRight`, where the ink before it ends; 0 when it
// stands clear.
double Shortfall(double beforeRight, const tq::Note& note, double clear) {
    const QRectF ink = note.InkRect();
    if (ink.isNull()) return 0;
    const double shortfall = beforeRight + clear - ink.left();
    return shortfall > 0 ? PixelsToTwips(std::ceil(shortfall / kTwipsPerPixel)) : 0;
}
double Shortfall(const QRectF& before, const tq::Note& note, double clear) {
    return before.isNull() ? 0 : Shortfall(before.right(), note, clear);
}

class RhythmWriter {
public:
    RhythmWriter(frmTonquill& frm, ControlArray<tq::Note>& notes, ControlArray<BarLine>& bars,
                 ControlArray<Metre>& metres, ControlArray<Staff>& staves, ControlArray<BeamMusic>& beams,
                 ControlArray<Label>& labels)
        : frm_(frm), notes_(notes), bars_(bars), staves_(staves), beams_(beams), labels_(labels), metre_(metres(1)), metreModel_(metres(0)) {
        const Metre& metre = metre_;
        kind_ = metre.Pulses;
        code_ = metre.noteValue;
        plan_ = BeatPlanOf(kind_, code_);
        barLength_ = plan_.bar;
        beatLength_ = plan_.beat;
        cycle_ = plan_.BeamSpan();
        beamUnit_ = g.nLesson == kRegroupLesson ? kQuarterTicks : cycle_;
        lowestCode_ = barLength_ > 6144 ? 0 : barLength_ > 3072 ? 1 : 2;
        // The regroup lesson's rhythm is copied into the other of 3/4 and
        // 6/8: its values keep to the beats of both, so that the copy needs
        // no tie.
        if (g.nLesson == kRegroupLesson) {
            const bool threeFour = kind_ == SimpleTriple;
            regroupedPlan_ = BeatPlanOf(threeFour ? CompoundDuple : SimpleTriple, threeFour ? kEighthCode : kQuarterCode);
            regrouped_ = true;
        }
    }

    RandomRhythm Write() {
        // A metre that gives no bar has no rhythm.
        if (barLength_ <= 0 || beatLength_ <= 0) return {};
        while (!ended_ && notes_(e_).Left < RightEnd())
            if (!MainNote()) break;
        CompleteLastBar();
        // The palette keeps the last value added pressed, not its dot.
        if (e_ > 0 && notes_(e_).DotsNumberOf > 0) {
            ReleaseButton(frm_, PaletteId::Notes, kNoteDotButton);
            PressButton(frm_, PaletteId::Notes, notes_(e_).Note + kFirstValueButton);
        }
        return {e_, bar_, e_ > 0 ? BarLineLeftAt(NextPlace()) : 0};
    }

private:
    bool Compound() const { return kind_ > 3; }
    bool HalfNoteBeat() const { return code_ == kHalfCode; }
    // The room given to the first note and the bar lines comes off the
    // staff's end, so that the rhythm reaches no further than it would
    // without it.
    double RightEnd() const { return staves_(kRhythmStaff).Left + staves_(kRhythmStaff).Width - kRhythmRoomAtEnd - room_; }
    int Dotted(int ticks, bool dotted) const { return ticks + (dotted ? ticks / 2 : 0); }
    // Whether a note of `ticks` may start where the bar stands: it keeps to
    // the beats (of both metres in the regroup lesson) and fits the bar.
    bool Allowed(int ticks) const {
        return plan_.Keeps(barPos_, ticks) && (!regrouped_ || regroupedPlan_.Keeps(barPos_, ticks));
    }
    // The template note carries the value about to be added; its plain
    // duration decides whether the value fits.
    int TemplateTicks() const { return notes_(0).noteValue(); }

    // The value of a main note: whole (or the longest the bar allows) to
    // sixteenth; compound metres take nothing longer than a quarter, and a
    // half-note beat nothing shorter than an eighth.
    int DrawMainValue() const {
        int v = Int(Rnd() * (5 - lowestCode_)) + lowestCode_;
        if (Compound() && v < kQuarterCode) v = kQuarterCode;
        if (HalfNoteBeat() && v == kSixteenthCode) v = kEighthCode;
        return v;
    }
    // A note filling a beat: quarter, eighth or sixteenth.
    int DrawFillValue() const {
        int v = Int(Rnd() * 3) + kQuarterCode;
        if (HalfNoteBeat() && v == kSixteenthCode) v = kEighthCode;
        return v;
    }
    bool DotDropped(int v, int redraw) const {
        return v > kEighthCode || (v == kEighthCode && HalfNoteBeat()) || redraw >= kRedrawsKeepingDot;
    }
    // The shortest value a draw can give, undotted.
    int ShortestTicks() const { return Ticks(HalfNoteBeat() ? kEighthCode : kSixteenthCode); }

    // Adds the note of value v through the staff-press router, the palette's
    // value pressed; false when no note came (the staff is full).
    bool AddNote(int v, int left) {
        notes_(0).Note = v;
        if (!AddGivenNote(frm_, e_ + 1, kRhythmStaff, kRhythmNoteLimit, left + room_, v + kFirstValueButton)) return false;
        ++e_;
        return true;
    }
    void AddDot(int v) { AddGivenDot(frm_, e_, v + kFirstValueButton, staves_, notes_); }
    // From the fifth exercise on, one note in five after a note becomes a
    // rest, where that rest of `ticks` (its dot included) is how a textbook
    // writes the silence. The draw is made whatever the counter.
    void MaybeRest(int ticks) {
        const bool draw = Int(Rnd() * 5) == 0;
        tq::Note& n = notes_(e_);
        if (frm_.nExerciseCounter >= kFirstCounterWithRests && !notes_(e_ - 1).rest && draw &&
            plan_.KeepsRest(barPos_, ticks)) {
            n.rest = true;
            n.Top = RestTopOn(staves_(kRhythmStaff), n);
        }
    }
    void Advance(int ticks) {
        barPos_ += ticks;
        beatPos_ += ticks;
    }

    // A bar's first note (or rest, as drawn) keeps clear of the time
    // signature or the bar line before it; the rest of the rhythm keeps its
    // spacing after it.
    void ClearWhatStandsBefore() {
        tq::Note& n = notes_(e_);
        double lead = 0;
        if (SpacingCopied(g.nLesson))
            lead = 0;
        else if (e_ == 1 && metre_.Visible)
            lead = LeadPast(metre_, n);
        else if (e_ == 1)
            lead = LeadPastPlacedMetre(metreModel_, staves_(kRhythmStaff), n);
        else if (barLineBefore_)
            lead = LeadPast(bars_(bar_), n);
        barLineBefore_ = false;
        Move(n, lead);
        KeepRoomForABarLineBefore();
    }

    // Where the student places the bar lines, every note keeps white enough
    // after the one before for a bar line clear of both (a flag reaches
    // right of its head). It is given wherever it is short, inside a bar as
    // at its end: more white at bar ends alone would give the answer away.
    // Call it once the note before has its beam or its flag.
    void KeepRoomForABarLineBefore() {
        if (g.nLesson != kAddBarLinesLesson || e_ < 2) return;
        Move(notes_(e_), Shortfall(notes_(e_ - 1).InkRect(), notes_(e_), kWhiteForABarLine));
    }
    // Moves the note just added right; everything after it keeps its spacing.
    void Move(tq::Note& n, double lead) {
        n.Left = n.Left + lead;
        room_ += static_cast<int>(lead);
    }

    bool MainNote() {
        bool dotted = Int(Rnd() * 5) == 1;
        while (cycle_ <= beatPos_) beatPos_ -= cycle_;
        int v = DrawMainValue();
        if (v == kEighthCode && HalfNoteBeat()) dotted = false;
        if (g.nLesson == kRegroupLesson && barPos_ == kQuarterTicks) {
            v = kEighthCode;
            dotted = false;
        }
        notes_(0).Note = v;
        if (v >= kSixteenthCode) dotted = false;
        // Nothing fits: the bar is as full as the values allow.
        if (barPos_ + ShortestTicks() > barLength_) return false;
        // A value that runs past the bar or hides a beat is drawn again.
        for (int redraw = 0; !Allowed(Dotted(TemplateTicks(), dotted)); ++redraw) {
            v = DrawMainValue();
            notes_(0).Note = v;
            if (DotDropped(v, redraw)) dotted = false;
        }
        if (!AddNote(v, GivenNoteLeft())) return false;
        if (dotted) AddDot(v);
        MaybeRest(notes_(e_).noteValue());
        ClearWhatStandsBefore();
        const tq::Note& added = notes_(e_);
        Advance(added.noteValue());
        if ((Compound() && v == kQuarterCode) || (!added.rest && v > kQuarterCode)) {
            if (!FillBeat()) return false;
        }
        if (barPos_ == barLength_) {
            // A bar line only where the rhythm goes on after it and its room;
            // without room for one the rhythm ends with the bar, so that no
            // bar goes without its line.
            if (ShowsBarLines(g.nLesson) && notes_(e_).Left < RightEnd() - 2 * kBarLineRoom) {
                AddBarLine();
            } else {
                ended_ = ShowsBarLines(g.nLesson);
                CentreWholeBarRest(NextPlace());
            }
            barPos_ = 0;
        }
        return true;
    }

    // Whether a value of `ticks` may fill the beat: it fits the beam unit,
    // or (a quarter-note beam in a longer beat) an eighth or shorter note
    // that completes the beat once the unit is full.
    bool FitsBeat(int v, int ticks) const {
        if (beatPos_ + ticks <= beamUnit_) return true;
        return v > kQuarterCode && beatPos_ + ticks >= cycle_ && beamUnit_ == beatPos_;
    }

    // The notes after a short main note up to the end of its beat, beamed;
    // two eighths in a quarter-note beat may become a triplet.
    bool FillBeat() {
        bool beamOpen = false;
        bool triplet = false;
        int v = 0;
        while (cycle_ > beatPos_ && barPos_ < barLength_) {
            // Neither the shortest value nor a completing eighth fits: the
            // beam unit is full.
            if (!FitsBeat(kSixteenthCode, ShortestTicks()) && !FitsBeat(kEighthCode, kEighthTicks)) break;
            bool dotted = Int(Rnd() * 5) == 1;
            const tq::Note& prev = notes_(e_);
            v = DrawFillValue();
            if (Compound()) {
                if (code_ == kEighthCode && prev.Note < kEighthCode)
                    v = kEighthCode;
                else if (code_ == kSixteenthCode && prev.Note < kSixteenthCode)
                    v = kSixteenthCode;
            }
            if (HalfNoteBeat() && v == kSixteenthCode) v = kEighthCode;
            // A dotted value is followed by the next shorter one.
            if (prev.DotsNumberOf == 1) v = prev.Note + 1;
            notes_(0).Note = v;
            dotted = dotted && v <= kEighthCode && !(v == kEighthCode && HalfNoteBeat());
            const auto fits = [&] {
                const int d = Dotted(TemplateTicks(), dotted);
                return beatPos_ + d <= beamUnit_ && Allowed(d);
            };
            for (int redraw = 0; !fits(); ++redraw) {
                v = DrawFillValue();
                notes_(0).Note = v;
                if (DotDropped(v, redraw)) dotted = false;
                // After a quarter's worth of a longer beat, one eighth
                // completes it.
                if (v > kQuarterCode && beatPos_ + Dotted(TemplateTicks(), dotted) >= cycle_ &&
                    beamUnit_ == beatPos_ && Allowed(TemplateTicks())) {
                    dotted = false;
                    break;
                }
            }
            if (!AddNote(v, GivenNoteLeft())) return false;
            MaybeRest(Dotted(notes_(e_).noteValue(), dotted));
            Beam(v, beamOpen);
            KeepRoomForABarLineBefore();
            if (dotted) AddDot(v);
            Advance(notes_(e_).noteValue());
            triplet = false;
            const bool chance = Int(Rnd() * 4) == 0;
            const tq::Note& p = notes_(e_ - 1);
            const tq::Note& n = notes_(e_);
            // Only two eighths that are notes under the open beam become a
            // triplet: its third eighth and its "3" belong to that beam. And
            // only in a beat of one quarter note, which the two eighths end:
            // in a longer beat (6/4) the beat would go on past the triplet
            // without its "3", its third eighth counted nowhere.
            if (beatLength_ == kQuarterTicks && cycle_ == beatLength_ && g.nLesson != kRegroupLesson && chance && p.noteValue() == kEighthTicks &&
                n.noteValue() == kEighthTicks && !p.rest && !n.rest && beamOpen) {
                if (!AddNote(v, GivenNoteLeft())) return false;
                AddItem(notes_(e_ - 2).Note - 2, notes_(e_ - 1).Note - 2, notes_(e_ - 1));
                KeepRoomForABarLineBefore();
                triplet = true;
            }
        }
        if (v > kQuarterCode && beamOpen) {
            tq::Note& last = notes_(e_);
            AddItem(last.Note - 2, 0, last);
            ShowBeam();
        }
        if (triplet) AddTripletNumber();
        return true;
    }

    BeamMusic& OpenBeam() { return beams_(beam_); }
    // An item for note n on the open beam; n's own flag gives way to it.
    void AddItem(int leftBeams, int rightBeams, tq::Note& n) {
        OpenBeam().Add({leftBeams, rightBeams, true, n.StemPosition()});
        n.HideFlags = true;
    }
    void ShowBeam() {
        OpenBeam().Visible = true;
        OpenBeam().ZOrder(0);
    }

    // Starts, continues or closes the beam over the previous note p and the
    // note e just added, of value v.
    void Beam(int v, bool& beamOpen) {
        tq::Note& p = notes_(e_ - 1);
        const tq::Note& e = notes_(e_);
        if (!e.rest && !p.rest && !beamOpen && p.Note > kQuarterCode && v > kQuarterCode) {
            ++beam_;
            BeamMusic& beam = beams_.Load(beam_);
            beam.NoteTop = p.NoteTop.v();
            AddItem(0, p.Note - 2, p);
            beam.Left = p.StemPosition();
            beam.Tag = QString::number(kRhythmStaff);
            g.SymbolInUse(beam_, kBeamColumn) = true;
            beamOpen = true;
        } else if (beamOpen && (v < kEighthCode || e.rest)) {
            AddItem(p.Note - 2, 0, p);
            ShowBeam();
            beamOpen = false;
        } else if (v > kQuarterCode && beamOpen) {
            const tq::Note& q = notes_(e_ - 2);
            const int dq = q.noteValue(), dp = p.noteValue(), de = e.noteValue();
            if (dq <= dp && dp <= de)
                AddItem(p.Note - 2, e.Note - 2, p);
            else if (dp > de && dq < dp)
                AddItem(p.Note - 2, p.Note - 2, p);
            else
                AddItem(q.Note - 2, p.Note - 2, p);
        }
    }

    void AddTripletNumber() {
        const BeamMusic& beam = OpenBeam();
        Label& label = labels_.Load(++label_);
        label.Caption = "3";
        PlaceTupletNumber(label, beam, notes_);
        label.Visible = true;
        label.ZOrder(0);
    }

    // The Left the next note would take by its time: where the room of the
    // last note added ends.
    double NextPlace() const {
        std::vector<tq::Note*> written;
        for (int i = 1; i <= e_; ++i) written.push_back(&notes_(i));
        NoteOptions options;
        options.nSpacing = kQuarterSpacing;
        options.fValueAdjust = true;
        return RhythmicLeft(staves_(kRhythmStaff), written, GivenNoteLeft() + room_, options, bars_);
    }
    // Where a head stands, across, from its note's Left.
    double HeadCentre() const { return notes_(0).HeadRect().center().x() - notes_(0).Left; }
    // The Left of a bar line that ends a bar whose last note's room ends at
    // `place`: its line where the next note's head would stand by time, so
    // that the last note keeps the room of its value up to the line, as the
    // notes before it keep theirs up to the next head. The notes after it
    // stand 2 x kBarLineRoom further on.
    double BarLineLeftAt(double place) const {
        BarLine probe;
        probe.CopyFrom(bars_(0));
        probe.Left = 0;
        QRectF ink;
        for (const QRectF& r : probe.InkRects()) ink |= r;
        return place + HeadCentre() - ink.center().x();
    }

    // A bar that is one rest of the whole bar (a whole rest) stands in the
    // middle of its bar: between the bar line before it (at the first bar,
    // where one would stand) and the one that ends it at `end`, the place
    // the next note would take.
    void CentreWholeBarRest(double end) {
        tq::Note& rest = notes_(e_);
        if (!rest.rest || rest.noteValue() != barLength_) return;
        const double head = HeadCentre();
        double before = rest.Left + head - 2 * kBarLineRoom;
        if (restAfterBarLine_ > 0) {
            QRectF ink;
            for (const QRectF& r : bars_(restAfterBarLine_).InkRects()) ink |= r;
            before = ink.center().x();
        }
        const double middle = (before + end + head) / 2;
        rest.Left = rest.Left + PixelsToTwips(std::round((middle - head - rest.Left) / kTwipsPerPixel));
    }

    // A bar line in room of its own after the bar's last note, on staff 1
    // (and the answer staff 2 of the regroup lesson).
    void AddBarLine() {
        const double end = NextPlace();
        BarLine& bar = bars_.Load(++bar_);
        bar.Top = bars_(0).Top;
        bar.Left = BarLineLeftAt(end);
        room_ += 2 * kBarLineRoom;
        for (int s = kRhythmStaff; s <= (g.nLesson == kRegroupLesson ? 2 : 1); ++s)
            if (staves_.IsLoaded(s)) AddSegmentAt(bar, staves_(s));
        bar.Visible = true;
        bar.Enabled = true;
        bar.ZOrder(0);
        barLineBefore_ = true;
        CentreWholeBarRest(end);
        restAfterBarLine_ = bar_;
    }

    // The rest of an unfinished last bar, each note the longest value that
    // keeps to the beats where it starts; short notes side by side inside a
    // beam's span are beamed.
    void CompleteLastBar() {
        if (barPos_ == 0 || barPos_ == barLength_) return;
        struct Value {
            int code;
            bool dotted;
        };
        static constexpr Value kLongestFirst[] = {{NoteValueCode::Whole, false},   {kHalfCode, true},    {kHalfCode, false},
                                                  {kQuarterCode, true},  {kQuarterCode, false}, {kEighthCode, true},
                                                  {kEighthCode, false},  {kSixteenthCode, false}};
        bool beamOpen = false;
        const int first = e_ + 1;
        while (barPos_ < barLength_) {
            const Value* value = nullptr;
            for (const Value& c : kLongestFirst) {
                const bool halfBeatOut = HalfNoteBeat() && (c.code == kSixteenthCode || (c.code == kEighthCode && c.dotted));
                if (!halfBeatOut && Allowed(Dotted(Ticks(c.code), c.dotted))) {
                    value = &c;
                    break;
                }
            }
            if (!value) return;
            // A beam stops at the end of its span.
            const bool spanStarts = barPos_ % cycle_ == 0;
            if (beamOpen && spanStarts) {
                tq::Note& last = notes_(e_);
                AddItem(last.Note - 2, 0, last);
                ShowBeam();
                beamOpen = false;
            }
            if (!AddNote(value->code, GivenNoteLeft())) return;
            if (e_ > first && !spanStarts) Beam(value->code, beamOpen);
            KeepRoomForABarLineBefore();
            if (value->dotted) AddDot(value->code);
            barPos_ += notes_(e_).noteValue();
        }
        if (beamOpen) {
            tq::Note& last = notes_(e_);
            AddItem(last.Note - 2, 0, last);
            ShowBeam();
        }
    }

    frmTonquill& frm_;
    ControlArray<tq::Note>& notes_;
    ControlArray<BarLine>& bars_;
    ControlArray<Staff>& staves_;
    ControlArray<BeamMusic>& beams_;
    ControlArray<Label>& labels_;
    const Metre& metre_;
    const Metre& metreModel_;  // the template of the time signature the student places
    int kind_ = 0, code_ = 0;
    BeatPlan plan_;
    BeatPlan regroupedPlan_;  // the regroup lesson's other metre
    bool regrouped_ = false;
    // The bar and its beat; the span a short main note's beat filling and
    // beam run to (the beat, or the quarter of 4/8 and the bar of 3/8, which
    // beam their eighths together); the span of notes under one beam before
    // a completing eighth (the regroup lesson's quarter).
    int barLength_ = 0, beatLength_ = 0, cycle_ = 0, beamUnit_ = 0, lowestCode_ = 0;
    int e_ = 0, beam_ = 0, label_ = 0, bar_ = 0;
    int barPos_ = 0, beatPos_ = 0;
    int room_ = 0;  // the room given to the first note and the bar lines so far
    bool barLineBefore_ = false;  // the next note starts the bar after a bar line
    int restAfterBarLine_ = 0;    // the bar line that opens the bar being written (0: none)
    bool ended_ = false;          // a full bar left no room for its bar line
};

}  // namespace

namespace {
// The shortest pulse a given note keeps to: the sixteenth.
constexpr int kSixteenthPulse = kEighthTicks / 2;
}  // namespace

BeatPlan BeatPlanOf(int kind, int code) {
    BeatPlan plan;
    plan.bar = RoundHalfEven(BarLengthInQuarters(kind, code) * kTicksPerQuarter);
    plan.beat = RoundHalfEven(BeatLengthInTicks(kind, code));
    plan.compound = kind > SimpleQuadruple;
    plan.fourBeats = kind == SimpleQuadruple;
    return plan;
}

bool BeatPlan::Keeps(int at, int ticks) const {
    if (beat <= 0 || at < 0 || at + ticks > bar) return false;
    const int end = at + ticks;
    // Off the beat a note ends by the next beat, but for the syncopation a
    // textbook writes as one note.
    if (at % beat != 0 && end > (at / beat + 1) * beat && !SyncopationAsOneNote(beat, compound, at, ticks))
        return false;
    if (compound && ticks > beat && end % beat != 0) return false;
    // Below the beat the pulses nest down to the sixteenth (a compound
    // beat's thirds, then halves): a note that starts between two pulses
    // ends by the next one, as at the beat, but for the same syncopation one
    // pulse long from the middle of the first of a pair of pulses (sixteenth,
    // eighth, sixteenth in a quarter beat); a compound beat's thirds come in
    // threes, not pairs.
    bool paired = !compound;
    for (int pulse = compound ? beat / 3 : beat / 2; pulse >= kSixteenthPulse; pulse /= 2, paired = true) {
        const bool syncopation = paired && ticks == pulse && at % (2 * pulse) == pulse / 2;
        if (at % pulse != 0 && end > (at / pulse + 1) * pulse && !syncopation) return false;
    }
    const int middle = bar / 2;
    return !(fourBeats && at < middle && end > middle && (at % beat != 0 || end % beat != 0));
}

bool BeatPlan::KeepsRest(int at, int ticks) const {
    if (!Keeps(at, ticks) || ticks <= 0) return false;
    if (at == 0 && ticks == bar && ticks == TicksOfValue(Whole)) return true;
    if (at % beat == 0 && ticks >= beat)
        return ticks == beat || (fourBeats && at % (2 * beat) == 0 && ticks == 2 * beat);
    // Inside a beat (a third of a compound beat): a plain value on a
    // multiple of itself.
    const int part = compound ? beat / 3 : beat;
    const int partStart = at - at % part;
    const bool plain = (ticks & (ticks - 1)) == 0;
    return plain && (at - partStart) % ticks == 0 && at + ticks <= partStart + part;
}

int BeatPlan::BeamSpan() const {
    if (compound || beat >= kTicksPerQuarter) return beat;
    return bar % kTicksPerQuarter == 0 ? kTicksPerQuarter : bar;
}

bool AddGivenNote(frmTonquill& frm, int index, int staff, int noteLimit, int left, int button) {
    for (int b = kFirstValueButton; b <= kNoteDotButton; ++b) ReleaseButton(frm, PaletteId::Notes, b);
    PressButton(frm, PaletteId::Notes, button);
    NoteOptions options;
    options.nSpacing = kQuarterSpacing;
    options.fValueAdjust = true;
    options.fAnyPalette = true;
    AddSelectedSymbol(frm, staff, kPressHeight, noteLimit, 0, left, kMaskNotes, kRhythmKeyOffset, options);
    return frm.NoteSymbol.IsLoaded(index) && g.SymbolInUse(index, kNoteColumn);
}

double LeadPast(const Metre& metre, const tq::Note& first) {
    return metre.Visible && !metre.InkRect().isNull() ? Shortfall(FiguresPixelRight(metre), first, kClearBeforeNotes)
                                                      : 0;
}

double LeadPastPlacedMetre(const Metre& model, const Staff& staff, const tq::Note& first) {
    // The widest figures the time palette builds, where a time signature
    // written on the staff stands.
    Metre widest;
    widest.CopyFrom(model);
    widest.Pulses = 6;
    widest.noteValue = kSixteenthCode;
    widest.Left = staff.Left;
    PlaceFiguresAfter(widest, staff.Left + PixelsToTwips(staff.LineLeft));
    widest.Visible = true;
    return LeadPast(widest, first);
}

double LeadPast(const BarLine& bar, const tq::Note& first) {
    QRectF lines;
    for (const QRectF& r : bar.InkRects()) lines |= r;
    return Shortfall(lines, first, kClearAfterBarLine);
}

void AddGivenDot(frmTonquill& frm, int index, int valueButton, ControlArray<Staff>& objStaff,
                 ControlArray<tq::Note>& objNote) {
    ReleaseButton(frm, PaletteId::Notes, valueButton);
    PressButton(frm, PaletteId::Notes, kNoteDotButton);
    NoteToolOptions options;
    options.fAnyPalette = true;
    ApplyPaletteToNote(frm, index, 0, 0, objStaff, objNote, options);
}

RandomRhythm AddRandomRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                             ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff,
                             ControlArray<BeamMusic>& objBeam, ControlArray<Label>& objLabel) {
    return RhythmWriter(frm, objNote, objBar, objTime, objStaff, objBeam, objLabel).Write();
}

}  // namespace tq

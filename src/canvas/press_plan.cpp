#include "canvas/press_plan.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "canvas/canvas_rules.h"
#include "canvas/hit_tests.h"
#include "canvas/press_words.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "platform/basic_controls.h"
#include "platform/dry_run.h"
#include "platform/preview_mark.h"
#include "platform/twips.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {
namespace {

// The copies that draw a plan, by kind, kept for the next plan: shown ones
// stand in the frame, in front of what they preview.
struct PreviewCopies {
    std::vector<QPointer<Control>> copies;
    std::vector<QPointer<Control>> veiled;
    size_t used = 0;
};

PreviewCopies& CopiesOf(LessonFrame& frm) {
    // One frame is shown at a time; a new one (a test's window) starts afresh.
    static LessonFrame* owner = nullptr;
    static PreviewCopies copies;
    if (owner != &frm) {
        owner = &frm;
        copies = {};
    }
    return copies;
}

// Whether `c` is of a kind the preview draws: a symbol or words of the
// lesson, not a scroll bar or other part of the frame itself.
bool DrawnKind(const Control& c) {
    const std::type_info& kind = typeid(c);
    for (const std::type_info* drawn :
         {&typeid(tq::Note), &typeid(tq::Clef), &typeid(Accidental), &typeid(Metre), &typeid(BarLine),
          &typeid(BeamMusic), &typeid(Phrase), &typeid(MusicKey), &typeid(Staff), &typeid(Label), &typeid(Line)})
        if (kind == *drawn) return true;
    return false;
}

// A new control of the same kind as `c`, a child of `parent`; null for a
// kind the preview does not draw.
Control* NewOfKind(const Control& c, QWidget* parent) {
    const std::type_info& kind = typeid(c);
    if (kind == typeid(tq::Note)) return new tq::Note(parent);
    if (kind == typeid(tq::Clef)) return new tq::Clef(parent);
    if (kind == typeid(Accidental)) return new Accidental(parent);
    if (kind == typeid(Metre)) return new Metre(parent);
    if (kind == typeid(BarLine)) return new BarLine(parent);
    if (kind == typeid(BeamMusic)) return new BeamMusic(parent);
    if (kind == typeid(Phrase)) return new Phrase(parent);
    if (kind == typeid(MusicKey)) return new MusicKey(parent);
    if (kind == typeid(Staff)) return new Staff(parent);
    if (kind == typeid(Label)) return new Label(parent);
    if (kind == typeid(Line)) return new Line(parent);
    return nullptr;
}

// A copy of `c` as it stands now, drawn grey, letting every press through
// and telling nothing (a tool tip reads the symbol it stands for); hidden
// until the plan is shown. The frame's own note and clef previews serve the
// first note and clef a press writes.
Control* PreviewCopy(LessonFrame& frm, const Control& c, bool written, bool& noteTaken, bool& clefTaken) {
    Control* copy = nullptr;
    if (written && !noteTaken && frm.NotePreview && typeid(c) == typeid(tq::Note)) {
        copy = frm.NotePreview;
        noteTaken = true;
    } else if (written && !clefTaken && frm.ClefPreview && typeid(c) == typeid(tq::Clef)) {
        copy = frm.ClefPreview;
        clefTaken = true;
    } else {
        PreviewCopies& pool = CopiesOf(frm);
        for (size_t i = pool.used; i < pool.copies.size() && !copy; ++i) {
            Control* kept = pool.copies[i].data();
            if (kept && typeid(*kept) == typeid(c) && kept->parentWidget() == c.parentWidget()) {
                std::swap(pool.copies[i], pool.copies[pool.used]);
                copy = kept;
                ++pool.used;
            }
        }
        if (!copy) {
            copy = NewOfKind(c, c.parentWidget());
            if (!copy) return nullptr;
            copy->setObjectName(QStringLiteral("PressPreview"));
            pool.copies.emplace_back(copy);
            std::swap(pool.copies.back(), pool.copies[pool.used]);
            ++pool.used;
        }
    }
    const bool shown = c.Visible;
    copy->CopyFrom(c);
    copy->Visible = shown;
    copy->ForeColor = PreviewColor;
    copy->ToolTipText = QString();
    MarkAsPreview(*copy);
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    copy->setVisible(false);
    return copy;
}

// Controls whose changes are no part of what a press does: the previews
// themselves, the leger lines that follow the pointer, and the frame's own
// parts (its scroll bars follow the work area a press may widen).
bool IsPreviewAid(LessonFrame& frm, const Control* c) {
    if (!c || !DrawnKind(*c) || c == frm.NotePreview || c == frm.ClefPreview ||
        c->objectName() == QLatin1String("PressPreview"))
        return true;
    for (int i : frm.lnLeger.Indexes())
        if (c == &frm.lnLeger(i)) return true;
    return false;
}

// The control the window system gives a press at `at` (pixels of the frame):
// the topmost shown control under the pixel there that takes mouse events,
// else the frame; `local` becomes the point in its pixels.
Control* ControlTakingPressAt(LessonFrame& frm, const QPointF& at, QPointF& local) {
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    QWidget* w = frm.fraLesson0->childAt(pixel);
    while (w && w != frm.fraLesson0 && !qobject_cast<Control*>(w)) w = w->parentWidget();
    Control* c = w ? qobject_cast<Control*>(w) : nullptr;
    if (!c) c = frm.fraLesson0;
    local = at - QPointF(c->mapTo(frm.fraLesson0, QPoint(0, 0)));
    return c;
}

// Everything a press may change besides the controls: the in-use table, the
// drag and grab state, the lesson frame's press state.
void KeepPressState(LessonFrame& frm) {
    DryRun::Keep(g.SymbolInUse);
    DryRun::Keep(g.fMouseIsDown);
    DryRun::Keep(g.nCurrentCtl);
    DryRun::Keep(frm.nGrabX);
    DryRun::Keep(frm.nGrabY);
    DryRun::Keep(frm.nGivenStaves);
    DryRun::Keep(frm.fTenorClef);
    DryRun::Keep(frm.nMarkTakenByItsEnd);
}

// What a press at `at` reaches: whether a control takes it there, and
// whether the point lies within reach of a staff; `target`, `twips` become
// the control and the point in its twips.
void ReachOfPress(LessonFrame& frm, const QPointF& at, PressPlan& plan, Control*& target, QPointF& twips) {
    QPointF local;
    target = ControlTakingPressAt(frm, at, local);
    plan.pressed = static_cast<bool>(target->onMouseDown) || static_cast<bool>(target->onMouseUp);
    twips = target->TwipsFromPixels(local);
    const bool frame = target == frm.fraLesson0;
    plan.overStaff =
        StaffReaching(frm.StaffLines, (frame ? 0 : target->Left.v()) + twips.x(), (frame ? 0 : target->Top.v()) + twips.y()) != 0;
}

// Each symbol of the frame that the run wrote, changed (a tool tip alone is
// no change) or erased, with what it does to it; the previews themselves and
// the leger lines that follow the pointer left out.
template <class Each>
void ForEachEffect(LessonFrame& frm, const DryRun& run, Each each) {
    for (Control* c : run.Loaded())
        if (!IsPreviewAid(frm, c) && c->Visible) each(PressPlan::Change::Written, c);
    const auto counts = [](const Control& c, const void* member) { return member != &c.ToolTipText; };
    for (Control* c : run.Changed(counts))
        if (!IsPreviewAid(frm, c) && (c->Visible || run.Differs(&c->Visible))) each(PressPlan::Change::Changed, c);
    for (Control* c : run.Unloaded())
        if (!IsPreviewAid(frm, c) && c->Visible) each(PressPlan::Change::Erased, c);
}

}  // namespace

PressPlan PlanPressAt(LessonFrame& frm, const QPointF& at) {
    PressPlan plan;
    if (!frm.fraLesson0 || !QRectF(frm.fraLesson0->rect()).contains(at)) return plan;
    Control* target = nullptr;
    QPointF twips;
    ReachOfPress(frm, at, plan, target, twips);
    if (!plan.pressed) return plan;

    // The press is tried on the frame as a press finds it: no preview shown.
    HidePressPlan(frm);
    DryRun run;
    KeepPressState(frm);
    const QPointer<Control> pressed(target);
    if (pressed && pressed->onMouseDown) pressed->onMouseDown(vbLeftButton, 0, twips.x(), twips.y());
    if (pressed && pressed->onMouseUp) pressed->onMouseUp(vbLeftButton, 0, twips.x(), twips.y());

    // The outcome, copied before it is taken back.
    const DryRun::Paused keep;
    plan.words = run.Words();
    bool noteTaken = false, clefTaken = false;
    CopiesOf(frm).used = 0;
    ForEachEffect(frm, run, [&](PressPlan::Change change, Control* c) {
        const bool written = change == PressPlan::Change::Written;
        Control* copy = PreviewCopy(frm, *c, written, noteTaken, clefTaken);
        plan.symbols.push_back({change, written ? nullptr : c, copy});
    });
    return plan;
}

void HidePressPlan(LessonFrame& frm) { ShowPressPlan(frm, PressPlan{}); }

namespace {

// Where the plan writes or changes a note, the leger-line previews that
// follow the pointer stand on that note's leger lines, as its preview and
// then the written note draw them: at the pointer they drew them a second
// time beside the note wherever it stands aside of the pointer (a bar whose
// notes are spaced by time).
void LegerLinePreviewsOnTheNote(LessonFrame& frm, const PressPlan& plan) {
    if (CurrentCanvasRules().pointer.staves == StaffHover::None) return;
    const tq::Note* note = nullptr;
    for (const PressPlan::Symbol& s : plan.symbols)
        if (s.change != PressPlan::Change::Erased && s.preview && typeid(*s.preview) == typeid(tq::Note) &&
            s.preview->Visible && !note)
            note = static_cast<const tq::Note*>(s.preview.data());
    if (!note) return;
    const std::vector<QRectF> legers = note->LegerRects();
    size_t next = 0;
    for (int e = 1; e <= frm.lnLeger.UBound(); ++e) {
        if (!frm.lnLeger.IsLoaded(e)) continue;
        Line& line = frm.lnLeger(e);
        if (next >= legers.size()) {
            line.Visible = false;
            continue;
        }
        // On the pixels the note's own line covers: its row, from its first
        // whole column to its last.
        const QRectF& leger = legers[next++];
        const double y = PixelEdgeAtOrBefore(leger.center().y());
        line.SetEnds(PixelEdgeAtOrAfter(leger.left()), y, PixelEdgeAtOrBefore(leger.right()) - kTwipsPerPixel, y);
        line.Visible = true;
    }
}

}  // namespace

void ShowPressPlan(LessonFrame& frm, const PressPlan& plan) {
    PreviewCopies& pool = CopiesOf(frm);
    for (const QPointer<Control>& c : pool.veiled)
        if (c) c->SetVeiled(false);
    pool.veiled.clear();
    std::vector<const Control*> drawn;
    for (const PressPlan::Symbol& s : plan.symbols) drawn.push_back(s.preview.data());
    const auto inPlan = [&drawn](const Control* c) { return std::find(drawn.begin(), drawn.end(), c) != drawn.end(); };
    for (const QPointer<Control>& c : pool.copies)
        if (c && !inPlan(c)) c->setVisible(false);
    if (frm.NotePreview && !inPlan(frm.NotePreview)) frm.NotePreview->Visible = false;
    if (frm.ClefPreview && !inPlan(frm.ClefPreview)) frm.ClefPreview->Visible = false;
    for (const PressPlan::Symbol& s : plan.symbols) {
        if (s.original) {
            s.original->SetVeiled(true);
            pool.veiled.push_back(s.original);
        }
        if (!s.preview) continue;
        s.preview->setVisible(s.preview->Visible.v());
        if (s.preview->Visible) s.preview->raise();
    }
}

void WirePressPlans(LessonFrame& frm) {
    PointerHooks hooks;
    hooks.afterMove = [&frm](const QPointF& at) {
        const PressPlan plan = PlanPressAt(frm, at);
        ShowPressPlan(frm, plan);
        LegerLinePreviewsOnTheNote(frm, plan);
    };
    // The preview has been made real, or was of the state before: it goes
    // until the pointer moves again. A press over a staff that changes
    // nothing and says nothing is told why.
    hooks.aroundPress = [&frm](const QPointF& at, const std::function<void()>& press) {
        HidePressPlan(frm);
        PressPlan reach;
        Control* target = nullptr;
        QPointF twips;
        ReachOfPress(frm, at, reach, target, twips);
        // Words a refused press left stand for that press alone.
        frm.ClearStatusMessage();
        const DryRun watch(DryRun::Mode::Watch);
        press();
        bool changed = false;
        ForEachEffect(frm, watch, [&changed](PressPlan::Change, Control*) { changed = true; });
        if (changed || !watch.Words().isEmpty()) return;
        const QPointF twipsAt(PixelsToTwips(at.x()), PixelsToTwips(at.y()));
        if (reach.overStaff && reach.pressed) {
            RefusePress(frm, ReasonNothingIsWritten(frm, twipsAt));
        } else if (const QString why = ReasonNothingIsWrittenOffTheStaves(frm, twipsAt); !why.isEmpty()) {
            RefusePress(frm, why);
        }
    };
    hooks.afterLeave = [&frm] { HidePressPlan(frm); };
    SetPointerHooks(frm.fraLesson0, std::move(hooks));
}

}  // namespace tq

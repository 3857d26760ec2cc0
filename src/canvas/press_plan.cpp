#include "canvas/press_plan.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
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
    std::vector<QPointer<QWidget>> inkPictures;
    size_t used = 0;
    size_t picturesUsed = 0;
};

// A changed symbol's ink as the press leaves it: a picture in front of the
// frame, letting every press through.
class PlannedInkPicture final : public QWidget {
public:
    using QWidget::QWidget;
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture); }
};

// A control's ink as it is drawn now, in its container's pixels; none for
// one not shown.
struct DrawnInk {
    QRect box;
    QImage picture;
};

DrawnInk DrawnInkOf(Control& c) {
    if (!c.Visible || c.isHidden()) return {};
    QImage picture(c.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    c.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return {c.geometry(), picture};
}

QRgb DrawnPixel(const DrawnInk& ink, const QPoint& at) {
    return ink.box.contains(at) ? ink.picture.pixel(at - ink.box.topLeft()) : 0;
}

// How a symbol the press changes is drawn after it, against before.
enum class InkChange { None, OnlyTaken, Other };

InkChange CompareInk(const DrawnInk& before, const DrawnInk& after) {
    const QRect all = before.box.united(after.box);
    InkChange change = InkChange::None;
    for (int y = all.top(); y <= all.bottom(); ++y)
        for (int x = all.left(); x <= all.right(); ++x) {
            const QRgb now = DrawnPixel(after, {x, y});
            if (now == DrawnPixel(before, {x, y})) continue;
            if (qAlpha(now) != 0) return InkChange::Other;
            change = InkChange::OnlyTaken;
        }
    return change;
}

// The grey of the preview over ink of alpha `alpha`.
QRgb PreviewGrey(int alpha) {
    const QColor grey = ToQColor(PreviewColor);
    return qPremultiply(qRgba(grey.red(), grey.green(), grey.blue(), alpha));
}

// The symbol as the press leaves it, grey: what the press makes of it.
QImage GreyInk(const DrawnInk& after) {
    QImage grey = after.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (const int alpha = qAlpha(grey.pixel(x, y))) grey.setPixel(x, y, PreviewGrey(alpha));
    return grey;
}

// The symbol as it stands, with the ink the press takes from it grey; the
// rest is drawn as the press leaves it.
QImage InkWithTheGoneGrey(const DrawnInk& before, const DrawnInk& after) {
    QImage drawn(before.box.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint at = before.box.topLeft() + QPoint(x, y);
            const QRgb was = DrawnPixel(before, at);
            if (qAlpha(was) == 0) continue;
            drawn.setPixel(x, y, DrawnPixel(after, at) == was ? was : PreviewGrey(qAlpha(was)));
        }
    return drawn;
}

// Over `box`: a note as the press leaves it, in its own colours, and the
// ink of its signs as they stood (`before`, the note as it stands now),
// grey, where nothing of it stands then.
QImage SignGoneGreyBeside(const DrawnInk& before, const tq::Note& note, const DrawnInk& after, const QRect& box) {
    QImage drawn(box.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    std::vector<QRect> signs;
    for (const QRectF& sign : note.AccidentalRects())
        signs.push_back(QRectF(sign.topLeft() / kTwipsPerPixel, sign.bottomRight() / kTwipsPerPixel).toAlignedRect());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint at = box.topLeft() + QPoint(x, y);
            if (const QRgb now = DrawnPixel(after, at); qAlpha(now) != 0) {
                drawn.setPixel(x, y, now);
                continue;
            }
            const QRgb was = DrawnPixel(before, at);
            const auto onASign = [&at](const QRect& r) { return r.contains(at); };
            if (qAlpha(was) != 0 && std::any_of(signs.begin(), signs.end(), onASign))
                drawn.setPixel(x, y, PreviewGrey(qAlpha(was)));
        }
    return drawn;
}

// Whether a member says what the symbol is (its pitch, value, sign, kind,
// colour, whether it is shown) rather than where its box and parts stand:
// a chord laid out again moves its notes' boxes, heads, stems and leger
// lines and hands its stem to another of its notes (the one that draws it
// shows its flags), and the notes of a row or bar that close up or make
// room stand at another place in its time; none of that changes what they
// are.
bool SaysWhatItIs(const Control& c, const void* member) {
    if (member == &c.Left || member == &c.Width || member == &c.Height || member == &c.ToolTipText) return false;
    if (const auto* n = ExactlyA<tq::Note>(&c))
        for (const void* layout : {static_cast<const void*>(&n->NoteLeft), static_cast<const void*>(&n->NoteTop),
                                   static_cast<const void*>(&n->MirroredNoteHead),
                                   static_cast<const void*>(&n->AccidentalOffset),
                                   static_cast<const void*>(&n->StemLength), static_cast<const void*>(&n->StemJoin),
                                   static_cast<const void*>(&n->StemDirection),
                                   static_cast<const void*>(&n->LegerLines), static_cast<const void*>(&n->LineNote),
                                   static_cast<const void*>(&n->ReverseLeger),
                                   static_cast<const void*>(&n->HideFlags),
                                   static_cast<const void*>(&n->RhythmicOffset)})
            if (member == layout) return false;
    return true;
}

// Whether a plan is being made: drawing a symbol to read its ink sends the
// events a widget gets before it is first drawn, which the pointer's hooks
// may take for the pointer leaving; the plan being made is not taken away
// for them.
bool gPlanning = false;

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

// A picture for a changed symbol's ink, in `parent`: one of the plan's pool
// not yet used there, else a new one; hidden until the plan is shown.
PlannedInkPicture* PlannedInkPictureIn(LessonFrame& frm, QWidget* parent) {
    PreviewCopies& pool = CopiesOf(frm);
    for (size_t i = pool.picturesUsed; i < pool.inkPictures.size(); ++i)
        if (pool.inkPictures[i] && pool.inkPictures[i]->parentWidget() == parent) {
            std::swap(pool.inkPictures[i], pool.inkPictures[pool.picturesUsed]);
            return static_cast<PlannedInkPicture*>(pool.inkPictures[pool.picturesUsed++].data());
        }
    auto* picture = new PlannedInkPicture(parent);
    picture->setObjectName(QStringLiteral("PressPreviewInk"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Like the grey copies, the picture tells nothing: a tool tip looks
    // through it to the item it stands over.
    MarkAsPreview(*picture);
    picture->hide();
    pool.inkPictures.emplace_back(picture);
    std::swap(pool.inkPictures.back(), pool.inkPictures[pool.picturesUsed]);
    ++pool.picturesUsed;
    return picture;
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

    // What the press changes, beside the copies: each changed symbol's ink
    // and colour as the press leaves it, and whether it changes what the
    // symbol is or only where it stands.
    struct Outcome {
        DrawnInk ink;
        OleColor color = vbBlack;
        bool itself = false;
        bool signTaken = false;  // a note whose sign alone the press takes
    };
    std::vector<Outcome> outcomes;
    if (gPlanning) return plan;
    HidePressPlan(frm);
    struct Planning {
        Planning() { gPlanning = true; }
        ~Planning() { gPlanning = false; }
        Planning(const Planning&) = delete;
        Planning& operator=(const Planning&) = delete;
    } const planning;
    {
        // The press is tried on the frame as a press finds it: no preview
        // shown (taken away above).
        DryRun run;
        KeepPressState(frm);
        const QPointer<Control> pressed(target);
        if (pressed && pressed->onMouseDown) pressed->onMouseDown(vbLeftButton, 0, twips.x(), twips.y());
        if (pressed && pressed->onMouseUp) pressed->onMouseUp(vbLeftButton, 0, twips.x(), twips.y());

        // The outcome, copied before it is taken back.
        const DryRun::Paused keep;
        plan.words = run.Words();
        const std::vector<Control*> itself = run.Changed(SaysWhatItIs);
        const std::set<const Control*> changedItself(itself.begin(), itself.end());
        const std::vector<Control*> otherwise = run.Changed([](const Control& c, const void* member) {
            const auto* n = ExactlyA<tq::Note>(&c);
            return SaysWhatItIs(c, member) && !(n && member == &n->AccidentalName);
        });
        const std::set<const Control*> changedOtherwise(otherwise.begin(), otherwise.end());
        bool noteTaken = false, clefTaken = false;
        std::set<const Control*> planned;
        std::vector<std::pair<QWidget*, double>> columns;
        CopiesOf(frm).used = 0;
        CopiesOf(frm).picturesUsed = 0;
        ForEachEffect(frm, run, [&](PressPlan::Change change, Control* c) {
            const bool written = change == PressPlan::Change::Written;
            Control* copy = PreviewCopy(frm, *c, written, noteTaken, clefTaken);
            plan.symbols.push_back({change, written ? nullptr : c, copy, nullptr});
            planned.insert(c);
            if (ExactlyA<tq::Note>(c) && c->parentWidget()) columns.emplace_back(c->parentWidget(), c->Left);
            Outcome o;
            if (change == PressPlan::Change::Changed) {
                const auto* note = ExactlyA<tq::Note>(c);
                o = {DrawnInkOf(*c), c->ForeColor, changedItself.count(c) != 0 || run.Differs(&c->Visible),
                     note && note->AccidentalName == 0 && run.Differs(&note->AccidentalName) &&
                         !changedOtherwise.count(c)};
            }
            outcomes.push_back(std::move(o));
        });
        // The other notes of a column the press writes into, changes or
        // erases from: their signs stagger anew, which no member of theirs
        // records.
        for (const auto& [parent, left] : columns)
            for (QObject* o : parent->children()) {
                auto* n = ExactlyA<tq::Note>(o);
                if (!n || planned.count(n) || IsPreviewAid(frm, n) || !n->Visible || n->isHidden() ||
                    std::abs(n->Left - left) >= 0.5)
                    continue;
                planned.insert(n);
                Control* copy = PreviewCopy(frm, *n, false, noteTaken, clefTaken);
                plan.symbols.push_back({PressPlan::Change::Changed, n, copy, nullptr});
                outcomes.push_back({DrawnInkOf(*n), n->ForeColor, false});
            }
    }

    // Each changed symbol against itself as it stands again: one drawn as
    // it was is no part of the plan; the others are drawn from the ink the
    // press left.
    std::vector<PressPlan::Symbol> kept;
    std::vector<std::pair<DrawnInk, InkChange>> inks;
    bool doesSomething = false;
    for (size_t k = 0; k < plan.symbols.size(); ++k) {
        PressPlan::Symbol& s = plan.symbols[k];
        std::pair<DrawnInk, InkChange> ink;
        if (s.change == PressPlan::Change::Changed && s.original) {
            ink.first = DrawnInkOf(*s.original);
            ink.second = CompareInk(ink.first, outcomes[k].ink);
            if (ink.second == InkChange::None) continue;
        }
        doesSomething = doesSomething || s.change != PressPlan::Change::Changed || outcomes[k].itself;
        kept.push_back(s);
        kept.back().underWhatStays = s.change == PressPlan::Change::Erased;
        inks.push_back(std::move(ink));
        if (kept.size() - 1 != k) outcomes[kept.size() - 1] = std::move(outcomes[k]);
    }
    for (size_t k = 0; k < kept.size(); ++k) {
        PressPlan::Symbol& s = kept[k];
        if (s.change != PressPlan::Change::Changed || !s.original) continue;
        const DrawnInk& before = inks[k].first;
        const Outcome& o = outcomes[k];
        PlannedInkPicture* picture = PlannedInkPictureIn(frm, s.original->parentWidget());
        // What the press does to the symbol itself is grey; where it only
        // takes ink away (a note's sign), that ink alone. What only moves
        // with what the press does stands as it will, in its own colours;
        // where the press does nothing else (a stem turned), the move is
        // what it does.
        if (o.itself && inks[k].second == InkChange::OnlyTaken) {
            picture->picture = InkWithTheGoneGrey(before, o.ink);
            picture->setGeometry(before.box);
        } else if (o.signTaken) {
            // The note moves as its sign goes (its place follows its signs):
            // it stands as it will, and its sign grey where it stood.
            const QRect box = before.box.united(o.ink.box);
            picture->picture = SignGoneGreyBeside(before, static_cast<const tq::Note&>(*s.original), o.ink, box);
            picture->setGeometry(box);
        } else {
            const bool grey = o.itself || !doesSomething;
            picture->picture = grey ? GreyInk(o.ink) : o.ink.picture;
            picture->setGeometry(o.ink.box);
            s.underWhatStays = grey;
        }
        s.drawn = picture;
    }
    plan.symbols = std::move(kept);
    return plan;
}

void HidePressPlan(LessonFrame& frm) { ShowPressPlan(frm, PressPlan{}); }

namespace {

// Where the plan writes or changes a note (shown grey), the leger-line
// previews that follow the pointer stand on that note's leger lines, as its
// preview and then the written note draw them: at the pointer they drew
// them a second time beside the note wherever it stands aside of the
// pointer (a bar whose notes are spaced by time). They are part of the
// preview, grey; where the plan writes no note they go, as leger lines with
// no note would show a note that no press writes.
void LegerLinePreviewsOnTheNote(LessonFrame& frm, const PressPlan& plan) {
    if (gPlanning || CurrentCanvasRules().pointer.staves == StaffHover::None) return;
    const tq::Note* note = nullptr;
    for (const PressPlan::Symbol& s : plan.symbols)
        if (s.change != PressPlan::Change::Erased && s.preview && typeid(*s.preview) == typeid(tq::Note) &&
            s.preview->Visible && s.preview->ForeColor == PreviewColor && !note)
            note = static_cast<const tq::Note*>(s.preview.data());
    const std::vector<QRectF> legers = note ? note->LegerRects() : std::vector<QRectF>{};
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
        line.BorderColor = PreviewColor;
        line.Visible = true;
    }
}

// Brings a preview to the front, or, `underWhatStays`, to just under the
// first note of its container: over the staves, under the notes.
void PutInFront(QWidget& preview, bool underWhatStays) {
    if (underWhatStays && preview.parentWidget())
        for (QObject* o : preview.parentWidget()->children())
            if (auto* note = ExactlyA<tq::Note>(o);
                note && note != &preview && !note->isHidden() && note->objectName() != QLatin1String("PressPreview")) {
                preview.stackUnder(note);
                return;
            }
    preview.raise();
}

}  // namespace

void ShowPressPlan(LessonFrame& frm, const PressPlan& plan) {
    if (gPlanning) return;
    PreviewCopies& pool = CopiesOf(frm);
    for (const QPointer<Control>& c : pool.veiled)
        if (c) c->SetVeiled(false);
    pool.veiled.clear();
    std::vector<const Control*> drawn;
    for (const PressPlan::Symbol& s : plan.symbols) drawn.push_back(s.preview.data());
    const auto inPlan = [&drawn](const Control* c) { return std::find(drawn.begin(), drawn.end(), c) != drawn.end(); };
    for (const QPointer<Control>& c : pool.copies)
        if (c && !inPlan(c)) c->setVisible(false);
    std::vector<const QWidget*> pictures;
    for (const PressPlan::Symbol& s : plan.symbols) pictures.push_back(s.drawn.data());
    for (const QPointer<QWidget>& w : pool.inkPictures)
        if (w && std::find(pictures.begin(), pictures.end(), w.data()) == pictures.end()) w->hide();
    if (frm.NotePreview && !inPlan(frm.NotePreview)) frm.NotePreview->Visible = false;
    if (frm.ClefPreview && !inPlan(frm.ClefPreview)) frm.ClefPreview->Visible = false;
    for (const PressPlan::Symbol& s : plan.symbols) {
        if (s.original) {
            s.original->SetVeiled(true);
            pool.veiled.push_back(s.original);
        }
        if (s.preview) {
            s.preview->SetVeiled(static_cast<bool>(s.drawn));
            s.preview->setVisible(s.preview->Visible.v());
            if (s.preview->Visible) PutInFront(*s.preview, s.underWhatStays);
        }
        if (s.drawn) {
            s.drawn->show();
            PutInFront(*s.drawn, s.underWhatStays);
        }
    }
}

void WirePressPlans(LessonFrame& frm) {
    PointerHooks hooks;
    // Where the pointer rests, when the plan made there changes nothing the
    // student sees and says nothing.
    auto shownNothingAt = std::make_shared<std::optional<QPointF>>();
    hooks.afterMove = [&frm, shownNothingAt](const QPointF& at) {
        const PressPlan plan = PlanPressAt(frm, at);
        if (plan.symbols.empty() && plan.words.isEmpty() && plan.pressed)
            *shownNothingAt = at;
        else
            shownNothingAt->reset();
        ShowPressPlan(frm, plan);
        LegerLinePreviewsOnTheNote(frm, plan);
    };
    // The preview has been made real, or was of the state before: it goes
    // until the pointer moves again. A press over a staff that changes
    // nothing and says nothing is told why.
    hooks.aroundPress = [&frm, shownNothingAt](const QPointF& at, const std::function<void()>& press) {
        std::optional<QPointF>& shownHere = *shownNothingAt;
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
        // A press that changes only what draws nothing (a note's box fitted
        // anew) changes nothing the student sees: the plan made where the
        // pointer rests tells.
        if (changed && shownHere && *shownHere == at) changed = false;
        shownHere.reset();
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

#include "canvas/press_routing.h"

#include <algorithm>
#include <memory>

#include "platform/twips.h"
#include "symbols/music_key.h"
#include "symbols/note.h"

namespace tq {

namespace {

// How near its ink a press still means a symbol, in twips: a pixel.
constexpr double kInkPressGrip = 15;

// Where a mouse event goes: the array of the group and the element.
struct RoutedTo {
    size_t array = 0;
    int index = 0;
};

struct InkRouter {
    std::vector<InkRoutedArray> group;
    std::vector<IndexedMouseHandler> downs, moves, ups;  // the arrays' own handlers
    bool held = false;
    RoutedTo grabbed;  // the element a held press went to

    bool Loaded(const RoutedTo& to) const { return to.index > 0 && group[to.array].array->IsLoaded(to.index); }
    Control& ElementOf(const RoutedTo& to) const { return group[to.array].array->Element(to.index); }

    RoutedTo Aimed(const RoutedTo& from, QPointF point) const {
        std::vector<PressCandidate> candidates;
        std::vector<RoutedTo> where;
        int pressed = -1;
        for (size_t a = 0; a < group.size(); ++a) {
            const ControlArrayBase& arr = *group[a].array;
            for (int i = 1; i <= arr.UBound(); ++i) {
                if (!arr.IsLoaded(i)) continue;
                if (a == from.array && i == from.index) pressed = static_cast<int>(candidates.size());
                candidates.push_back(group[a].candidate(arr.Element(i)));
                where.push_back({a, i});
            }
        }
        const int k = SymbolPressedAt(candidates, point, pressed);
        return k < 0 ? from : where[static_cast<size_t>(k)];
    }

    // Sends the event at (x, y) inside `from` to `to`, at the same point of
    // the frame.
    static void Send(const IndexedMouseHandler& h, const Control& from, const Control& to, int index, int b, int s,
                     double x, double y) {
        if (!h) return;
        if (&from == &to)
            h(index, b, s, x, y);
        else
            h(index, b, s, from.Left + x - to.Left, from.Top + y - to.Top);
    }

    void Down(size_t a, int i, int b, int s, double x, double y) {
        const RoutedTo from{a, i};
        if (!Loaded(from)) return downs[a] ? downs[a](i, b, s, x, y) : void();
        const Control& pressed = ElementOf(from);
        const RoutedTo to = Aimed(from, {pressed.Left + x, pressed.Top + y});
        held = true;
        grabbed = to;
        Send(downs[to.array], pressed, ElementOf(to), to.index, b, s, x, y);
    }

    void Move(size_t a, int i, int b, int s, double x, double y) {
        const RoutedTo from{a, i};
        if (!Loaded(from)) return moves[a] ? moves[a](i, b, s, x, y) : void();
        const Control& under = ElementOf(from);
        if (held && b != 0) {
            // A drag stays with the element its press went to; gone, the
            // drag has nothing left to move.
            if (Loaded(grabbed)) Send(moves[grabbed.array], under, ElementOf(grabbed), grabbed.index, b, s, x, y);
            return;
        }
        const RoutedTo to = Aimed(from, {under.Left + x, under.Top + y});
        Send(moves[to.array], under, ElementOf(to), to.index, b, s, x, y);
    }

    void Up(size_t a, int i, int b, int s, double x, double y) {
        const RoutedTo from{a, i};
        const bool wasHeld = held;
        held = false;
        if (!Loaded(from)) return ups[a] ? ups[a](i, b, s, x, y) : void();
        const RoutedTo to = wasHeld ? grabbed : from;
        // The element the press went to was erased by it: nothing is released.
        if (!Loaded(to)) return;
        Send(ups[to.array], ElementOf(from), ElementOf(to), to.index, b, s, x, y);
    }
};

bool AnyHolds(const std::vector<QRectF>& rects, QPointF p) {
    for (const QRectF& r : rects)
        if (r.adjusted(-kInkPressGrip, -kInkPressGrip, kInkPressGrip, kInkPressGrip).contains(p)) return true;
    return false;
}

}  // namespace

PressCandidate NoteCandidate(Control& element) {
    Note* note = ExactlyA<Note>(&element);
    if (!note) return DrawnCandidate(element);
    const QPointF centre = note->rest ? note->InkRect().center() : note->HeadRect().center();
    Note* drawn = note;
    return {note,
            [drawn](QPointF p) {
                // A hollow head's inside counts as its ink.
                if (!drawn->rest && AnyHolds({drawn->HeadRect()}, p)) return true;
                const QPoint pixel(TwipsToPixels(p.x()), TwipsToPixels(p.y()));
                return DrawsNear(*drawn, pixel - drawn->pos(), 1);
            },
            [note](QPointF p) {
                // The column of its head: where a note joins it, above or below.
                const QRectF ink = note->rest ? note->InkRect() : note->HeadRect();
                return ink.left() - kInkPressGrip <= p.x() && p.x() <= ink.right() + kInkPressGrip;
            },
            centre, true};
}

PressCandidate DrawnCandidate(Control& element) {
    Control* c = &element;
    const QRectF box(element.Left, element.Top, element.Width, element.Height);
    return {c,
            [c](QPointF p) {
                const QPoint pixel(TwipsToPixels(p.x()), TwipsToPixels(p.y()));
                return DrawsNear(*c, pixel - c->pos(), 1);
            },
            [box](QPointF p) { return box.contains(p); }, box.center()};
}

PressCandidate KeyNameCandidate(Control& element) {
    PressCandidate candidate = DrawnCandidate(element);
    // The text stands at the left of its tile, or past it.
    const MusicKey& key = static_cast<const MusicKey&>(element);
    candidate.centre.setX(key.Left + (key.TextStart() + std::max(key.TextStart(), key.TextWidth())) / 2);
    return candidate;
}

void RouteMouseByInk(std::vector<InkRoutedArray> group) {
    auto router = std::make_shared<InkRouter>();
    router->group = std::move(group);
    for (size_t a = 0; a < router->group.size(); ++a) {
        InkRoutedArray& r = router->group[a];
        router->downs.push_back(*r.down);
        router->moves.push_back(*r.move);
        router->ups.push_back(*r.up);
        *r.down = [router, a](int i, int b, int s, double x, double y) { router->Down(a, i, b, s, x, y); };
        *r.move = [router, a](int i, int b, int s, double x, double y) { router->Move(a, i, b, s, x, y); };
        *r.up = [router, a](int i, int b, int s, double x, double y) { router->Up(a, i, b, s, x, y); };
    }
}

}  // namespace tq

#include "palettes/palette_placement.h"

#include <algorithm>
#include <utility>

#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"

namespace tq {
namespace {

// A widget's rectangle on the screen.
QRect OnScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// The candidate coordinates along one direction: the wanted one, the
// screen's two ends, and every place where the rectangle just clears an
// obstacle on either side. A free place, slid towards the screen's start
// until something stops it in each direction, lands on these, so some free
// place is among them whenever one exists.
std::vector<int> Stops(int wanted, int first, int last, int extent, const std::vector<std::pair<int, int>>& spans) {
    std::vector<int> v = {std::clamp(wanted, first, last), first, last};
    for (const auto& [from, to] : spans) {
        v.push_back(to + 1);
        v.push_back(from - extent);
    }
    std::erase_if(v, [&](int x) { return x < first || x > last; });
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// The places on the screen a rectangle of want's size may take, Stops
// along each direction round the obstacles, the nearest to want's first
// (the higher, then the further left, of equals).
std::vector<QPoint> PlacesByDistance(const QRect& want, const QRect& screen, const std::vector<QRect>& obstacles) {
    const int w = want.width();
    const int h = want.height();
    if (w > screen.width() || h > screen.height()) return {};
    std::vector<std::pair<int, int>> across, down;
    for (const QRect& o : obstacles) {
        across.emplace_back(o.left(), o.right());
        down.emplace_back(o.top(), o.bottom());
    }
    const std::vector<int> xs = Stops(want.x(), screen.left(), screen.right() - w + 1, w, across);
    const std::vector<int> ys = Stops(want.y(), screen.top(), screen.bottom() - h + 1, h, down);
    struct Candidate {
        long long distance;
        int x, y;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(xs.size() * ys.size());
    for (int x : xs)
        for (int y : ys) {
            const long long dx = x - want.x();
            const long long dy = y - want.y();
            candidates.push_back({dx * dx + dy * dy, x, y});
        }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : (a.y != b.y ? a.y < b.y : a.x < b.x);
    });
    std::vector<QPoint> places;
    places.reserve(candidates.size());
    for (const Candidate& c : candidates) places.emplace_back(c.x, c.y);
    return places;
}

bool ClearOf(const QRect& r, const std::vector<QRect>& obstacles) {
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect& o) { return o.intersects(r); });
}

}  // namespace

std::optional<QPoint> NearestFreePlace(const QRect& want, const QRect& screen, const std::vector<QRect>& obstacles) {
    for (const QPoint& at : PlacesByDistance(want, screen, obstacles))
        if (ClearOf(QRect(at, want.size()), obstacles)) return at;
    return std::nullopt;
}

std::optional<QPoint> LeastCoveringPlace(const QRect& want, const QRect& screen, const std::vector<QRect>& kept,
                                         const std::vector<QRect>& spared, Cover cover) {
    std::vector<QRect> all = kept;
    all.insert(all.end(), spared.begin(), spared.end());
    // Compared as (items touched, pixels hidden); the count stays 0 when
    // only pixels are weighed.
    using Cost = std::pair<long long, long long>;
    std::optional<QPoint> best;
    Cost least;
    for (const QPoint& at : PlacesByDistance(want, screen, all)) {
        const QRect r(at, want.size());
        if (!ClearOf(r, kept)) continue;
        Cost cost{0, 0};
        for (const QRect& s : spared) {
            const QRect both = r & s;
            if (both.isEmpty()) continue;
            if (cover == Cover::Items) ++cost.first;
            cost.second += static_cast<long long>(both.width()) * both.height();
        }
        if (!best || cost < least) {
            best = at;
            least = cost;
        }
    }
    return best;
}

WindowObstacles ObstaclesOf(const LessonFrame& frm) {
    WindowObstacles o;
    // The title bar, menus, toolbar and, in a lesson, the score bar; the
    // scroll bars shown.
    o.window = frm.WindowBarsOnScreen();
    // The status line, where a refused press says why.
    o.status = frm.StatusLineOnScreen();
    // The exercise, as far as the window shows it.
    const QRect view = frm.FrameViewOnScreen();
    for (const QWidget* w : frm.ExerciseControls()) {
        const QRect r = OnScreen(*w) & view;
        if (!r.isEmpty()) o.exercise.push_back(r);
    }
    return o;
}

QMargins PaletteFrameMargins(const QMargins& own, const QMargins& mainWindow) {
    // FrameMarginsOf gives the typical margins for a window not yet framed.
    const QMargins typical = TypicalFrameMargins();
    if (own != typical) return own;
    return QMargins(std::max(typical.left(), mainWindow.left()), std::max(typical.top(), mainWindow.top()),
                    std::max(typical.right(), mainWindow.right()), std::max(typical.bottom(), mainWindow.bottom()));
}

QRect PaletteFrame(const LessonFrame& frm, const PaletteWindow& p) {
    const QMargins frame = PaletteFrameMargins(FrameMarginsOf(p), FrameMarginsOf(frm.FrameWindow()));
    return QRect(p.pos(), p.size().grownBy(frame));
}

void PlacePalettes(LessonFrame& frm, const std::vector<PaletteWindow*>& palettes) {
    if (palettes.empty()) return;
    const QRect screen = AvailableScreen();
    const WindowObstacles window = ObstaclesOf(frm);
    // What no palette may ever cover: the window's bars and the palettes.
    std::vector<QRect> kept = window.window;
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* other = ExistingPalette(info.id);
        if (other && other->isVisible() && std::find(palettes.begin(), palettes.end(), other) == palettes.end())
            kept.push_back(PaletteFrame(frm, *other));
    }
    // The largest first: the small ones find room in what is left.
    std::vector<PaletteWindow*> order = palettes;
    for (PaletteWindow* p : order) p->FitToButtons();
    std::stable_sort(order.begin(), order.end(), [&](const PaletteWindow* a, const PaletteWindow* b) {
        const QSize sa = PaletteFrame(frm, *a).size(), sb = PaletteFrame(frm, *b).size();
        return sa.width() * sa.height() > sb.width() * sb.height();
    });
    for (PaletteWindow* p : order) {
        QRect frame = PaletteFrame(frm, *p);
        std::vector<QRect> clearOfExercise = kept;
        clearOfExercise.insert(clearOfExercise.end(), window.exercise.begin(), window.exercise.end());
        std::vector<QRect> status;
        if (window.status) status.push_back(*window.status);
        std::vector<QRect> all = clearOfExercise;
        all.insert(all.end(), status.begin(), status.end());
        std::optional<QPoint> at = NearestFreePlace(frame, screen, all);
        // A screen too short for the exercise, the palette and the status
        // line: the exercise comes first, and the palette hides as little of
        // the status line as it can, where a refused press still says why.
        if (!at && window.status) at = LeastCoveringPlace(frame, screen, clearOfExercise, status);
        // No room beside the exercise at all: the palette stands over it
        // where it hides the fewest staves, lines and tiles, as a thin answer
        // line hidden is as lost as a staff; never over the bars, the status
        // line or another palette, unless the palette is too tall for that.
        if (!at) {
            std::vector<QRect> clear = kept;
            clear.insert(clear.end(), status.begin(), status.end());
            at = LeastCoveringPlace(frame, screen, clear, window.exercise, Cover::Items);
        }
        if (!at) {
            std::vector<QRect> spared = window.exercise;
            spared.insert(spared.end(), status.begin(), status.end());
            at = LeastCoveringPlace(frame, screen, kept, spared, Cover::Items);
        }
        if (at) {
            frame.moveTopLeft(*at);
        } else {
            // Nowhere free: at least on the screen, its title bar first.
            frame.moveRight(std::min(frame.right(), screen.right()));
            frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
            frame.moveLeft(std::max(frame.left(), screen.left()));
            frame.moveTop(std::max(frame.top(), screen.top()));
        }
        p->move(frame.topLeft());
        kept.push_back(frame);
    }
}

}  // namespace tq

#include "palettes/palette_placement.h"

#include <algorithm>
#include <utility>

#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "symbols/bar_line.h"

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

// The pixels the shown bar lines of the lesson frame draw, on the screen:
// their lines, not their boxes, which reach far below the staves they close.
std::vector<QRect> ShownBarLineInk(const LessonFrame& frm) {
    std::vector<QRect> ink;
    const QWidget* lesson = frm.fraLesson0;
    if (!lesson || !lesson->isVisibleTo(&frm.FrameWindow())) return ink;
    for (const QObject* child : lesson->children()) {
        const auto* bar = dynamic_cast<const BarLine*>(child);
        if (!bar || !bar->isVisibleTo(&frm.FrameWindow())) continue;
        for (const QRectF& line : bar->InkRects()) {
            // The whole pixels the line covers, in the lesson frame's pixels.
            const QPoint from(TwipsToPixels(PixelEdgeAtOrBefore(line.left())),
                              TwipsToPixels(PixelEdgeAtOrBefore(line.top())));
            const QPoint to(TwipsToPixels(PixelEdgeAtOrAfter(line.right())),
                            TwipsToPixels(PixelEdgeAtOrAfter(line.bottom())));
            if (to.x() > from.x() && to.y() > from.y())
                ink.emplace_back(lesson->mapToGlobal(from), QSize(to.x() - from.x(), to.y() - from.y()));
        }
    }
    return ink;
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
    // The exercise wherever the student may scroll it in the window's view:
    // each control swept as far as the frame still scrolls each way, and
    // grown by the white a palette keeps from it, so that a palette placed
    // just clear of it leaves that white between its frame and the ink.
    const QRect view = frm.FrameViewOnScreen();
    const QMargins reach = frm.FrameScrollReach() + QMargins(kWhiteBesideTheExercise, kWhiteBesideTheExercise,
                                                             kWhiteBesideTheExercise, kWhiteBesideTheExercise);
    const auto add = [&](const QRect& onScreen) {
        const QRect r = onScreen.adjusted(-reach.left(), -reach.top(), reach.right(), reach.bottom()) & view;
        if (!r.isEmpty()) o.exercise.push_back(r);
    };
    for (const QWidget* w : frm.ExerciseControls()) add(OnScreen(*w));
    for (const QRect& line : ShownBarLineInk(frm)) add(line);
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

namespace {

// The frames of the shown palettes other than `placed`, which no palette
// placed now may cover.
std::vector<QRect> OtherPaletteFrames(const LessonFrame& frm, const std::vector<PaletteWindow*>& placed) {
    std::vector<QRect> frames;
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* other = ExistingPalette(info.id);
        if (other && other->isVisible() && std::find(placed.begin(), placed.end(), other) == placed.end())
            frames.push_back(PaletteFrame(frm, *other));
    }
    return frames;
}

// The palettes, the largest first: the small ones find room in what is left.
std::vector<PaletteWindow*> LargestFirst(const LessonFrame& frm, std::vector<PaletteWindow*> order) {
    std::stable_sort(order.begin(), order.end(), [&](const PaletteWindow* a, const PaletteWindow* b) {
        const QSize sa = PaletteFrame(frm, *a).size(), sb = PaletteFrame(frm, *b).size();
        return sa.width() * sa.height() > sb.width() * sb.height();
    });
    return order;
}

// The frames of the palettes of `order` in turn, each at the nearest place
// to where it stands that is clear of the window's bars, the exercise
// wherever it scrolls, the status line, `kept` and the palettes placed
// before it; with `hideStatus`, where no place is clear of the status line
// too, hiding the least of it, as the exercise comes first and a refused
// press still says why in what is left. None when some palette finds no
// such place. Where the palette room is open, each is sought from the
// room's top at its own place across, so that the room fills row by row.
std::optional<std::vector<QRect>> PlacesClearOfTheExercise(const LessonFrame& frm,
                                                            const std::vector<PaletteWindow*>& order,
                                                            std::vector<QRect> kept, const QRect& screen,
                                                            bool hideStatus) {
    const QRect room = frm.PaletteRoomOnScreen();
    const WindowObstacles window = ObstaclesOf(frm);
    kept.insert(kept.end(), window.window.begin(), window.window.end());
    std::vector<QRect> status;
    if (window.status) status.push_back(*window.status);
    std::vector<QRect> frames;
    for (const PaletteWindow* p : order) {
        QRect frame = PaletteFrame(frm, *p);
        // The room's first row stands below white of its own, so that its
        // palettes keep clear of whatever ink the frame's view ends on.
        if (!room.isEmpty()) frame.moveTop(room.top() + kWhiteBesideTheExercise);
        std::vector<QRect> clearOfExercise = kept;
        clearOfExercise.insert(clearOfExercise.end(), window.exercise.begin(), window.exercise.end());
        std::vector<QRect> all = clearOfExercise;
        all.insert(all.end(), status.begin(), status.end());
        std::optional<QPoint> at = NearestFreePlace(frame, screen, all);
        if (!at && hideStatus && !status.empty()) at = LeastCoveringPlace(frame, screen, clearOfExercise, status);
        if (!at) return std::nullopt;
        frame.moveTopLeft(*at);
        kept.push_back(frame);
        frames.push_back(frame);
    }
    return frames;
}

// The heights of palette room to try beyond `least`, lowest first: a row for
// the tallest palette, then a row more for each next tallest, over the white
// the room keeps above its first row, while the room leaves the frame's view
// at least as tall as itself.
std::vector<int> RoomsToTry(const LessonFrame& frm, const std::vector<PaletteWindow*>& order, int least) {
    std::vector<int> heights;
    for (const PaletteWindow* p : order) heights.push_back(PaletteFrame(frm, *p).height());
    std::sort(heights.rbegin(), heights.rend());
    const int most = (frm.FrameViewOnScreen().height() + frm.PaletteRoom()) / 2;
    std::vector<int> rooms;
    int room = kWhiteBesideTheExercise;
    for (int h : heights) {
        room += h;
        if (room > most) break;
        if (room > least) rooms.push_back(room);
    }
    return rooms;
}

// No place clear of the exercise even with the palette room: each palette
// stands over the exercise where it hides the fewest of its items, as a thin
// answer line hidden is as lost as a staff; never over the bars, the status
// line or another palette, unless the palette is too tall for that; where
// even that finds no place, it is kept on the screen where it is.
void PlaceOverTheExercise(LessonFrame& frm, const std::vector<PaletteWindow*>& order, std::vector<QRect> kept,
                          const QRect& screen) {
    const WindowObstacles window = ObstaclesOf(frm);
    kept.insert(kept.end(), window.window.begin(), window.window.end());
    std::vector<QRect> status;
    if (window.status) status.push_back(*window.status);
    for (PaletteWindow* p : order) {
        QRect frame = PaletteFrame(frm, *p);
        std::vector<QRect> clear = kept;
        clear.insert(clear.end(), status.begin(), status.end());
        std::optional<QPoint> at = LeastCoveringPlace(frame, screen, clear, window.exercise, Cover::Items);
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

}  // namespace

void PlacePalettes(LessonFrame& frm, const std::vector<PaletteWindow*>& palettes) {
    if (palettes.empty()) return;
    const QRect screen = AvailableScreen();
    const std::vector<QRect> others = OtherPaletteFrames(frm, palettes);
    for (PaletteWindow* p : palettes) p->FitToButtons();
    std::vector<PaletteWindow*> order = LargestFirst(frm, palettes);
    const auto placed = [&](bool hideStatus) {
        const auto frames = PlacesClearOfTheExercise(frm, order, others, screen, hideStatus);
        if (frames)
            for (size_t i = 0; i < order.size(); ++i) order[i]->move((*frames)[i].topLeft());
        return frames.has_value();
    };
    // Palettes that stand in the palette room keep it while others are
    // placed; placed together, they take it only as they need it.
    const int least = others.empty() ? 0 : frm.PaletteRoom();
    if (frm.PaletteRoom() != least) frm.SetPaletteRoom(least);
    if (placed(false)) return;
    // No room beside or under the exercise: the palettes stand in the
    // palette room below the frame's view, each one row of buttons high,
    // the room as low as holds them.
    struct Shape {
        PaletteWindow* palette;
        double width, height;
    };
    std::vector<Shape> shapes;
    for (PaletteWindow* p : order) shapes.push_back({p, p->Width(), p->Height()});
    bool reshaped = false;
    for (PaletteWindow* p : order) reshaped |= p->StandInOneRow();
    if (reshaped) {
        order = LargestFirst(frm, order);
        if (placed(false)) return;
    }
    for (int room : RoomsToTry(frm, order, least)) {
        frm.SetPaletteRoom(room);
        if (placed(false)) return;
    }
    // A window too short for that: the lesson's shapes again, clear of the
    // exercise over the least of the status line, or else over the
    // exercise.
    frm.SetPaletteRoom(least);
    if (reshaped) {
        for (const Shape& shape : shapes) {
            shape.palette->SetWidth(shape.width);
            shape.palette->SetHeight(shape.height);
            shape.palette->FitToButtons();
        }
        order = LargestFirst(frm, order);
    }
    if (placed(true)) return;
    PlaceOverTheExercise(frm, order, others, screen);
}

}  // namespace tq

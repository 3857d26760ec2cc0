#include "palettes/palette_windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "layout/palette_configuration.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/frm_time.h"
#include "palettes/intervals_palette.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_click.h"
#include "palettes/palette_placement.h"
#include "palettes/palette_toolbar.h"
#include "platform/screen.h"
#include "platform/twips.h"

namespace tq {

const std::array<PaletteInfo, kPaletteCount>& Palettes() {
    static const std::array<PaletteInfo, kPaletteCount> kPalettes = {{
        {PaletteId::Accidentals, "frmFloatingAccidentals", "Accidentals", true, 4005, 9090, 4575, 615, 'A',
         "tbrAccidentals"},
        {PaletteId::Cadence, "frmFloatingCadence", "Cadences", false, 2550, 8100, 1230, 2370, 'C', "tbrCadence"},
        {PaletteId::Clef, "frmFloatingClef", "Clefs", false, 2415, 8100, 1680, 615, 'K', "tbrClef"},
        {PaletteId::Intervals, "frmIntervals", "Intervals", true, 4005, 10065, 8025, 615, 'I', "tbrIntervals"},
        {PaletteId::Inversion, "frmInversion", "Inversion", false, 8040, 9075, 2940, 645, 'V', "tbrInversion"},
        {PaletteId::LetterNames, "frmFloatingToolbar", "Letter Names", true, 4005, 8115, 5820, 600, 'L',
         "tbrLetterNames"},
        {PaletteId::Misc, "frmFloatingMisc", "Miscellaneous", true, 7740, 9090, 6510, 630, 'M', "tbrMisc"},
        {PaletteId::Notes, "frmFloatingNotes", "Note Values", true, 4005, 8115, 7590, 600, 'N', "tbrNotes"},
        {PaletteId::Rests, "frmFloatingRests", "Rests", true, 4005, 9870, 5250, 615, 'R', "tbrRests"},
        {PaletteId::Roman, "frmFloatingRoman", "Roman Numbers", true, 4005, 9870, 4590, 600, 'O', "tbrRomans"},
        {PaletteId::Tech, "frmFloatingTech", "Degree", false, 240, 8100, 3570, 2370, 'T', "tbrTech"},
        {PaletteId::Time, "frmTime", "Time", false, 8040, 9075, 4725, 945, 'S', ""},
    }};
    return kPalettes;
}

const PaletteInfo& InfoOf(PaletteId id) { return Palettes()[static_cast<size_t>(id)]; }

const PaletteInfo* PaletteOfLetter(QChar letter) {
    for (const auto& p : Palettes())
        if (QChar(p.letter) == letter) return &p;
    return nullptr;
}

PaletteWindow::PaletteWindow(const PaletteInfo& info, LessonFrame& owner)
    : Form(info.name, &owner.FrameWindow(),
           Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      info_(info),
      owner_(owner),
      left_(info.left),
      top_(info.top),
      width_(info.width),
      height_(info.height) {
    setWindowTitle(info.caption);
    if (info.id != PaletteId::Time) {
        toolbar_ = new PaletteToolbar(info.id, this);
        toolbar_->onButtonClick = [this](int n) { PaletteButton_Click(owner_, info_.id, toolbar_->Button(n).Key); };
        toolbar_->onDisabledClick = [this](int) { PaletteDisabledButton_Click(owner_, info_.id); };
    }
    Anchor();
    Resize();
}

namespace {
// What a title bar needs beside its caption, measured with the program's
// own bold font: the window's icon and the buttons window managers draw
// (some draw minimise and maximise for tool windows too), with the padding
// they keep around the caption. Openbox's default theme shows the whole
// caption from about 118 pixels more than its width.
constexpr int kTitleChrome = 124;

// The narrowest client area whose title bar shows the whole caption.
int TitleWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleChrome;
}

// The size of the shown buttons when every one of them stands whole inside
// the toolbar; 0 when some do not fit.
int WholeButtonSize(const PaletteToolbar& t) {
    int size = 0;
    for (int n = 1; n <= t.Count(); ++n) {
        const ToolbarButton& b = t.Button(n);
        if (!b.Visible || b.Style == tbrSeparator) continue;
        const QRect r = t.ButtonRect(n);
        if (!t.rect().contains(r)) return 0;
        size = size ? std::min(size, r.height()) : r.height();
    }
    return size;
}
}  // namespace

QPoint PaletteWindow::Origin() const { return owner_.PaletteOrigin(); }

void PaletteWindow::Anchor() { move(Origin() + QPoint(TwipsToPixels(left_), TwipsToPixels(top_))); }

int PaletteWindow::ShownWidth() const { return std::max(TwipsToPixels(width_), TitleWidth(windowTitle())); }

void PaletteWindow::Resize() {
    shownHeight_ = TwipsToPixels(height_);
    const QSize size(ShownWidth(), shownHeight_);
    if (info_.sizable)
        resize(size);
    else
        setFixedSize(size);
    if (toolbar_) toolbar_->setGeometry(rect());
}

void PaletteWindow::FitToButtons() {
    // A palette the student has resized keeps the size given it.
    if (isVisible() && (width() != ShownWidth() || height() != shownHeight_)) return;
    Resize();
    const int laidOut = TwipsToPixels(width_);
    if (!toolbar_ || width() <= laidOut) return;
    // The buttons at the size the lesson's own shape gives them, or as
    // large as one row across the width the caption asks for lets them
    // stand, whichever is larger: a caption wider than the lesson's shape
    // does not leave its buttons squeezed...
    toolbar_->resize(laidOut, height());
    int size = WholeButtonSize(*toolbar_);
    toolbar_->resize(width(), PaletteToolbar::kFullRowHeight);
    size = std::max(size, WholeButtonSize(*toolbar_));
    // ...flowed over that width, in as few rows as they need.
    int low = 1;
    int high = std::max(height(), PaletteToolbar::kFullRowHeight);
    while (low < high) {
        const int mid = (low + high) / 2;
        toolbar_->resize(width(), mid);
        const int fits = WholeButtonSize(*toolbar_);
        if (fits && fits >= size)
            high = mid;
        else
            low = mid + 1;
    }
    shownHeight_ = high;
    if (info_.sizable)
        resize(width(), shownHeight_);
    else
        setFixedSize(width(), shownHeight_);
    toolbar_->setGeometry(rect());
}

bool PaletteWindow::StandInOneRow() {
    if (!toolbar_ || height() <= PaletteToolbar::kFullRowHeight) return false;
    const int row = std::max(toolbar_->OneRowWidth(), TitleWidth(windowTitle()));
    SetWidth(PixelsToTwips(row));
    SetHeight(PixelsToTwips(PaletteToolbar::kFullRowHeight));
    return true;
}

void PaletteWindow::SetLeft(double twips) {
    top_ = Top();
    left_ = twips;
    Anchor();
}

void PaletteWindow::SetTop(double twips) {
    left_ = Left();
    top_ = twips;
    Anchor();
}

void PaletteWindow::SetWidth(double twips) {
    height_ = Height();
    width_ = twips;
    Resize();
}

void PaletteWindow::SetHeight(double twips) {
    width_ = Width();
    height_ = twips;
    Resize();
}

void PaletteWindow::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    Resize();
}

// The twips written are read back while the window stands where they put it
// (measured from the main window's client area) at the size they gave it;
// once the student has moved or resized it, its pixels are read.
namespace {
double Kept(double twips, int pixels) { return TwipsToPixels(twips) == pixels ? twips : PixelsToTwips(pixels); }
}  // namespace

double PaletteWindow::Left() const { return isVisible() ? Kept(left_, x() - Origin().x()) : left_; }
double PaletteWindow::Top() const { return isVisible() ? Kept(top_, y() - Origin().y()) : top_; }
double PaletteWindow::Width() const { return width() == ShownWidth() ? width_ : PixelsToTwips(width()); }
double PaletteWindow::Height() const { return height() == shownHeight_ ? height_ : PixelsToTwips(height()); }

void PaletteWindow::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    if (toolbar_) toolbar_->setGeometry(rect());
}

void PaletteWindow::OnUnload() { ViewEntry(owner_, info_.id)->setChecked(false); }

QAction* ViewEntry(LessonFrame& frm, PaletteId id) { return frm.PaletteViewEntry(static_cast<int>(id)); }

PaletteWindow* ExistingPalette(PaletteId id) {
    auto* w = qobject_cast<PaletteWindow*>(forms::Find(InfoOf(id).name));
    return w && !w->IsUnloading() ? w : nullptr;
}

PaletteWindow& Palette(LessonFrame& frm, PaletteId id) {
    if (PaletteWindow* p = ExistingPalette(id)) return *p;
    const PaletteInfo& info = InfoOf(id);
    PaletteWindow* p = nullptr;
    switch (id) {
    case PaletteId::Time: p = new frmTime(info, frm); break;
    case PaletteId::LetterNames: p = new frmFloatingToolbar(info, frm); break;
    case PaletteId::Intervals: p = new frmIntervals(info, frm); break;
    default: p = new PaletteWindow(info, frm); break;
    }
    p->hide();
    p->Load();
    return *p;
}

void ShowPalette(LessonFrame& frm, PaletteWindow& p) {
    ShowPalettes(frm, {&p});
}

namespace {

// Whether the window manager has still to frame a shown palette, where it
// frames the main window (a platform without a window manager frames none).
bool AwaitingFrames(const LessonFrame& frm) {
    if (FrameMarginsOf(frm.FrameWindow()) == TypicalFrameMargins()) return false;
    for (const PaletteInfo& info : Palettes()) {
        const PaletteWindow* p = ExistingPalette(info.id);
        if (p && p->isVisible() && FrameMarginsOf(*p) == TypicalFrameMargins()) return true;
    }
    return false;
}

// How often, and how many times at most, a palette's frame is looked for.
constexpr int kFrameCheckMs = 50;
constexpr int kFrameChecks = 40;
bool settleWhenFramed = false;

// A palette not yet framed stands where the window system put it before
// the window manager gave it a title bar, which then reaches over what is
// above it: once every shown palette is framed (or after a bounded wait),
// the palettes are placed again where their frames stand clear.
void SettleWhenFramed(LessonFrame& frm, int checks) {
    QTimer::singleShot(kFrameCheckMs, &frm.FrameWindow(), [&frm, checks] {
        if (checks > 1 && AwaitingFrames(frm)) return SettleWhenFramed(frm, checks - 1);
        settleWhenFramed = false;
        SettleShownPalettes(frm);
    });
}

}  // namespace

void ShowPalettes(LessonFrame& frm, const std::vector<PaletteWindow*>& palettes) {
    // A hidden palette stands where it was put, measured from where the
    // main window stands now.
    for (PaletteWindow* p : palettes)
        if (!p->isVisible()) p->Anchor();
    PlacePalettes(frm, palettes);
    for (PaletteWindow* p : palettes) p->ShowModeless();
    if (!settleWhenFramed && AwaitingFrames(frm)) {
        settleWhenFramed = true;
        SettleWhenFramed(frm, kFrameChecks);
    }
}

void SettleShownPalettes(LessonFrame& frm) {
    std::vector<PaletteWindow*> shown;
    for (const PaletteInfo& info : Palettes())
        if (PaletteWindow* p = ExistingPalette(info.id); p && p->isVisible()) shown.push_back(p);
    PlacePalettes(frm, shown);
}

void ViewEntry_Click(LessonFrame& frm, PaletteId id) {
    QAction* entry = ViewEntry(frm, id);
    // The entry's own check mark has already flipped when this runs.
    if (!entry->isChecked()) {
        if (PaletteWindow* p = ExistingPalette(id); p && p->isVisible()) p->Unload();
        return;
    }
    if (PaletteWindow* p = ExistingPalette(id); p && p->isVisible()) return;
    // The palette opens laid out for the lesson, where the lesson puts it.
    ConfigurePalettes(frm);
    ShowPalette(frm, Palette(frm, id));
}

void WireViewEntries(LessonFrame& frm) {
    for (const auto& info : Palettes()) {
        const PaletteId id = info.id;
        QObject::connect(ViewEntry(frm, id), &QAction::triggered, &frm.FrameWindow(),
                         [&frm, id] { ViewEntry_Click(frm, id); });
    }
}

}  // namespace tq

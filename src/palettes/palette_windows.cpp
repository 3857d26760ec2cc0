#include "palettes/palette_windows.h"

#include <QResizeEvent>

#include "layout/palette_configuration.h"
#include "palettes/frm_time.h"
#include "palettes/intervals_palette.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_click.h"
#include "palettes/palette_toolbar.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"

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

PaletteWindow::PaletteWindow(const PaletteInfo& info, frmTonquill& owner)
    : Form(info.name, &owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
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
    move(TwipsToPixels(left_), TwipsToPixels(top_));
    Resize();
}

void PaletteWindow::Resize() {
    const QSize size(TwipsToPixels(width_), TwipsToPixels(height_));
    if (info_.sizable)
        resize(size);
    else
        setFixedSize(size);
    if (toolbar_) toolbar_->setGeometry(QRect(QPoint(0, 0), size));
}

void PaletteWindow::SetLeft(double twips) {
    top_ = Top();
    left_ = twips;
    move(TwipsToPixels(left_), TwipsToPixels(top_));
}

void PaletteWindow::SetTop(double twips) {
    left_ = Left();
    top_ = twips;
    move(TwipsToPixels(left_), TwipsToPixels(top_));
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

void PaletteWindow::SetCaption(const QString& caption) { setWindowTitle(caption); }

// The twips written are read back while the window stands where they put it;
// once the student has moved or resized it, its pixels are read.
namespace {
double Kept(double twips, int pixels) { return TwipsToPixels(twips) == pixels ? twips : PixelsToTwips(pixels); }
}  // namespace

double PaletteWindow::Left() const { return Kept(left_, x()); }
double PaletteWindow::Top() const { return Kept(top_, y()); }
double PaletteWindow::Width() const { return Kept(width_, width()); }
double PaletteWindow::Height() const { return Kept(height_, height()); }

void PaletteWindow::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    if (toolbar_) toolbar_->setGeometry(rect());
}

void PaletteWindow::OnUnload() { ViewEntry(owner_, info_.id)->setChecked(false); }

QAction* ViewEntry(frmTonquill& frm, PaletteId id) {
    switch (id) {
    case PaletteId::Accidentals: return frm.mnuViewAccidentals;
    case PaletteId::Cadence: return frm.mnuViewCadence;
    case PaletteId::Clef: return frm.mnuViewClefNames;
    case PaletteId::Intervals: return frm.mnuViewIntervals;
    case PaletteId::Inversion: return frm.mnuInversion;
    case PaletteId::LetterNames: return frm.mnuViewLetterNames;
    case PaletteId::Misc: return frm.mnuViewMisc;
    case PaletteId::Notes: return frm.mnuViewNoteSymbols;
    case PaletteId::Rests: return frm.mnuViewRests;
    case PaletteId::Roman: return frm.mnuViewRomanNumbers;
    case PaletteId::Tech: return frm.mnuViewTechNames;
    case PaletteId::Time: return frm.mnuViewTime;
    }
    return nullptr;
}

PaletteWindow* ExistingPalette(PaletteId id) {
    auto* w = qobject_cast<PaletteWindow*>(forms::Find(InfoOf(id).name));
    return w && !w->IsUnloading() ? w : nullptr;
}

PaletteWindow& Palette(frmTonquill& frm, PaletteId id) {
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

void ShowPalette(frmTonquill&, PaletteWindow& p) { p.ShowModeless(); }

void ViewEntry_Click(frmTonquill& frm, PaletteId id) {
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

void WireViewEntries(frmTonquill& frm) {
    for (const auto& info : Palettes()) {
        const PaletteId id = info.id;
        QObject::connect(ViewEntry(frm, id), &QAction::triggered, &frm, [&frm, id] { ViewEntry_Click(frm, id); });
    }
}

}  // namespace tq

#include "palettes/palette_windows.h"

#include "platform/twips.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

class frmTime : public PaletteWindow {
public:
    using PaletteWindow::PaletteWindow;
    void ButtonUp() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace

const std::array<PaletteInfo, kPaletteCount>& Palettes() {
    static const std::array<PaletteInfo, kPaletteCount> kPalettes = {{
        {PaletteId::Accidentals, "frmFloatingAccidentals", "Accidentals", true, 4005, 9090, 4575, 615, 'A'},
        {PaletteId::Cadence, "frmFloatingCadence", "Cadences", false, 2550, 8100, 1230, 2370, 'C'},
        {PaletteId::Clef, "frmFloatingClef", "Clefs", false, 2415, 8100, 1680, 615, 'K'},
        {PaletteId::Intervals, "frmIntervals", "Intervals", true, 4005, 10065, 8025, 615, 'I'},
        {PaletteId::Inversion, "frmInversion", "Inversion", false, 8040, 9075, 2940, 645, 'V'},
        {PaletteId::LetterNames, "frmFloatingToolbar", "Letter Names", true, 4005, 8115, 5820, 600, 'L'},
        {PaletteId::Misc, "frmFloatingMisc", "Miscelaneous", true, 7740, 9090, 6510, 630, 'M'},
        {PaletteId::Notes, "frmFloatingNotes", "Note Values", true, 4005, 8115, 7590, 600, 'N'},
        {PaletteId::Rests, "frmFloatingRests", "Rests", true, 4005, 9870, 5250, 615, 'R'},
        {PaletteId::Roman, "frmFloatingRoman", "Roman Numbers", true, 4005, 9870, 4590, 600, 'O'},
        {PaletteId::Tech, "frmFloatingTech", "Degree", false, 240, 8100, 3570, 2370, 'T'},
        {PaletteId::Time, "frmTime", "Time", false, 8040, 9075, 4725, 945, 'S'},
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
    : Form(info.name, &owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), info_(info), owner_(owner) {
    setWindowTitle(info.caption);
    // Places are read and written as the window's position, frame included.
    move(TwipsToPixels(info.left), TwipsToPixels(info.top));
    resize(TwipsToPixels(info.width), TwipsToPixels(info.height));
    if (!info.sizable) setFixedSize(size());
}

double PaletteWindow::Left() const { return PixelsToTwips(x()); }
double PaletteWindow::Top() const { return PixelsToTwips(y()); }
void PaletteWindow::SetLeft(double twips) { move(TwipsToPixels(twips), y()); }
void PaletteWindow::SetTop(double twips) { move(x(), TwipsToPixels(twips)); }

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
    PaletteWindow* p = id == PaletteId::Time ? new frmTime(info, frm) : new PaletteWindow(info, frm);
    p->hide();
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
    PaletteWindow& p = Palette(frm, id);
    if (!p.isVisible()) ShowPalette(frm, p);
}

void WireViewEntries(frmTonquill& frm) {
    for (const auto& info : Palettes()) {
        const PaletteId id = info.id;
        QObject::connect(ViewEntry(frm, id), &QAction::triggered, &frm, [&frm, id] { ViewEntry_Click(frm, id); });
    }
}

}  // namespace tq

#include "palettes/palette_toolbar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <stdexcept>

#include "palettes/palette_pictures.h"
#include "palettes/palette_windows.h"
#include "platform/dry_run.h"

namespace tq {
namespace {

struct ButtonSpec {
    const char* key;  // null: a separator
    const char* tip = "";
};
constexpr ButtonSpec kSep = {nullptr};

// The buttons of each toolbar in index order.
std::vector<ButtonSpec> SpecsOf(PaletteId id) {
    switch (id) {
    case PaletteId::Accidentals:
        return {{"Erase", "Eraser"}, kSep, {"Sharp"}, {"Flat"}, {"Natural"}, {"Double Sharp"}, {"Double Flat"},
                {"Natural Sharp"}, {"Natural Flat"}};
    case PaletteId::Cadence:
        return {{"Perfect"}, {"Plagal"}, {"Imperfect"}, {"VtoI"}, {"IVtoI"}, {"ItoV"}, {"IVtoV"}};
    case PaletteId::Clef: return {{"Treble"}, {"Bass"}, {"C_Clef"}};
    case PaletteId::Intervals:
        return {{"Eraser", "Eraser"}, kSep, {"Plus", "Major"}, {"Minus", "Minor"}, {"Dim", "Diminished"},
                {"Aug", "Augmented"}, {"Perfect", "Perfect"}, kSep, {"Unis", "Unison"}, {"2th"}, {"3rd"}, {"4th"},
                {"5th"}, {"6th"}, {"7th"}, {"8ve", "Octave"}};
    case PaletteId::Inversion:
        return {{"Eraser", "Eraser"}, kSep, {"Root", "Root Position"}, {"First", "1st Inversion"},
                {"Second", "2nd Inversion"}, {"Third", "3rd Inversion"}};
    case PaletteId::LetterNames:
        return {{"Eraser", "Eraser"}, kSep, {"LetterC", "Letter C"}, {"LetterD", "Letter D"}, {"LetterE", "Letter E"},
                {"LetterF", "Letter F"}, {"LetterG", "Letter G"}, {"LetterA", "Letter A"}, {"LetterB", "Letter B"},
                kSep, {"Major"}, {"Minor"}};
    case PaletteId::Misc:
        return {{"Eraser"}, kSep, {"Whole"}, {"Chromatic"}, {"Diatonic"}, kSep, {"UpSlur"}, {"DownSlur"}, kSep,
                {"Flag"}, {"Beam"}, {"Tuplet"}, {"Barline"}, {"Arrow"}};
    case PaletteId::Notes:
        return {{"Eraser", "Eraser"}, kSep, {"Whole", "Whole Note"}, {"Half", "Half Note"},
                {"Quarter", "Quarter Note"}, {"Eighth", "Eighth Note"}, {"Sixteenth", "Sixteenth Note"},
                {"ThirtySecondth", "Thirty Second Note"}, {"SixtyFourth", "Sixty Fourth Note"},
                {"OneTwoEight", "One Twenty Eighth Note"}, {"DoubleWhole", "Double Whole Note"}, kSep, {"Dot"}, kSep,
                {"UpNote"}, {"DownNote"}};
    case PaletteId::Rests:
        return {{"Erase", "Eraser"}, kSep, {"Whole"}, {"Half"}, {"Quarter"}, {"Eighth"}, {"Sixteenth"},
                {"ThirtySecondth"}, {"SixtyFourth"}, kSep, {"Dot"}};
    case PaletteId::Roman:
        return {{"Erase"}, kSep, {"I"}, {"II"}, {"III"}, {"IV"}, {"V"}, {"VI"}, {"VII"}};
    case PaletteId::Tech:
        return {{"Tonic"}, {"Super Tonic"}, {"Mediant"}, {"Sub Dominant"}, {"Dominant"}, {"Sub Mediant"},
                {"Leading Tone"}, {"RMaj"}, {"RMin"}, {"TonicMaj"}, {"TonicMin"}, {"EMaj"}, {"EMin"}, {"ERMaj"},
                {"ERMin"}};
    case PaletteId::Time: return {};
    }
    return {};
}

// The designed picture of each button: the pictures are numbered in button
// order, separators skipped, except on the intervals palette, whose number
// pictures come before its three sets of quality pictures.
int DesignedImage(PaletteId id, int index, int ordinal) {
    if (id != PaletteId::Intervals) return ordinal;
    if (index == 1) return 1;
    if (index >= 3 && index <= 7) return 10 + index - 3;
    if (index >= 9) return 2 + index - 9;
    return 0;
}

// Width of a button against its height: pictures are square, the word
// buttons of the degree and cadence palettes are wide.
double AspectOf(PaletteId id) {
    switch (id) {
    case PaletteId::Tech: return 2.6;
    case PaletteId::Cadence: return 3.6;
    default: return 1.0;
    }
}

constexpr int kMargin = 2;        // pixels around the buttons
constexpr int kLargest = PaletteToolbar::kFullRowHeight - 2 * kMargin;  // button height when there is room
constexpr int kSmallest = 14;  // used even when the buttons do not fit

// Face and bevel colours of the buttons (fixed, so every desktop draws the
// palettes alike).
const QColor kFace(240, 240, 240);
const QColor kPressedFace(218, 218, 218);
const QColor kLight(255, 255, 255);
const QColor kShadow(160, 160, 160);
const QColor kDark(105, 105, 105);

}  // namespace

PaletteToolbar::PaletteToolbar(PaletteId palette, QWidget* parent) : QWidget(parent), palette_(palette) {
    setObjectName(QString::fromLatin1(InfoOf(palette).toolbar));
    int ordinal = 0;
    for (const ButtonSpec& s : SpecsOf(palette)) {
        ToolbarButton b;
        if (s.key) {
            b.Key = QString::fromLatin1(s.key);
            b.ToolTipText = QString::fromLatin1(s.tip);
            b.Image = DesignedImage(palette, static_cast<int>(buttons_.size()) + 1, ++ordinal);
        } else {
            b.Style = tbrSeparator;
        }
        buttons_.push_back(b);
    }
    rects_.resize(buttons_.size());
    setMouseTracking(false);
}

const ToolbarButton& PaletteToolbar::Button(int n) const {
    if (n < 1 || n > Count()) throw std::out_of_range("toolbar button out of range");
    return buttons_[static_cast<size_t>(n - 1)];
}

ToolbarButton& PaletteToolbar::At(int n) { return const_cast<ToolbarButton&>(Button(n)); }

int PaletteToolbar::IndexOf(const QString& key) const {
    for (int n = 1; n <= Count(); ++n)
        if (buttons_[static_cast<size_t>(n - 1)].Style != tbrSeparator && Button(n).Key == key) return n;
    return 0;
}

void PaletteToolbar::SetValue(int n, int value) {
    ToolbarButton& b = At(n);
    if (b.Value == value) return;
    // A press tried for its preview may release a tool (erasing the last
    // symbol ends the erase mode): the tool is chosen again when the try is
    // taken back, as the pointer is, or the press made there afterwards
    // finds it released and does nothing.
    DryRun::Record(nullptr, &b.Value, [this, n, was = b.Value] { SetValue(n, was); });
    b.Value = value;
    update(ButtonRect(n));
}

void PaletteToolbar::SetVisible(int n, bool visible) {
    ToolbarButton& b = At(n);
    if (b.Visible == visible) return;
    b.Visible = visible;
    Relayout();
}

void PaletteToolbar::SetEnabled(int n, bool enabled) {
    ToolbarButton& b = At(n);
    if (b.Enabled == enabled) return;
    b.Enabled = enabled;
    update(ButtonRect(n));
}

void PaletteToolbar::SetImage(int n, int image) {
    ToolbarButton& b = At(n);
    if (b.Image == image) return;
    b.Image = image;
    update(ButtonRect(n));
}

void PaletteToolbar::Refresh() { repaint(); }

QRect PaletteToolbar::ButtonRect(int n) const {
    if (n < 1 || n > Count()) return {};
    Layout();
    return rects_[static_cast<size_t>(n - 1)];
}

int PaletteToolbar::OneRowWidth() const {
    const int w = static_cast<int>(kLargest * AspectOf(palette_) + 0.5);
    const int sep = std::max(4, kLargest / 5);
    // A separator takes room only between two shown buttons, as Layout
    // sets them.
    int x = 0, separators = 0;
    for (const ToolbarButton& b : buttons_) {
        if (!b.Visible) continue;
        if (b.Style == tbrSeparator) {
            if (x > 0) ++separators;
            continue;
        }
        x += separators * sep + w;
        separators = 0;
    }
    return x + 2 * kMargin;
}

void PaletteToolbar::resizeEvent(QResizeEvent*) { Relayout(); }

void PaletteToolbar::Relayout() {
    laidOut_ = QSize();
    update();
}

// Flows the visible buttons into rows at the largest size at which they all
// fit the toolbar; a separator that would open a row takes no room. The
// layout is made when it is first needed after a change, so a hidden palette
// is laid out for its size too.
void PaletteToolbar::Layout() const {
    if (laidOut_ == size()) return;
    const double aspect = AspectOf(palette_);
    const int width = this->width() - 2 * kMargin;
    const int height = this->height() - 2 * kMargin;
    std::vector<QRect> rects(buttons_.size());
    for (int h = kLargest; h >= kSmallest; --h) {
        const int w = static_cast<int>(h * aspect + 0.5);
        const int sep = std::max(4, h / 5);
        int x = 0, y = 0;
        bool fits = true;
        for (size_t i = 0; i < buttons_.size(); ++i) {
            rects[i] = QRect();
            const ToolbarButton& b = buttons_[i];
            if (!b.Visible) continue;
            const bool separator = b.Style == tbrSeparator;
            const int bw = separator ? sep : w;
            if (x > 0 && x + bw > width) {
                x = 0;
                y += h;
            }
            if (separator && x == 0) continue;
            if (bw > width || y + h > height) fits = false;
            rects[i] = QRect(kMargin + x, kMargin + y, bw, h);
            x += bw;
        }
        if (fits) break;
    }
    rects_ = std::move(rects);
    laidOut_ = size();
}

int PaletteToolbar::ButtonAt(const QPoint& pos) const {
    for (int n = 1; n <= Count(); ++n) {
        const ToolbarButton& b = Button(n);
        if (b.Visible && b.Style != tbrSeparator && ButtonRect(n).contains(pos)) return n;
    }
    return 0;
}

bool PaletteToolbar::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int n = ButtonAt(help->pos());
        if (n && !Button(n).ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), Button(n).ToolTipText, this, ButtonRect(n));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void PaletteToolbar::mousePressEvent(QMouseEvent* e) {
    pressedIndex_ = 0;
    if (e->button() != Qt::LeftButton) return;
    pressedIndex_ = ButtonAt(e->position().toPoint());
}

void PaletteToolbar::mouseReleaseEvent(QMouseEvent* e) {
    const int n = pressedIndex_;
    pressedIndex_ = 0;
    if (!n || e->button() != Qt::LeftButton || ButtonAt(e->position().toPoint()) != n) return;
    const auto& handler = Button(n).Enabled ? onButtonClick : onDisabledClick;
    if (handler) handler(n);
}

void PaletteToolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFace);
    for (int n = 1; n <= Count(); ++n) {
        const QRect r = ButtonRect(n);
        if (r.isEmpty()) continue;
        const ToolbarButton& b = Button(n);
        if (b.Style == tbrSeparator) {
            const int x = r.center().x();
            p.setPen(kShadow);
            p.drawLine(x, r.top() + 3, x, r.bottom() - 3);
            p.setPen(kLight);
            p.drawLine(x + 1, r.top() + 3, x + 1, r.bottom() - 3);
            continue;
        }
        const bool pressed = b.Value == tbrPressed;
        const QRect face = r.adjusted(1, 1, -1, -1);
        p.fillRect(face, pressed ? kPressedFace : kFace);
        // A raised button is lit from the top left, a pressed one sunken.
        p.setPen(pressed ? kDark : kLight);
        p.drawLine(face.topLeft(), face.topRight());
        p.drawLine(face.topLeft(), face.bottomLeft());
        p.setPen(pressed ? kLight : kDark);
        p.drawLine(face.bottomLeft(), face.bottomRight());
        p.drawLine(face.topRight(), face.bottomRight());
        const int pad = std::max(2, r.height() / 9);
        QRect picture = face.adjusted(pad, pad, -pad, -pad);
        if (pressed) picture.translate(1, 1);
        p.drawPixmap(picture.topLeft(), b.Enabled ? PalettePicture(palette_, b.Image, picture.size())
                                                  : DisabledPalettePicture(palette_, b.Image, picture.size()));
    }
}

}  // namespace tq

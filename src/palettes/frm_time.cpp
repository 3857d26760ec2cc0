#include "palettes/frm_time.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <initializer_list>

#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_click.h"
#include "palettes/palette_pictures.h"
#include "platform/fonts.h"
#include "platform/twips.h"

namespace tq {
namespace {

QRect Px(double left, double top, double width, double height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The bevel around the preview: each line's ends and its colours in the
// raised and the sunken look.
struct BevelLine {
    double x1, y1, x2, y2;
    OleColor raised, sunken;
};
constexpr std::array<BevelLine, 8> kBevel = {{
    {3825, 0, 4680, 0, vb3DHighlight, vb3DDKShadow},
    {3810, 900, 3810, -15, vb3DHighlight, vb3DDKShadow},
    {3825, 900, 4680, 900, vb3DDKShadow, vb3DHighlight},
    {4680, 0, 4680, 915, vb3DDKShadow, vb3DHighlight},
    {3825, 915, 4680, 915, vbButtonShadow, vbButtonFace},
    {4665, 30, 4665, 915, vbButtonShadow, vbButtonFace},
    {3825, 870, 3825, 15, vbButtonFace, vbButtonShadow},
    {4665, 15, 3825, 15, vbButtonFace, vbButtonShadow},
}};

// A button's one-pixel border and the two pixels of its face kept clear
// between the border and its word, each side; and the pixel a style may
// shift the word by while the button is held down.
constexpr int kWordInset = 3;
constexpr int kHeldShift = 1;
constexpr int kLeastWordPixels = 7;

// Whether the word, centred on the button as the style centres it, keeps
// its ink inside the inset on each side, held down too.
bool WordFits(const QPushButton& b, const QFont& font) {
    const QFontMetrics m(font);
    const QRect ink = m.boundingRect(b.text());
    const int left = (b.width() - m.horizontalAdvance(b.text())) / 2 + ink.left();
    const int top = (b.height() - m.height()) / 2 + m.ascent() + ink.top();
    return left >= kWordInset + kHeldShift && left + ink.width() <= b.width() - kWordInset - kHeldShift &&
           top >= kWordInset && top + ink.height() <= b.height() - kWordInset - kHeldShift;
}

// The words of the beat and grouping buttons in the program's small sans
// serif, one size for all of them so that they read evenly: a pixel
// smaller at a time until every word stands inside its button's border
// with face to spare (the desktop's own button font runs "Quadruple" and
// "Compound" into their borders).
void FitWords(std::initializer_list<QPushButton*> buttons) {
    QFont font = MapFont(QStringLiteral("MS Sans Serif"), 8);
    int pixels = QFontInfo(font).pixelSize();
    const auto allFit = [&] {
        for (const QPushButton* b : buttons)
            if (!WordFits(*b, font)) return false;
        return true;
    };
    while (pixels > kLeastWordPixels && !allFit()) font.setPixelSize(--pixels);
    for (QPushButton* b : buttons) b->setFont(font);
}

}  // namespace

frmTime::frmTime(const PaletteInfo& info, LessonFrame& owner) : PaletteWindow(info, owner) {
    static const char* const kBeats[] = {"Duple", "Triple", "Quadruple"};
    const QRect beatPlaces[] = {Px(0, 0, 885, 330), Px(870, 0, 885, 330), Px(1740, 0, 900, 330)};
    for (int i = 0; i < 3; ++i) {
        cmdBeat[i] = new QPushButton(kBeats[i], this);
        cmdBeat[i]->setObjectName(QStringLiteral("cmdBeat(%1)").arg(i));
        cmdBeat[i]->setGeometry(beatPlaces[i]);
        connect(cmdBeat[i], &QPushButton::clicked, this, [this, i] { cmdBeat_Click(i); });
    }
    static const char* const kGroups[] = {"Simple", "Compound"};
    const QRect groupPlaces[] = {Px(2760, 0, 930, 465), Px(2760, 450, 930, 480)};
    for (int i = 0; i < 2; ++i) {
        cmdGroup[i] = new QPushButton(kGroups[i], this);
        cmdGroup[i]->setObjectName(QStringLiteral("cmdGroup(%1)").arg(i));
        cmdGroup[i]->setGeometry(groupPlaces[i]);
        connect(cmdGroup[i], &QPushButton::clicked, this, [this, i] { cmdGroup_Click(i); });
    }
    FitWords({cmdBeat[0], cmdBeat[1], cmdBeat[2], cmdGroup[0], cmdGroup[1]});
    for (int i = 0; i < 5; ++i) {
        cmdValue[i] = new QPushButton(this);
        cmdValue[i]->setObjectName(QStringLiteral("cmdValue(%1)").arg(i));
        cmdValue[i]->setGeometry(Px(525.0 * i, 390, 540, 540));
        const QSize picture = cmdValue[i]->size() - QSize(10, 6);
        cmdValue[i]->setIcon(QIcon(NoteValuePicture(i + 1, picture)));
        cmdValue[i]->setIconSize(picture);
        connect(cmdValue[i], &QPushButton::clicked, this, [this, i] { cmdValue_Click(i); });
    }
    Shape1 = new Shape(this);
    Shape1->BorderStyle = 0;
    Shape1->Left = 3810;
    Shape1->Top = 0;
    Shape1->Width = 885;
    Shape1->Height = 915;
    Metre1 = new Metre(this);
    Metre1->setObjectName("Metre1");
    Metre1->Left = 3870;
    Metre1->Top = 45;
    Metre1->Width = 750;
    Metre1->Height = 795;
    Metre1->onMouseDown = [this](int, int, double, double) { Metre1_MouseDown(); };
    Metre1->onMouseUp = [this](int, int, double, double) { Metre1_MouseUp(); };
    for (size_t k = 1; k <= kBevel.size(); ++k) {
        const BevelLine& b = kBevel[k - 1];
        Line_[k] = new Line(this);
        Line_[k]->setObjectName(QStringLiteral("Line%1").arg(k));
        Line_[k]->SetEnds(b.x1, b.y1, b.x2, b.y2);
        Line_[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    DrawLook(false);  // the designed look
}

void frmTime::Load() {
    fSimple = true;
    fButtonDown = false;
    nPulses = 3;
    DrawLook(true);
}

void frmTime::DrawLook(bool sunken) {
    sunken_ = sunken;
    for (size_t k = 1; k <= kBevel.size(); ++k)
        Line_[k]->BorderColor = sunken ? kBevel[k - 1].sunken : kBevel[k - 1].raised;
}

void frmTime::ButtonUp() {
    DrawLook(false);
    fButtonDown = false;
}

void frmTime::ResetTime() {
    fButtonDown = false;
    ButtonUp();
}

void frmTime::SyncMetre() { Metre1->Pulses = nPulses; }

void frmTime::cmdBeat_Click(int index) {
    if (index < 0 || index > 2) return;
    nPulses = fSimple ? index + 1 : index + 4;
    SyncMetre();
    update();
}

void frmTime::cmdGroup_Click(int index) {
    if (index == 0) {
        fSimple = true;
        if (nPulses >= 4 && nPulses <= 6) nPulses -= 3;
    } else if (index == 1) {
        fSimple = false;
        if (nPulses >= 1 && nPulses <= 3) nPulses += 3;
    } else {
        return;
    }
    SyncMetre();
    update();
}

void frmTime::cmdValue_Click(int index) {
    if (index < 0 || index > 4) return;
    Metre1->noteValue = index + 1;
    update();
}

void frmTime::Metre1_MouseDown() {
    LessonFrame& frm = Owner();
    frm.SetFramePointer(LessonFrame::kPointerCross);
    frm.SetMousePointer(LessonFrame::kPointerCross);
    // A pressed tool stays sunken; a released one looks pressed while held.
    if (!fButtonDown) DrawLook(true);
    ReleaseOtherPalettes(frm, PaletteId::Time);
}

void frmTime::Metre1_MouseUp() {
    if (fButtonDown) {
        DrawLook(false);
        fButtonDown = false;
    } else {
        fButtonDown = true;
    }
}

frmTime& TimePalette(LessonFrame& frm) { return static_cast<frmTime&>(Palette(frm, PaletteId::Time)); }

}  // namespace tq

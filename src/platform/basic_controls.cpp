/*
 * Draws the lesson window's simple controls with QPainter: text labels, lines, box outlines, check
 * boxes and captioned frames. Properties are held in twips, 15 to the pixel, and painting works in
 * pixels. A changed property reaches PropertyChanged as the address of the member; Label and Line
 * use that to derive their size again, and pass other members on to Control. Label has the most
 * state: its font, wrapping, box and overhang depend on each other, so measuring and painting go
 * through the same helpers and must keep doing so.
 */
#include "platform/basic_controls.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "platform/fonts.h"
#include "platform/one_line_text.h"

namespace tq {

// ---- Label

Label::Label(QWidget* parent) : Control(parent) { setFont(MapFont(FontName, FontSize, FontBold)); }

// A source of another kind passes on only what Control copies, since the cast then gives null. The
// press state and the click handler are not copied here.
void Label::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Label*>(&other)) {
        Caption = o->Caption.v();
        Alignment = o->Alignment.v();
        BorderStyle = o->BorderStyle.v();
        BackStyle = o->BackStyle.v();
        BackColor = o->BackColor.v();
        FontName = o->FontName.v();
        FontSize = o->FontSize.v();
        FontBold = o->FontBold.v();
        WordWrap = o->WordWrap.v();
        FontItalic = o->FontItalic.v();
        AutoSize = o->AutoSize.v();
        SingleLine = o->SingleLine.v();
    }
}

// The order matters: FitCaption measures the widget's font, so setFont comes first, and
// HoldDescenders measures the box that FitCaption may just have resized.
void Label::PropertyChanged(const void* member) {
    if (member == &FontName || member == &FontSize || member == &FontBold || member == &FontItalic) {
        QFont f = MapFont(FontName, FontSize, FontBold);
        f.setItalic(FontItalic);
        setFont(f);
        FitCaption();
        HoldDescenders();
        update();
        return;
    }
    if (member == &Caption || member == &AutoSize || member == &SingleLine || member == &WordWrap ||
        member == &BorderStyle) {
        FitCaption();
        HoldDescenders();
        update();
        return;
    }
    Control::PropertyChanged(member);
    // Control goes first, because HoldDescenders reads the widget's rectangle. A new width can
    // change the wrapping, and so which line is the lowest one shown.
    if (member == &Top || member == &Height || member == &Width) HoldDescenders();
}

// Finds how many pixels the lowest visible line's descenders reach below the box, and lets the
// widget extend that far. With ascent 11, descent 3 and line spacing 14, one line needs 11 + 3 + 1
// = 15 rows, so a box 12 high gets an overhang of 3.
void Label::HoldDescenders() {
    const QString shown = ShownCaption();
    const int box = BoxRect().height();
    if (shown.trimmed().isEmpty() || box <= 0) {
        // A blank caption or a box without height must drop an overhang left from earlier text.
        SetOverhang({});
        return;
    }
    const QFontMetrics m(CaptionFont());
    const int line = std::max(1, m.lineSpacing());
    // The lines the words wrap into, and of those the last whose baseline
    // lies within the box: its descenders are the lowest ink shown.
    const QRect room = CaptionRect();
    const int laidOut = m.boundingRect(QRect(room.left(), 0, room.width(), 1 << 20), CaptionFlags(), shown).height();
    // Half a line is added before dividing, so that the count rounds to the nearest line. With a
    // spacing and font height of 14, a layout 42 high gives 1 + (28 + 7) / 14 = 3 lines.
    const int lines = std::max(1, 1 + (laidOut - m.height() + line / 2) / line);
    // A line counts once its baseline fits: three such lines in a box 26 high with ascent 11 give
    // 1 + 15 / 14 = 2. The clamp keeps at least one line when the box is lower than the ascent.
    const int lastInBox = std::clamp(1 + (box - m.ascent()) / line, 1, lines);
    const int inkRows = (lastInBox - 1) * line + m.ascent() + m.descent() + 1;
    SetOverhang(QMargins(0, 0, 0, std::max(0, inkRows - box)));
}

// An auto-sized label is as wide and as high as its caption in its font.
void Label::FitCaption() {
    if (!AutoSize) return;
    const QFontMetrics m(font());
    // The two extra pixels are the side insets of a label without a border, so a caption 40 pixels
    // wide gives 15 * 42 = 630 twips.
    Width = 15.0 * (m.horizontalAdvance(Caption) + 2);
    Height = 15.0 * m.height();
}

void Label::mousePressEvent(QMouseEvent* e) {
    pressed_ = true;
    Control::mousePressEvent(e);
}

// A click is a press and a release on the same label; its handler runs after
// the release's.
void Label::mouseReleaseEvent(QMouseEvent* e) {
    // The button is not looked at, so a click with any button counts, unlike in CheckBox.
    const bool click = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    // The base handler may lead to this label being deleted; the guarded pointer keeps onClick
    // from being read out of a dead object.
    QPointer<Label> alive(this);
    Control::mouseReleaseEvent(e);
    if (alive && click && onClick) onClick();
}

// Shared by HoldDescenders, WordsRect and paintEvent, so that text is measured with the layout it
// is drawn in. SingleLine takes precedence over WordWrap.
int Label::CaptionFlags() const {
    int flags = Qt::AlignTop;
    flags |= Alignment == vbRightJustify ? Qt::AlignRight : Alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    // An auto-sized label is exactly as wide as its caption: wrapping it
    // would only push its last word below its one line, out of sight.
    if (SingleLine)
        flags |= Qt::TextSingleLine;
    else if (WordWrap && !AutoSize)
        flags |= Qt::TextWordWrap;
    return flags;
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect box = BoxRect();
    if (BackStyle == 1) p.fillRect(box, ToQColor(BackColor));
    if (BorderStyle == 1) {
        p.setPen(Qt::black);
        // An outline one pixel wide covers one more column and row than its rectangle's size,
        // hence the -1.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
    p.setPen(ToQColor(ForeColor));
    p.setFont(CaptionFont());
    // The text rectangle includes the overhang, while the background and border above stop at the
    // box, so descenders may show below the border.
    p.drawText(CaptionRect(), CaptionFlags(), ShownCaption());
}

// Where the words stand inside the widget, cut to what the widget can show; a null rectangle for a
// blank caption.
QRect Label::WordsRect() const {
    const QString shown = ShownCaption();
    if (shown.trimmed().isEmpty()) return {};
    return QFontMetrics(CaptionFont()).boundingRect(CaptionRect(), CaptionFlags(), shown) & rect();
}

// The caption is elided at the size CaptionFont has settled on, so text is cut only if shrinking
// did not make it fit.
QString Label::ShownCaption() const {
    if (!SingleLine) return Caption.v();
    return ElidedOneLine(Caption.v(), QFontMetrics(CaptionFont()), CaptionRect().width());
}

namespace {
// A pixel of side room, and within a border the border's pixel and two
// white ones.
constexpr int kCaptionInset = 1;
constexpr int kBorderedCaptionInset = 3;
// The smallest size a tile's caption is drawn at to fit its line.
constexpr int kLeastCaptionPixels = 8;
}  // namespace

// The widget's rectangle without the overhang: the height the label was given, as opposed to the
// height it occupies.
QRect Label::BoxRect() const { return rect().adjusted(0, 0, 0, -Overhang().bottom()); }

// Only the sides are inset: 100 pixels leave 98 for text, or 94 within a border. The full height
// is kept so that the overhang belongs to the text.
QRect Label::CaptionRect() const {
    const int inset = BorderStyle == 1 ? kBorderedCaptionInset : kCaptionInset;
    return rect().adjusted(inset, 0, -inset, 0);
}

// Shrinks the caption of a bordered label of fixed size until it fits the width; other labels keep
// their own font. It must measure the raw caption and not ShownCaption, which calls this method
// and would recurse without end.
QFont Label::CaptionFont() const {
    QFont f = font();
    if (BorderStyle != 1 || AutoSize || Caption.v().isEmpty()) return f;
    const int room = CaptionRect().width();
    // With a font height of 14, a box of 28 keeps the full size and one of 27 goes on to shrink.
    if (!SingleLine && QFontMetrics(f).height() * 2 <= BoxRect().height()) return f;  // room to wrap onto a second line
    // Whole pixel sizes down from the label's own: a handful of steps.
    const QString measured = SingleLine ? OneLineText(Caption.v()) : Caption.v();
    int pixels = QFontInfo(f).pixelSize();
    // Stops at the first size that fits or at the least size, even if the text is still too wide
    // there. A font already at or below the least size is left as it is.
    while (pixels > kLeastCaptionPixels && QFontMetrics(f).horizontalAdvance(measured) > room) {
        f.setPixelSize(--pixels);
    }
    return f;
}

// ---- Line

Line::Line(QWidget* parent) : Control(parent) { FollowEnds(); }

void Line::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Line*>(&other)) {
        X1 = o->X1.v();
        Y1 = o->Y1.v();
        X2 = o->X2.v();
        Y2 = o->Y2.v();
        BorderWidth = o->BorderWidth.v();
        BorderColor = o->BorderColor.v();
    }
}

void Line::PropertyChanged(const void* member) {
    if (member == &X1 || member == &Y1 || member == &X2 || member == &Y2 || member == &BorderWidth) {
        FollowEnds();
        return;
    }
    Control::PropertyChanged(member);
}

// The widget covers the line's box, a little widened so a level line shows.
void Line::FollowEnds() {
    // The ends are the source and the box is derived, so a Left or Top set directly lasts only
    // until an end or the width changes. A level line from 300 to 900 with width 1 gets a box 615
    // by 15 twips, one pixel high instead of none.
    const double pad = 15.0 * std::max(1, BorderWidth.v());
    Left = std::min(X1.v(), X2.v());
    Top = std::min(Y1.v(), Y2.v());
    Width = std::abs(X2 - X1) + pad;
    Height = std::abs(Y2 - Y1) + pad;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(BorderColor), std::max(1, BorderWidth.v())));
    // The ends share the coordinates of Left and Top, so subtracting these gives positions inside
    // the widget.
    const QPointF a(Px(X1 - Left), Px(Y1 - Top));
    const QPointF b(Px(X2 - Left), Px(Y2 - Top));
    p.drawLine(a, b);
}

// ---- Shape

Shape::Shape(QWidget* parent) : Control(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Shape::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Shape*>(&other)) {
        BorderStyle = o->BorderStyle.v();
        BorderWidth = o->BorderWidth.v();
        BorderColor = o->BorderColor.v();
    }
}

void Shape::paintEvent(QPaintEvent*) {
    if (BorderStyle == 0) return;
    QPainter p(this);
    static constexpr Qt::PenStyle kStyles[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    // The style indexes the table above, so it is clamped: a value over 3 draws dotted, a negative
    // one draws no outline.
    const int s = std::clamp(BorderStyle.v(), 0, 3);
    p.setPen(QPen(ToQColor(BorderColor), std::max(1, BorderWidth.v()), kStyles[s]));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent) : Control(parent) {}

void CheckBox::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const CheckBox*>(&other)) {
        Caption = o->Caption.v();
        Value = o->Value.v();
    }
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The square shrinks with a low control: a height of 10 gives a side of 8, and from 15 upwards
    // it stays at 13.
    const int side = std::min(13, std::max(0, height() - 2));
    const QRect box(1, (height() - side) / 2, side, side);
    p.fillRect(box, Enabled ? Qt::white : QColor(230, 230, 230));
    p.setPen(Qt::black);
    p.drawRect(box);
    if (Value != 0) {
        // Any value but 0 shows a tick; 2 is the grey, undecided state.
        p.setPen(QPen(Value == 2 ? Qt::gray : Qt::black, 2));
        p.drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
        p.drawLine(box.center().x(), box.bottom() - 3, box.right() - 2, box.top() + 3);
    }
    p.setPen(ToQColor(ForeColor));
    p.drawText(rect().adjusted(side + 5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Caption);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* e) {
    Control::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !Enabled || !rect().contains(e->position().toPoint())) return;
    // A click on the grey state 2 gives 1, not 0. The value changes before onClick runs, so the
    // handler reads the new state.
    Value = Value == 1 ? 0 : 1;
    if (onClick) onClick();
}

}  // namespace tq

namespace tq {

Frame::Frame(QWidget* parent) : Control(parent) {}

void Frame::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Frame*>(&other)) {
        Caption = o->Caption.v();
        BorderStyle = o->BorderStyle.v();
    }
}

void Frame::leaveEvent(QEvent* e) {
    Control::leaveEvent(e);
    if (onMouseLeave) onMouseLeave();
}

void Frame::paintEvent(QPaintEvent*) {
    if (BorderStyle == 0 && Caption.v().isEmpty()) return;
    QPainter p(this);
    const int textHeight = Caption.v().isEmpty() ? 0 : fontMetrics().height();
    p.setPen(QColor(128, 128, 128));
    // The top edge runs through the middle of the caption's height: at a text height of 16 it lies
    // at 8. Without a caption it lies at 0.
    p.drawRect(rect().adjusted(0, textHeight / 2, -1, -1));
    if (textHeight > 0) {
        const QRect tr(8, 0, fontMetrics().horizontalAdvance(Caption) + 6, textHeight);
        // Blanks the piece of the top edge behind the caption, so it must come after the outline
        // and before the text.
        p.fillRect(tr, palette().window());
        p.setPen(ToQColor(ForeColor));
        p.drawText(tr, Qt::AlignCenter, Caption);
    }
}

}  // namespace tq

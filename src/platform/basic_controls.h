#pragma once
// The plain controls of the lesson frame: labels (text tiles), lines (answer
// lines), shapes (the selection rectangle) and check boxes.
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

#include "platform/control.h"

namespace tq {

enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    Prop<QString> Caption{this};
    Prop<int> Alignment{this, vbLeftJustify};
    Prop<int> BorderStyle{this, 0};  // 0 none, 1 single line
    Prop<int> BackStyle{this, 1};    // 0 transparent, 1 opaque
    Prop<OleColor> BackColor{this, RGB(255, 255, 255)};
    Prop<QString> FontName{this, QStringLiteral("MS Sans Serif")};
    Prop<double> FontSize{this, 8.0};
    Prop<bool> FontBold{this, false};
    Prop<bool> WordWrap{this, true};
    Prop<bool> FontItalic{this, false};
    // The label sizes itself to its caption.
    Prop<bool> AutoSize{this, false};
    // The caption stays on one line, line breaks shown as marks, and ends in
    // "…" where it does not fit (a name from a person or a file).
    Prop<bool> SingleLine{this, false};

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

    // Where the caption is set: a pixel in from the sides, and within a
    // border two white pixels clear of it, so the text's ink never touches
    // the border. It reaches down past the box as far as the descenders of
    // the last line set in the box hang.
    QRect CaptionRect() const;
    // The label's box in its widget's pixels: its ground and border.
    QRect BoxRect() const;
    // The font the caption is drawn in: the label's own, except that a
    // bordered tile one line high draws a caption too wide for that line
    // smaller until it fits, rather than cutting it at the border.
    QFont CaptionFont() const;
    // The caption as it is drawn.
    QString ShownCaption() const;
    // How the caption is set in CaptionRect (Qt::AlignmentFlag and
    // Qt::TextFlag).
    int CaptionFlags() const;
    // The pixels of the widget the caption's lines take, as it is set in
    // CaptionRect: empty for a label with no words.
    QRect WordsRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void FitCaption();
    // The widget reaches below the box as far as the descenders of the last
    // line whose baseline lies in it: a height written for the font's
    // letters, or taken from its line height, must not cut off "g", "y" or
    // ")". Only the words' ink shows there; the ground and the border keep
    // to the box.
    void HoldDescenders();
    bool pressed_ = false;
};

class Line : public Control {
    Q_OBJECT
public:
    explicit Line(QWidget* parent = nullptr);

    // End points in twips of the container.
    Prop<double> X1{this, 0.0};
    Prop<double> Y1{this, 0.0};
    Prop<double> X2{this, 0.0};
    Prop<double> Y2{this, 0.0};
    Prop<int> BorderWidth{this, 1};  // pixels
    Prop<OleColor> BorderColor{this, vbBlack};

    void SetEnds(double x1, double y1, double x2, double y2) {
        X1 = x1;
        Y1 = y1;
        X2 = x2;
        Y2 = y2;
    }

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void FollowEnds();
};

class Shape : public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    Prop<int> BorderStyle{this, 1};  // 0 none, 1 solid, 2 dash, 3 dot
    Prop<int> BorderWidth{this, 1};
    Prop<OleColor> BorderColor{this, vbBlack};

    void CopyFrom(const Control& other) override;

protected:
    void paintEvent(QPaintEvent*) override;
};

class CheckBox : public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    Prop<QString> Caption{this};
    Prop<int> Value{this, 0};  // 0 unchecked, 1 checked, 2 grey

    void CopyFrom(const Control& other) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace tq

namespace tq {

// A container with an optional caption drawn as a group box ("Show Lessons").
class Frame : public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    Prop<QString> Caption{this};
    Prop<int> BorderStyle{this, 0};  // 0 none, 1 single line

    // The pointer left the frame, from whichever control on it, for another
    // window or out of the window. Moving onto a control on the frame is no
    // leaving.
    std::function<void()> onMouseLeave;

    void CopyFrom(const Control& other) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void leaveEvent(QEvent* e) override;
};

}  // namespace tq

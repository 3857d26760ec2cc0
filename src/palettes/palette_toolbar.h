#pragma once
// PaletteToolbar: the one toolbar of a palette window. Its buttons are
// addressed by 1-based index (separators count) and by key; each has a tool
// tip, a picture (an index into the palette's picture list), a style (push
// button or separator), a value (pressed 1, released 0) and visible and
// enabled states. A pressed button stays pressed until code releases it.
// The visible buttons flow left to right and wrap, at a button size chosen so
// that they all fit the palette's client area.
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace tq {

enum class PaletteId;

enum ButtonStyle { tbrDefault = 0, tbrSeparator = 3 };
enum ButtonValue { tbrUnpressed = 0, tbrPressed = 1 };

struct ToolbarButton {
    QString Key;
    QString ToolTipText;
    int Style = tbrDefault;
    int Image = 0;
    int Value = tbrUnpressed;
    bool Visible = true;
    bool Enabled = true;
};

// The position, from 1, of `key` in a list of keys whose order gives their
// values; 0 when it is not there.
template <size_t N>
int KeyPosition(const std::array<const char*, N>& keys, const QString& key) {
    for (size_t i = 0; i < N; ++i)
        if (key == QLatin1String(keys[i])) return static_cast<int>(i) + 1;
    return 0;
}

class PaletteToolbar : public QWidget {
    Q_OBJECT
public:
    PaletteToolbar(PaletteId palette, QWidget* parent);

    // The height of one row of buttons at their full size, with the margin
    // round them.
    static constexpr int kFullRowHeight = 40;

    PaletteId Palette() const { return palette_; }
    int Count() const { return static_cast<int>(buttons_.size()); }
    // Button n, 1..Count(); out of range is a programming error.
    const ToolbarButton& Button(int n) const;
    // The index of the button with this key; 0 when there is none.
    int IndexOf(const QString& key) const;

    void SetValue(int n, int value);
    void SetVisible(int n, bool visible);
    void SetEnabled(int n, bool enabled);
    void SetImage(int n, int image);

    // Redraws the toolbar now.
    void Refresh();

    // Where button n stands (empty when hidden or not laid out), in pixels.
    QRect ButtonRect(int n) const;
    // The width, in pixels, of a toolbar that holds its shown buttons in one
    // row at their full size.
    int OneRowWidth() const;

    // The click of an enabled button (not a separator); argument its index.
    std::function<void(int n)> onButtonClick;
    // The click of a shown button that is disabled: it gives no tool, but the
    // student asked for one, so the palette drops the tools armed before.
    std::function<void(int n)> onDisabledClick;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    ToolbarButton& At(int n);
    void Relayout();
    void Layout() const;
    int ButtonAt(const QPoint& pos) const;

    PaletteId palette_;
    std::vector<ToolbarButton> buttons_;
    mutable std::vector<QRect> rects_;  // per button, empty when not shown
    mutable QSize laidOut_;             // the size rects_ were made for
    int pressedIndex_ = 0;      // button under a mouse press
};

}  // namespace tq

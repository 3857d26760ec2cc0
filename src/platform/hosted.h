#pragma once
// Hosted<W>: a Control that carries a ready-made Qt widget (a list view, a
// rich text box, a scroll bar, a button) filling its box, so that the window
// code places it in twips like every other control.
#include <QResizeEvent>

#include "platform/control.h"

namespace tq {

template <class W>
class Hosted : public Control {
public:
    explicit Hosted(QWidget* parent = nullptr) : Control(parent), widget_(new W(this)) {
        widget_->setGeometry(rect());
    }
    W* operator->() const { return widget_; }
    W* get() const { return widget_; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        Control::resizeEvent(e);
        widget_->setGeometry(rect());
    }

private:
    W* widget_;
};

}  // namespace tq

#pragma once
// Building the fixed controls of a form: a control with its name and its
// place in twips.
#include <QString>

#include "platform/basic_controls.h"

namespace tq {

template <class T>
T* MakeControl(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* c = new T(parent);
    c->setObjectName(name);
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
    return c;
}

// A caption on the form's background.
inline Label* MakeLabel(QWidget* parent, const char* name, const QString& caption, double left, double top,
                        double width, double height) {
    auto* l = MakeControl<Label>(parent, name, left, top, width, height);
    l->Caption = caption;
    l->BackStyle = 0;
    return l;
}

}  // namespace tq

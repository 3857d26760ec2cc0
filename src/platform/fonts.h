#pragma once
// The fonts the lesson texts were designed with, mapped to installed ones of
// the same kind at the same point size.
#include <QFont>
#include <QString>

namespace tq {

// "MS Sans Serif" and "Arial" map to Liberation Sans, "Times New Roman" to
// Liberation Serif; other names are used as they are.
QFont MapFont(const QString& name, double pointSize, bool bold = false);

}  // namespace tq

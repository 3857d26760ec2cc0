#include "platform/fonts.h"

namespace tq {

QFont MapFont(const QString& name, double pointSize, bool bold) {
    QString family = name;
    if (name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 || name.compare("Arial", Qt::CaseInsensitive) == 0 ||
        name.isEmpty())
        family = QStringLiteral("Liberation Sans");
    else if (name.compare("Times New Roman", Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Serif");
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleHint(family.contains("Serif") ? QFont::Serif : QFont::SansSerif);
    return f;
}

}  // namespace tq

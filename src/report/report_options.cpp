/*
 * Turns the report options into the text of their file and back. ReportOptionsText writes the
 * level line and a line for each chosen lesson; ParseReportOptions splits such a text at CR LF and
 * passes the lines after the first to LessonNumberOf, which the options dialog also uses on its
 * list rows.
 */
#include "report/report_options.h"

#include "platform/numeric.h"
#include "platform/paths.h"
#include "theory/data_files.h"

namespace tq {


const std::array<QString, 4>& ReportLevels() {
    static const std::array<QString, 4> levels{QString(), QStringLiteral("Beginner"), QStringLiteral("Intermediate"),
                                               QStringLiteral("Advanced")};
    return levels;
}

QString ReportOptionsPath() { return DataFile(QStringLiteral("ReportOpt.cfg")); }

QString ReadReportOptionsText() {
    QString text;
    if (!ReadEncodedFile(ReportOptionsPath(), text, kMaxSmallFileBytes)) return QString();
    return text;
}

QString DefaultReportOptionsText() {
    std::array<bool, kLessonCount + 1> all{};
    all.fill(true);
    return ReportOptionsText(QString(), all);
}

int LessonNumberOf(const QString& text) {
    // Val reads far larger numbers than a lesson number: the range is checked
    // before converting, so that nothing overflows on the way.
    const double value = Val(text);
    const int n = value > 0 && value < kLessonCount + 1 ? RoundHalfEven(value) : 0;
    // Rounding can still go one past the last lesson: with 98 lessons, 98.7 passes the check
    // above, becomes 99 and gives 0 here.
    return n <= kLessonCount ? n : 0;
}

ReportOptions ParseReportOptions(const QString& text) {
    ReportOptions o;
    if (text.isEmpty()) return o;
    qsizetype at = text.indexOf(sCrLf);
    o.level = at < 0 ? text : text.left(at);
    // With "Beginner", CR LF, "3", CR LF, "12", from starts at 10, moves to 13 after the 3, and
    // the 12 is taken up to the end of the text.
    qsizetype from = at < 0 ? text.size() : at + sCrLf.size();
    while (from < text.size()) {
        at = text.indexOf(sCrLf, from);
        const qsizetype end = at < 0 ? text.size() : at;
        const int n = LessonNumberOf(text.mid(from, end - from));
        if (n != 0) {
            o.lessons[static_cast<size_t>(n)] = true;
            // BuildReportQuery filters by lesson only when this is set, so a text without a usable
            // lesson line leaves the report unfiltered by lesson.
            o.fLessonLines = true;
        }
        from = at < 0 ? text.size() : at + sCrLf.size();
    }
    return o;
}

QString ReportOptionsText(const QString& level, const std::array<bool, kLessonCount + 1>& lessons) {
    QString text = level + sCrLf;
    for (int n = 1; n <= kLessonCount; ++n)
        if (lessons[static_cast<size_t>(n)]) text += QString::number(n) + sCrLf;
    return text;
}

}  // namespace tq

#pragma once
// The report options: which difficulty and which lessons the student report
// lists. They live in ReportOpt.cfg (an encoded data file): the difficulty on
// the first line, then one chosen lesson number per line, every line ending
// in CR LF. The report and the options dialog share the current difficulty.
#include <QString>
#include <array>

#include "common/state.h"

namespace tq {

// The difficulty words by option index 1..3 (index 0, "All", is "").
const std::array<QString, 4>& ReportLevels();

// Options as read from the file's text.
struct ReportOptions {
    QString level;                                   // line 1
    std::array<bool, kLessonCount + 1> lessons{};    // 1..98: chosen
    bool fLessonLines = false;                       // at least one lesson line was taken
};

QString ReportOptionsPath();

// The text of the options file, "" when it is missing, cannot be read or is
// larger than kMaxSmallFileBytes.
QString ReadReportOptionsText();

// The default options: every difficulty and all 98 lessons.
QString DefaultReportOptionsText();

// Splits an options text into the difficulty line and the lesson lines. An
// empty text gives an empty level and no lesson lines. A lesson line whose
// number is outside 1..98 (text that is no number included) is ignored; a
// last line without its line end still counts.
ReportOptions ParseReportOptions(const QString& text);

// The file's text for a difficulty and the chosen lessons.
QString ReportOptionsText(const QString& level, const std::array<bool, kLessonCount + 1>& lessons);

// The lesson number a list row's or option line's text begins with, made a
// whole number; 0 when it begins with no number in 1..98.
int LessonNumberOf(const QString& text);

}  // namespace tq

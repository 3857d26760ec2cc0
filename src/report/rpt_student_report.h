#pragma once
// rptStudentReport: the student report window. A page painted like a printed
// report: a header per student row (product, date, name, column heads), one
// line per lesson row and the totals of the group underneath, each control at
// its place in its section, in twips. The page scrolls when it is longer than
// the window.
#include <QFont>
#include <QRectF>
#include <QScrollArea>
#include <QString>
#include <optional>
#include <vector>

#include "platform/form.h"
#include "report/report_query.h"

namespace tq {

// One control as it stands on the page.
struct ReportItem {
    QString section;        // "Student_Header", "LessonData_Detail", "Student_Footer"
    QString name;           // "Label1", "txtLessonName", "Shape1", ...
    QString text;           // what it shows; "" for the rule
    QRectF rect;            // left, top, width, height in twips within its section
    double sectionTop = 0;  // the section's top in twips from the top of the report's body
    Qt::Alignment align = Qt::AlignLeft;
    QFont font;
    bool rule = false;      // a line along the top of rect
};

// The formats of the report's fields: "0%" shows a fraction as a whole
// percentage, "0" a whole number; an empty value shows nothing. Unformatted
// numbers show as stored.
QString FormatPercent(std::optional<double> fraction);
QString FormatWhole(std::optional<double> value);
QString FormatPlain(double value);

class rptStudentReport : public Form {
    Q_OBJECT
public:
    rptStudentReport(std::vector<StudentGroup> groups, QWidget* owner);

    // The date shown in Label3, set when the window is built.
    QString Label3Caption;

    const std::vector<ReportItem>& Items() const { return items_; }
    // The first item of that name (in the first group for repeated ones).
    const ReportItem* Item(const QString& name) const;
    // Every item of that name, in page order.
    std::vector<const ReportItem*> ItemsNamed(const QString& name) const;

    QScrollArea* Scroller() const { return scroll_; }
    QWidget* Page() const { return page_; }
    // The height of the report's body in twips (all sections).
    double BodyHeight() const { return bodyHeight_; }

private:
    void LayOut();

    std::vector<StudentGroup> groups_;
    std::vector<ReportItem> items_;
    double bodyHeight_ = 0;
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
};

}  // namespace tq

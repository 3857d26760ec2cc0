/*
 * Lays out the student report as a flat list of positioned boxes and paints them on one scrollable
 * page. The constructor sets the date text first, then LayOut walks the groups and fills items_
 * and bodyHeight_ from the kControls table. The page is built after that, because it takes its own
 * copy of the items and a fixed size from the height. Positions stay in twips until paintEvent
 * turns them into pixels.
 */
#include "report/rpt_student_report.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/one_line_text.h"
#include "platform/twips.h"

namespace tq {
namespace {

// Sections in the order they are laid out, with their heights in twips.
constexpr double kPageHeader = 360;
// A section must be at least as tall as its lowest control reaches, or the next section would
// overlap it. The header's controls end at 960 twips, the detail's at 240 and the footer's at 672.
constexpr double kStudentHeader = 1020;
constexpr double kDetail = 240;
constexpr double kStudentFooter = 816;
// The footer's rule spans this full width; a control reaching further would run into the right
// margin.
constexpr double kReportWidth = 10368;
// White space around the body, so that the page reads like a printed sheet.
constexpr double kReportMargin = 360;

// Where a control's text comes from.
enum class Source {
    Fixed,
    // The table's text is only the beginning; LayOut appends AppCaption() to it.
    Product,
    Date,
    StudentName,
    LessonName,
    Difficulty,
    Completed,
    Average,
    Attempts,
    LessonCount,
    CompletedAverage,
    AverageAverage,
    AttemptsSum,
    // No text: a line drawn along the top edge of the box.
    Rule,
};

enum class Section { Header, Detail, Footer };

// One row of the table of controls. left and top are twips from the corner of the section, so the
// same row serves every repeat of that section. text is shown for Fixed, begins the text for
// Product, and is empty for the other sources.
struct ControlDef {
    Section section;
    const char* name;
    Source source;
    const char* text;
    double left, top, width, height;
    Qt::Alignment align;
    double points;  // 0: the report font
    bool bold;
};

// These give the horizontal part only; paintEvent adds AlignTop to each.
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment kAlignRight = Qt::AlignRight;
constexpr Qt::Alignment C = Qt::AlignHCenter;

// The report's controls. The report font is Arial 8.25 regular.
const ControlDef kControls[] = {
    {Section::Header, "Label1", Source::Product, "Product: ", 0, 0, 2880, 285, L, 12, true},
    {Section::Header, "Label2", Source::Fixed, "Date:", 5472, 0, 1296, 285, L, 12, true},
    {Section::Header, "Label3", Source::Date, "", 6336, 0, 3744, 285, L, 12, true},
    {Section::Header, "txtStudentName", Source::StudentName, "", 1728, 288, 2160, 240, L, 12, true},
    {Section::Header, "Label4", Source::Fixed, "Student Name:", 0, 288, 1875, 240, L, 12, true},
    {Section::Header, "Label5", Source::Fixed, "LessonName:", 0, 720, 1290, 240, L, 8.25, true},
    {Section::Header, "Label6", Source::Fixed, "Difficulty:", 6048, 720, 1005, 240, L, 8.25, true},
    {Section::Header, "lblCompleted", Source::Fixed, "Completed:", 7200, 720, 1005, 240, kAlignRight, 8.25, true},
    {Section::Header, "Label7", Source::Fixed, "Average:", 8208, 720, 870, 240, kAlignRight, 8.25, true},
    {Section::Header, "Label8", Source::Fixed, "Attempts:", 9216, 720, 870, 240, kAlignRight, 8.25, true},
    {Section::Detail, "txtLessonName", Source::LessonName, "", 0, 0, 5760, 240, L, 0, false},
    {Section::Detail, "txtDifficulty", Source::Difficulty, "", 6048, 0, 1008, 240, L, 0, false},
    {Section::Detail, "txtCompleted", Source::Completed, "", 7200, 0, 1008, 240, kAlignRight, 0, false},
    {Section::Detail, "txtAverage", Source::Average, "", 8208, 0, 720, 240, kAlignRight, 0, false},
    {Section::Detail, "Label9", Source::Fixed, "%", 8928, 0, 285, 240, L, 0, false},
    {Section::Detail, "txtAttempts", Source::Attempts, "", 9216, 0, 870, 240, C, 0, false},
    {Section::Footer, "Label12", Source::Fixed, "Number of Lessons", 3312, 144, 2025, 285, kAlignRight, 9.75, true},
    {Section::Footer, "lblTotComplete", Source::Fixed, "Total Completed", 5328, 144, 1725, 285, kAlignRight, 9.75, true},
    {Section::Footer, "lblTotAv", Source::Fixed, "Total Average", 7056, 144, 1440, 285, kAlignRight, 9.75, true},
    {Section::Footer, "lblTotAtt", Source::Fixed, "Total Attempts", 8640, 144, 1575, 285, kAlignRight, 9.75, true},
    {Section::Footer, "Shape1", Source::Rule, "", 0, 432, 10368, 0, L, 0, false},
    {Section::Footer, "Function3", Source::LessonCount, "", 4320, 432, 1005, 240, kAlignRight, 9.75, true},
    {Section::Footer, "Function2", Source::CompletedAverage, "", 6192, 432, 870, 240, kAlignRight, 9.75, true},
    {Section::Footer, "fndAve", Source::AverageAverage, "", 7632, 432, 720, 240, kAlignRight, 9.75, true},
    {Section::Footer, "Label11", Source::Fixed, "%", 8352, 432, 285, 240, L, 9.75, true},
    {Section::Footer, "Function1", Source::AttemptsSum, "", 9216, 432, 1005, 240, kAlignRight, 9.75, true},
};

const char* SectionName(Section s) {
    switch (s) {
    case Section::Header: return "Student_Header";
    case Section::Detail: return "LessonData_Detail";
    case Section::Footer: return "Student_Footer";
    }
    return "";
}

// Halves go away from zero: 12.5 gives 13 and -12.5 gives -13. llround has no defined result for a
// value that is not finite, which is why both callers test for that first.
long long RoundHalfAway(double v) { return std::llround(v); }

// The painted page: white, with the body inside the margins.
class ReportPage : public QWidget {
public:
    ReportPage(std::vector<ReportItem> items, double bodyHeight, QWidget* parent)
        : QWidget(parent), items_(std::move(items)) {
        setObjectName(QStringLiteral("ReportPage"));
        // The margin counts twice, once for each side. A body of 2676 twips makes a page 3396
        // twips high.
        setFixedSize(TwipsToPixels(kReportWidth + 2 * kReportMargin), TwipsToPixels(bodyHeight + 2 * kReportMargin));
        // paintEvent fills the whole rectangle itself, so Qt need not paint a background first.
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        for (const ReportItem& item : items_) {
            // A box's place is the margin, plus the top of its section, plus its own offset. For a
            // lesson line whose section starts at 1380 twips, the text begins 1740 twips down the
            // page.
            const QRectF r((kReportMargin + item.rect.left()) / kTwipsPerPixel,
                           (kReportMargin + item.sectionTop + item.rect.top()) / kTwipsPerPixel,
                           item.rect.width() / kTwipsPerPixel, item.rect.height() / kTwipsPerPixel);
            // Tested before the empty text below, since a rule has no text and would otherwise be
            // skipped.
            if (item.rule) {
                p.setPen(QPen(Qt::black, 1));
                // The half pixel centres the one-pixel pen on a row of pixels instead of on the
                // edge between two rows.
                p.drawLine(QPointF(r.left(), r.top() + 0.5), QPointF(r.right(), r.top() + 0.5));
                continue;
            }
            if (item.text.isEmpty()) continue;
            // The painter and the measuring below must use the same font, or the ellipsis would be
            // placed for a different text width.
            p.setFont(item.font);
            // A text longer than its box ends in an ellipsis instead of a cut glyph.
            const QString shown = QFontMetricsF(item.font).elidedText(item.text, Qt::ElideRight, r.width());
            p.drawText(r, static_cast<int>(item.align | Qt::AlignTop | Qt::TextSingleLine), shown);
        }
    }

private:
    const std::vector<ReportItem> items_;
};

}  // namespace

// 0.256 becomes 25.6 and is shown as "26%". A missing value, such as the fraction of a lesson
// without exercises, gives an empty text, which the page does not paint.
QString FormatPercent(std::optional<double> fraction) {
    if (!fraction || !std::isfinite(*fraction)) return QString();
    return QString::number(RoundHalfAway(*fraction * 100)) + "%";
}

QString FormatWhole(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return QString();
    return QString::number(RoundHalfAway(*value));
}

// Up to 15 significant digits without trailing zeros: 87.5 stays "87.5" and 90 is "90". A count up
// to 2147483647 has ten digits, so it never appears with an exponent.
QString FormatPlain(double value) { return QString::number(value, 'g', 15); }

rptStudentReport::rptStudentReport(std::vector<StudentGroup> groups, QWidget* owner)
    : Form(QStringLiteral("rptStudentReport"), owner, Qt::Dialog), groups_(std::move(groups)) {
    setWindowTitle(QStringLiteral("Student Report"));
    resize(TwipsToPixels(11640), TwipsToPixels(7680));
    move(TwipsToPixels(60), TwipsToPixels(345));

    // Initialisation: the date of the report.
    Label3Caption = QLocale::system().toString(TheClock().Now().date(), QLocale::LongFormat);

    LayOut();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrReport"));
    // Takes effect where the window has more room than the page needs, as with a short report; the
    // page then stands at the top centre.
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    page_ = new ReportPage(items_, bodyHeight_, scroll_);
    // The scroll area takes ownership of the page. As it is not told to resize its widget, the
    // page keeps its fixed size and is scrolled.
    scroll_->setWidget(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

// Moves y down the body in twips, adding a section's fixed height once its controls are placed.
// One student with two lessons has the header at 360, the lines at 1380 and 1620, the footer at
// 1860 and the end at 2676.
void rptStudentReport::LayOut() {
    // Without this, a second run would append its boxes to those of the first.
    items_.clear();
    double y = kPageHeader;
    auto place = [this](const ControlDef& c, double top, const QString& text) {
        ReportItem item;
        item.section = QString::fromLatin1(SectionName(c.section));
        item.name = QString::fromLatin1(c.name);
        // Every box is one line (a name from the file may hold line breaks).
        item.text = OneLineText(text);
        // The rectangle stays relative to the section, and the section's top is kept beside it;
        // paintEvent adds the two.
        item.rect = QRectF(c.left, c.top, c.width, c.height);
        item.sectionTop = top;
        item.align = c.align;
        item.font = MapFont(QStringLiteral("Arial"), c.points > 0 ? c.points : 8.25, c.bold);
        item.rule = c.source == Source::Rule;
        items_.push_back(std::move(item));
    };
    for (const StudentGroup& group : groups_) {
        // A group without lesson lines still gets its header and footer: the footer then shows 0
        // lessons and 0 attempts, and both averages stay empty.
        const GroupTotals totals = TotalsOf(group);
        for (const ControlDef& c : kControls) {
            if (c.section != Section::Header) continue;
            // The product is this program, named as its window's caption names it.
            const QString text = c.source == Source::Date          ? Label3Caption
                                 : c.source == Source::StudentName ? group.studentName
                                 : c.source == Source::Product     ? QString::fromUtf8(c.text) + AppCaption()
                                                                   : QString::fromUtf8(c.text);
            place(c, y, text);
        }
        y += kStudentHeader;
        for (const LessonLine& line : group.lines) {
            // The whole table is walked for every line and rows of other sections are skipped, so
            // the boxes of a section follow the order of the table.
            for (const ControlDef& c : kControls) {
                if (c.section != Section::Detail) continue;
                QString text;
                switch (c.source) {
                case Source::LessonName: text = line.lessonName; break;
                case Source::Difficulty: text = line.difficulty; break;
                case Source::Completed: text = FormatPercent(line.completed); break;
                // The percent sign is a control of its own here (Label9) and in the footer
                // (Label11), whereas FormatPercent puts one into the completed text.
                case Source::Average: text = FormatPlain(line.average); break;
                case Source::Attempts: text = FormatPlain(line.attempts); break;
                default: text = QString::fromUtf8(c.text); break;
                }
                place(c, y, text);
            }
            y += kDetail;
        }
        for (const ControlDef& c : kControls) {
            if (c.section != Section::Footer) continue;
            QString text;
            switch (c.source) {
            case Source::LessonCount: text = QString::number(totals.lessons); break;
            case Source::CompletedAverage: text = FormatPercent(totals.completed); break;
            case Source::AverageAverage: text = FormatWhole(totals.average); break;
            case Source::AttemptsSum: text = FormatWhole(totals.attempts); break;
            // Serves the labels, and also the rule, whose text in the table is empty.
            default: text = QString::fromUtf8(c.text); break;
            }
            place(c, y, text);
        }
        y += kStudentFooter;
    }
    // The sum of the top space and all sections; without any group it is just kPageHeader.
    bodyHeight_ = y;
}

// Names repeat with their sections, so this finds the first in layout order: "txtLessonName" gives
// the first lesson line of the report. The pointer leads into items_ and is valid only until
// LayOut runs again; it is null when no box has the name.
const ReportItem* rptStudentReport::Item(const QString& name) const {
    for (const ReportItem& item : items_)
        if (item.name == name) return &item;
    return nullptr;
}

// One entry for each repeat, from the top down: "fndAve" gives one for each student,
// "txtLessonName" one for each lesson line of all students. An unknown name gives an empty vector.
// The pointers last no longer than the one from Item.
std::vector<const ReportItem*> rptStudentReport::ItemsNamed(const QString& name) const {
    std::vector<const ReportItem*> r;
    for (const ReportItem& item : items_)
        if (item.name == name) r.push_back(&item);
    return r;
}

}  // namespace tq

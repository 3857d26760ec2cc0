/*
 * Checks the student report as the user meets it: the window with its items, the drawn page, the
 * menu, toolbar and player dialog that open it, and the message shown when it cannot be built.
 * Forms run modally, so a test registers a callback for a form by name, triggers the action, and
 * the callback inspects the form while it is open; message boxes are recorded and read afterwards.
 * Positions are in twips, 15 to a pixel, and are compared with a fixed layout table. Several tests
 * also check that the current player and the mouse cursor are as before once the report is over.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlDatabase>
#include <sys/stat.h>

#include "platform/twips.h"
#include "players/frm_player.h"
#include "report/frm_report_options.h"
#include "report_fixture.h"
#include "lesson_table/lesson_catalogue.h"

namespace student_report_test {

using namespace tq;
using namespace tqtest;

namespace {

// One control of the report: its section, name and text, its box in twips relative to the section,
// and its font. A nullptr text stands for the date label, whose text depends on the system's
// locale.
struct Expected {
    const char* section;
    const char* name;
    const char* text;  // nullptr: filled from the data
    double left, top, width, height;
    Qt::Alignment align;
    double points;
    bool bold;
};

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;
constexpr Qt::Alignment C = Qt::AlignHCenter;

// The texts are those of a report on lessons 1, 12 and 95. A detail control is looked up by name,
// which finds the first line, so these rows show lesson 1: 6 of 15 exercises is 40%. The footer
// has the totals of the three lines, with 37% from the mean of 40%, 33.3% and 37.5%.
const Expected kLayout[] = {
    {"Student_Header", "Label1", "Product: Tonquill 2.1", 0, 0, 2880, 285, L, 12, true},
    {"Student_Header", "Label2", "Date:", 5472, 0, 1296, 285, L, 12, true},
    {"Student_Header", "Label3", nullptr, 6336, 0, 3744, 285, L, 12, true},
    {"Student_Header", "txtStudentName", "Ann", 1728, 288, 2160, 240, L, 12, true},
    {"Student_Header", "Label4", "Student Name:", 0, 288, 1875, 240, L, 12, true},
    {"Student_Header", "Label5", "LessonName:", 0, 720, 1290, 240, L, 8.25, true},
    {"Student_Header", "Label6", "Difficulty:", 6048, 720, 1005, 240, L, 8.25, true},
    {"Student_Header", "lblCompleted", "Completed:", 7200, 720, 1005, 240, R, 8.25, true},
    {"Student_Header", "Label7", "Average:", 8208, 720, 870, 240, R, 8.25, true},
    {"Student_Header", "Label8", "Attempts:", 9216, 720, 870, 240, R, 8.25, true},
    {"LessonData_Detail", "txtLessonName", "1.  Name the Treble and Bass Clef Notes", 0, 0, 5760, 240, L, 8.25, false},
    {"LessonData_Detail", "txtDifficulty", "Beginner", 6048, 0, 1008, 240, L, 8.25, false},
    {"LessonData_Detail", "txtCompleted", "40%", 7200, 0, 1008, 240, R, 8.25, false},
    {"LessonData_Detail", "txtAverage", "85", 8208, 0, 720, 240, R, 8.25, false},
    {"LessonData_Detail", "Label9", "%", 8928, 0, 285, 240, L, 8.25, false},
    {"LessonData_Detail", "txtAttempts", "4", 9216, 0, 870, 240, C, 8.25, false},
    {"Student_Footer", "Label12", "Number of Lessons", 3312, 144, 2025, 285, R, 9.75, true},
    {"Student_Footer", "lblTotComplete", "Total Completed", 5328, 144, 1725, 285, R, 9.75, true},
    {"Student_Footer", "lblTotAv", "Total Average", 7056, 144, 1440, 285, R, 9.75, true},
    {"Student_Footer", "lblTotAtt", "Total Attempts", 8640, 144, 1575, 285, R, 9.75, true},
    {"Student_Footer", "Shape1", "", 0, 432, 10368, 0, L, 8.25, false},
    {"Student_Footer", "Function3", "3", 4320, 432, 1005, 240, R, 9.75, true},
    {"Student_Footer", "Function2", "37%", 6192, 432, 870, 240, R, 9.75, true},
    {"Student_Footer", "fndAve", "80", 7632, 432, 720, 240, R, 9.75, true},
    {"Student_Footer", "Label11", "%", 8352, 432, 285, 240, L, 9.75, true},
    {"Student_Footer", "Function1", "17", 9216, 432, 1005, 240, R, 9.75, true},
};

// Share of the pixels that are not white.
double InkShare(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ++ink;
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

}  // namespace

// Compares each control with the layout table and then follows the sections down the page. The
// detail lines repeat the same boxes, so a later line differs only in its sectionTop and its data.
TEST_F(ReportTest, TheWindowShowsTheTablesControlsAtTheirPlaces) {
    WriteOptions("\r\n1\r\n12\r\n95\r\n");
    ViewReport([this](rptStudentReport& r) {
        EXPECT_EQ(r.windowTitle(), "Student Report");
        EXPECT_EQ(r.parentWidget(), &frm);
        EXPECT_EQ(r.size(), QSize(776, 512));
        EXPECT_EQ(r.Label3Caption, QLocale::system().toString(QDate(2026, 12, 12), QLocale::LongFormat));
        // The header names this program as its window's caption does, whole
        // within its box.
        const ReportItem& product = *r.Item("Label1");
        EXPECT_EQ(product.text, "Product: " + frm.windowTitle());
        // The font measures in pixels and the box is in twips, so the box is converted first: 2880
        // twips are 192 pixels.
        EXPECT_LE(QFontMetricsF(product.font).horizontalAdvance(product.text), TwipsToPixels(product.rect.width()));
        for (const Expected& e : kLayout) {
            SCOPED_TRACE(e.name);
            const ReportItem* item = r.Item(e.name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->section, e.section);
            EXPECT_EQ(item->text, e.text ? QString::fromUtf8(e.text) : r.Label3Caption);
            EXPECT_EQ(item->rect, QRectF(e.left, e.top, e.width, e.height));
            EXPECT_EQ(item->align, e.align);
            EXPECT_EQ(item->font.family(), "Liberation Sans");
            EXPECT_EQ(item->font.pointSizeF(), e.points);
            EXPECT_EQ(item->font.bold(), e.bold);
        }
        // Page header 360, student header 1020, a line 240 each, footer 816.
        EXPECT_EQ(r.Item("Label1")->sectionTop, 360);
        const auto names = r.ItemsNamed("txtLessonName");
        ASSERT_EQ(names.size(), 3u);
        // The first line starts at 360 + 1020 = 1380 and the second 240 lower. The footer follows
        // the third line at 1380 + 3 * 240 = 2100, and its 816 make the body 2916 high.
        EXPECT_EQ(names[1]->sectionTop, 1620);
        EXPECT_EQ(names[2]->text, QString::fromUtf8(LessonInfoOf(95).title));
        EXPECT_EQ(r.ItemsNamed("txtCompleted")[1]->text, "33%");
        // 3 of 8 exercises is 37.5%, which is rounded up.
        EXPECT_EQ(r.ItemsNamed("txtCompleted")[2]->text, "38%");
        EXPECT_EQ(r.ItemsNamed("txtAverage")[2]->text, "70");
        EXPECT_EQ(r.Item("Function3")->sectionTop, 2100);
        EXPECT_EQ(r.BodyHeight(), 2916);
        EXPECT_TRUE(r.Item("Shape1")->rule);
    });
}

TEST_F(ReportTest, TheReportRendersAsAPrintedPageAndScrollsWhenLong) {
    // All 98 lessons with some progress, so that the page is long.
    QString block = "begin\r\nname=Ann\r\n";
    // Gives every third lesson from 1 to 97 varied progress; for n = 4 the line is
    // lesson4=L2S59M1Q4. The other lessons are listed too, which is what makes the page 98 lines
    // long.
    for (int n = 1; n <= kLessonCount; n += 3)
        block += QStringLiteral("lesson%1=L%2S%3M%4Q%5\r\n").arg(n).arg(2 + n % 4).arg(55 + n % 45).arg(n % 3).arg(n % 7);
    WritePlayers(block + "end\r\n");
    ViewReport([](rptStudentReport& r) {
        // Scroll bars get their ranges when the window is laid out, so it has to be shown and its
        // events processed before they are read.
        r.show();
        QApplication::processEvents();
        EXPECT_GT(r.Scroller()->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(r.Scroller()->horizontalScrollBar()->maximum(), 0);

        const QImage page = r.Page()->grab().toImage();
        // The page is the report's width plus 720 twips of margin, 360 on each side: 11088 / 15
        // gives 739 pixels after integer division. The height adds the sections in the same way,
        // 26436 / 15 = 1762.
        EXPECT_EQ(page.width(), (10368 + 720) / 15);
        EXPECT_EQ(page.height(), (360 + 1020 + 98 * 240 + 816 + 720) / 15);
        ASSERT_TRUE(page.save(QDir(Fakes().dataFolder).filePath("report.png")));
        // Setting this variable to a path keeps a picture of the page, and one of the window
        // beside it, for looking at by eye; the checks do not depend on it.
        if (const QByteArray keep = qgetenv("TONQUILL_REPORT_PNG"); !keep.isEmpty()) {
            page.save(QString::fromLocal8Bit(keep));
            r.grab().save(QString::fromLocal8Bit(keep) + ".window.png");
        }
        // Text on white: some ink, far from all of it.
        const double ink = InkShare(page);
        EXPECT_GT(ink, 0.01);
        EXPECT_LT(ink, 0.3);
        // The rule above the totals runs across the report.
        const int ruleY = (360 + 360 + 1020 + 98 * 240 + 432) / 15;
        int dark = 0;
        for (int y = ruleY - 1; y <= ruleY + 1; ++y) {
            int row = 0;
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++row;
            dark = std::max(dark, row);
        }
        // The rule is 691 pixels long, and two may be lost at its ends.
        EXPECT_GE(dark, 10368 / 15 - 2);
        // The first lesson line has ink where its title stands and none in the gap after the difficulty.
        const QImage line = page.copy(QRect(24, (360 + 360 + 1020) / 15, 10368 / 15, 16));
        EXPECT_GT(InkShare(line.copy(0, 0, 200, 16)), 0.02);
        // The difficulty box ends at 7056 twips and the next column begins at 7200, pixels 470 and
        // 480. Leaving two pixels free at each side keeps smoothed edges out and checks the six
        // between them.
        EXPECT_EQ(InkShare(line.copy(7056 / 15 + 2, 0, 7200 / 15 - 7056 / 15 - 4, 16)), 0.0);
    });
}

// No options are written first, so the report falls back to the defaults and lists all 98 lessons.
TEST_F(ReportTest, TheToolbarButtonShowsTheSameReport) {
    Fakes().modal.OnForm("rptStudentReport", [this](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), &frm);
        EXPECT_EQ(static_cast<rptStudentReport*>(w)->ItemsNamed("txtLessonName").size(), 98u);
    });
    frm.ToolbarButton[6]->trigger();
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
    // The default options were written back.
    QString text;
    // The options file has to exist now although the test did not create it.
    ASSERT_TRUE(ReadEncodedFile(ReportOptionsPath(), text));
    EXPECT_EQ(text, DefaultReportOptionsText());
}

// Of the lessons with progress only 95 is Advanced, so the total of attempts is its 9. The level
// also has to stay in the global after the report.
TEST_F(ReportTest, TheLevelOfTheFileFiltersTheReportAndIsKept) {
    WriteOptions("Advanced\r\n");
    ViewReport([](rptStudentReport& r) {
        for (const ReportItem* item : r.ItemsNamed("txtDifficulty")) EXPECT_EQ(item->text, "Advanced");
        EXPECT_EQ(r.ItemsNamed("txtStudentName").size(), 1u);
        EXPECT_EQ(r.Item("Function1")->text, "9");
    });
    EXPECT_EQ(g.sReportLevel, "Advanced");
}

// Each case puts something unusable at the database's path, asks for the report and expects one
// message with a reason, no form, no waiting cursor and the same player as before. No callback is
// registered for the form, since it must not open.
TEST_F(ReportTest, ADatabaseThatCannotBeUsedIsReportedAndNothingIsShown) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // A second connection holding the write lock for the whole report.
    QString lockName = "lock-holder";
    // The endless view has no LIMIT, so reading it to the end would never finish, and opening a
    // pipe that nobody writes to can block. These cases must end in a message instead of a hang.
    // The long value is one byte over the limit for a single value.
    const Case cases[] = {
        {"not a database", [] {
             QFile f(StudentDatabasePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }},
        {"a folder", [] { ASSERT_TRUE(QDir().mkpath(StudentDatabasePath())); }},
        {"a lesson table without its columns",
         [] { Exec("CREATE TABLE Lesson (LessonNumber INTEGER, Notes TEXT)"); }},
        {"a lesson table replaced by an endless view",
         [] {
             Exec("CREATE VIEW Lesson AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                  "SELECT 1 AS StudentID, x AS LessonNumber, 'v' AS LessonName, 'Beginner' AS Difficulty, "
                  "10 AS TotExercises, 1 AS LLevel, 50 AS Average, 1 AS HighestLevel, 1 AS Attempts FROM c");
         }},
        {"a value longer than the tutor reads",
         [] {
             Exec({"CREATE TABLE Lesson (StudentID INTEGER, LessonNumber INTEGER, LessonName TEXT, Difficulty TEXT, "
                   "TotExercises REAL, LLevel REAL, Average REAL, HighestLevel INTEGER, Attempts REAL)",
                   "INSERT INTO Lesson (StudentID, LessonNumber) VALUES (1, 5)",
                   QString("INSERT INTO Lesson (StudentID, LessonNumber, Difficulty) VALUES (1, 5, printf('%.*c', %1, 'd'))")
                       .arg(kMaxStudentValueBytes + 1)});
         }},
        {"a pipe", [] { ASSERT_EQ(mkfifo(QFile::encodeName(StudentDatabasePath()).constData(), 0600), 0); }},
        {"locked", [lockName] {
             // The connection stays in Qt's registry under its name after the local object is
             // gone, so the exclusive lock outlives this function and is still held while the
             // report is tried.
             QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", lockName);
             holder.setDatabaseName(StudentDatabasePath());
             ASSERT_TRUE(holder.open());
             QSqlQuery q(holder);
             ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case may have left a file, a pipe or a folder. QFile::remove does not delete a
        // folder, so both calls are needed before the next spoil.
        QFile::remove(StudentDatabasePath());
        QDir(StudentDatabasePath()).removeRecursively();
        c.spoil();
        const bool notADatabase = QString(c.what) == "not a database";
        // Only a plain file is read back, as reading the folder makes no sense and reading the
        // pipe could block. The comparison later shows that a foreign file at this path is not
        // overwritten.
        const QByteArray before = notADatabase ? Bytes(StudentDatabasePath()) : QByteArray();
        Fakes().modal.messages.clear();
        frm.mnuViewReport->trigger();  // no report form may be shown
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);
        const MessageRequest& m = Fakes().modal.messages[0];
        EXPECT_TRUE(m.prompt.startsWith("The student report cannot be built.\r\n")) << m.prompt.toStdString();
        // After the fixed first line there must be more than five characters of explanation.
        EXPECT_GT(m.prompt.size(), QString("The student report cannot be built.\r\n").size() + 5);
        EXPECT_EQ(m.title, "Student Report");
        EXPECT_EQ(IconOfStyle(m.style), vbExclamation);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(g.sPlayerName, "Ann");
        if (notADatabase) {
            EXPECT_EQ(Bytes(StudentDatabasePath()), before);
        }
        EXPECT_EQ(forms::Find("rptStudentReport"), nullptr);
    }
    {
        // Finds the lock holder by name; false means that it is not to be opened again. The inner
        // block destroys the handle before removeDatabase, because Qt requires that no handle of a
        // connection is in use when it is removed.
        QSqlDatabase holder = QSqlDatabase::database(lockName, false);
        QSqlQuery(holder).exec("ROLLBACK");
        holder.close();
    }
    QSqlDatabase::removeDatabase(lockName);
    // The tutor goes on: once the file is usable again, the report comes.
    ViewReport([](rptStudentReport& r) { EXPECT_EQ(r.Item("txtStudentName")->text, "Ann"); });
}

// The database code lives in a module beside the program that the report
// opens; without it the report says why it cannot be built.
TEST_F(ReportTest, TheReportGoesThroughTheDatabaseModuleAndSaysWhenItCannotBeLoaded) {
    const QString module = StudentStoreModule();
    ASSERT_TRUE(QFileInfo(module).isFile()) << module.toStdString();
    // The module path is a global setting reached by reference, so it is put back even when an
    // ASSERT ends the test early.
    const auto restore = qScopeGuard([module] { StudentStoreModule() = module; });
    struct Case {
        QString module;
        QString reason;  // what the message says after the module's name
    };
    // The two cases fail at different steps: the first path cannot be opened, and the second is a
    // library that loads but lacks the factory function. The reasons are the wording of the Linux
    // dynamic loader.
    const Case cases[] = {
        {"/nonexistent/tonquill_sql.so", "cannot open shared object file"},
        {"libc.so.6", QString("undefined symbol: ") + kStudentStoreFactory},  // a library, but not the module
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module.toStdString());
        StudentStoreModule() = c.module;
        Fakes().modal.messages.clear();
        frm.mnuViewReport->trigger();  // no report form may be shown
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);
        const MessageRequest& m = Fakes().modal.messages[0];
        EXPECT_TRUE(m.prompt.startsWith("The student report cannot be built.\r\n"
                                        "The student database module cannot be loaded: "))
            << m.prompt.toStdString();
        EXPECT_TRUE(m.prompt.contains(c.module) && m.prompt.contains(c.reason)) << m.prompt.toStdString();
        EXPECT_EQ(m.title, "Student Report");
        EXPECT_EQ(IconOfStyle(m.style), vbExclamation);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(forms::Find("rptStudentReport"), nullptr);
        // The module is loaded before anything is created, so a failure leaves no database file
        // behind. This holds as a check because no report has been built yet in this test.
        EXPECT_FALSE(QFile::exists(StudentDatabasePath()));
    }

    // With the module back the report is built through it.
    StudentStoreModule() = module;
    ViewReport([](rptStudentReport& r) {
        EXPECT_EQ(r.Item("txtStudentName")->text, "Ann");
        EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 98u);
    });
    EXPECT_EQ(Column("SELECT Attempts FROM Lesson WHERE LessonNumber = 95"), QVariantList{9.0});
}

namespace {

// Opens the player dialog on top of the main window for the tests below. The QPointer does not own
// the dialog and becomes null if it is deleted elsewhere. Load is checked with EXPECT, since
// ASSERT cannot be used in a constructor.
struct PlayerDialogReportTest : ReportTest {
    QPointer<frmPlayer> dlg;
    PlayerDialogReportTest() {
        frm.show();
        dlg = new frmPlayer(&frm);
        EXPECT_TRUE(dlg->Load());
    }
    // Selects a player as a click would; an empty name leaves nothing selected. setCurrentItem
    // does not send a click, so the handler is called by hand. A failed ASSERT returns from this
    // helper only, and the test goes on.
    void Select(const QString& name) {
        dlg->lbxNames->clearSelection();
        if (name.isEmpty()) return;
        const auto items = dlg->lbxNames->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dlg->lbxNames->setCurrentItem(items.front());
        dlg->lbxNames_Click();
    }
};

}  // namespace

// With nothing selected the current player is reported. Another player's report must not change
// the global name, neither while the form is open nor after it closes.
TEST_F(PlayerDialogReportTest, ViewReportsTheSelectedPlayerAndKeepsTheCurrentOne) {
    struct Case {
        const char* selected;
        const char* reported;
    };
    const Case cases[] = {{"Bob", "Bob"}, {"Ann", "Ann"}, {"", "Ann"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        Select(c.selected);
        const QString reported = c.reported;
        Fakes().modal.OnForm("rptStudentReport", [this, reported](QWidget* w) {
            auto& r = *static_cast<rptStudentReport*>(w);
            EXPECT_EQ(r.parentWidget(), dlg.data());
            EXPECT_EQ(r.Item("txtStudentName")->text, reported);
            // Bob has one attempt in lesson 3, Ann 17 in all.
            EXPECT_EQ(r.Item("Function1")->text, reported == "Bob" ? "2" : "17");
            EXPECT_EQ(g.sPlayerName, "Ann");
        });
        dlg->cmdReport->click();
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        EXPECT_EQ(g.sPlayerName, "Ann");
        // The cases share one database, and each report renames its single student row instead of
        // adding another.
        EXPECT_EQ(Column("SELECT StudentName FROM Student"), QVariantList{reported});
    }
}

// The folder at the database's path makes the report fail while the other player is selected, so
// the current name and the cursor have to be right on the error path too.
TEST_F(PlayerDialogReportTest, ViewKeepsTheCurrentPlayerWhenTheDatabaseFails) {
    ASSERT_TRUE(QDir().mkpath(StudentDatabasePath()));
    Select("Bob");
    dlg->cmdReport->click();
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(g.sPlayerName, "Ann");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Cancelling inside the callback ends the modal form; without it the click below would not return
// in the way the user's does.
TEST_F(PlayerDialogReportTest, CustomizeOpensTheOptionsOwnedByTheDialog) {
    Fakes().modal.OnForm("frmReportOptions", [this](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), dlg.data());
        static_cast<frmReportOptions*>(w)->cmdCancel_Click();
    });
    dlg->cmdCustReport->click();
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

// Goes from the options form to the next report: OK saves the chosen level, and the report started
// afterwards has to use it. Button 1 is Beginner, as the listed difficulties show.
TEST_F(ReportTest, ConfigureCustomizeReportOpensTheOptionsOwnedByTheMainWindow) {
    Fakes().modal.OnForm("frmReportOptions", [this](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), &frm);
        auto* d = static_cast<frmReportOptions*>(w);
        d->optLevel[1]->click();
        d->cmdOK_Click();
    });
    frm.mnuConfigReport->trigger();
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
    // The next report lists the lessons of that difficulty only.
    ViewReport([](rptStudentReport& r) {
        for (const ReportItem* item : r.ItemsNamed("txtDifficulty")) EXPECT_EQ(item->text, "Beginner");
        // Lesson 1 is the first Beginner lesson, and its 6 of 15 exercises give the 40%.
        EXPECT_EQ(r.Item("txtCompleted")->text, "40%");
    });
}

}  // namespace student_report_test

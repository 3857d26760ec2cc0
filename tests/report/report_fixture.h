#pragma once
// A main window loaded as at start-up with a few players, and helpers to run
// the student report and look into the student database.
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

#include "players/player_fixture.h"
#include "report/report_options.h"
#include "report/rpt_student_report.h"
#include "report/sql/student_database.h"
#include "report/student_report.h"
#include "shell/lesson_list.h"
#include "shell/menus.h"

namespace tqtest {

// Ann has progress in lessons 1, 12 and 95; Bob in lesson 3.
inline const char* const kTwoPlayers =
    "begin\r\nname=Ann\r\nlesson1=L5S85M6Q4\r\nlesson12=L3S85M2Q4\r\nlesson95=L4S70M3Q9\r\nend\r\n"
    "begin\r\nname=Bob\r\nlesson3=L2S90M1Q2\r\nend\r\n";

struct ReportTest : PlayerTest {
    ReportTest() {
        tq::g.sReportLevel.clear();
        WritePlayers(QString::fromLatin1(kTwoPlayers));
        tq::g.sPlayerName = "Ann";
        tq::SetupLessonList(frm);
        tq::UpdateMenu(frm);
    }
    ~ReportTest() override { tq::g.sReportLevel.clear(); }

    static void WriteOptions(const QString& text) {
        ASSERT_TRUE(tq::WriteEncodedFile(tq::ReportOptionsPath(), text));
    }

    // Runs the report through View > Report; `look` sees the report window.
    void ViewReport(std::function<void(tq::rptStudentReport&)> look) {
        Fakes().modal.OnForm("rptStudentReport",
                             [look](QWidget* w) { look(*static_cast<tq::rptStudentReport*>(w)); });
        frm.mnuViewReport->trigger();
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The values of one column of a query over the student database.
    static QVariantList Column(const QString& sql) {
        QVariantList r;
        tq::StudentDatabase db;
        EXPECT_TRUE(db.IsOpen()) << db.Error().toStdString();
        {
            QSqlQuery q(db.Db());
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            while (q.next()) r << q.value(0);
        }
        return r;
    }
    // Runs statements on the student database as any other program would,
    // without the guards of the tutor's own connection.
    static void Exec(std::initializer_list<QString> statements) {
        const QString name = QStringLiteral("report-test-exec");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(tq::StudentDatabasePath());
            ASSERT_TRUE(db.open());
            for (const QString& sql : statements) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    static void Exec(const QString& sql) { Exec({sql}); }
};

}  // namespace tqtest

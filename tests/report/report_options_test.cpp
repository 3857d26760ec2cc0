/*
 * Checks the student report's options from the text up to the dialog. The plain tests parse and
 * build the text, a level line followed by one lesson number per line, and try the size limit of
 * its file. The dialog tests share that file and the process-wide g.sReportLevel: they set up one
 * or both, open the dialog, click, and compare the rows and ticks, and often the saved text, with
 * lists taken from the lesson catalogue. A level click reaches g.sReportLevel at once, while ticks
 * reach the file only through OK.
 */
#include <QFile>
#include <QPointer>

#include "lesson_table/lesson_catalogue.h"
#include "players/player_fixture.h"
#include "report/frm_report_options.h"
#include "report/report_options.h"

namespace report_options_test {

using namespace tq;
using namespace tqtest;

namespace {

// Starts at slot 0, which belongs to no lesson, so a parser that accepted a line "0" would show up
// here as an extra 0.
std::vector<int> Chosen(const std::array<bool, kLessonCount + 1>& lessons) {
    std::vector<int> r;
    for (int n = 0; n <= kLessonCount; ++n)
        if (lessons[static_cast<size_t>(n)]) r.push_back(n);
    return r;
}

std::vector<int> AllLessons() {
    std::vector<int> r;
    for (int n = 1; n <= kLessonCount; ++n) r.push_back(n);
    return r;
}

// Taken from the catalogue in rising order, so the tests hold no lesson lists of their own and
// front() is the lowest number of that difficulty.
std::vector<int> LessonsOf(const char* difficulty) {
    std::vector<int> r;
    for (int n = 1; n <= kLessonCount; ++n)
        if (QLatin1String(LessonInfoOf(n).difficulty) == QLatin1String(difficulty)) r.push_back(n);
    return r;
}

}  // namespace

TEST(ReportOptionsText, LinesAreReadAsTheLevelAndLessonNumbers) {
    struct Case {
        const char* text;
        const char* level;
        std::vector<int> lessons;
        // True only when some line gave a number in range: 0, 99, -4, abc and a number too long
        // for an int together leave it false.
        bool lessonLines;
    };
    // A number may have a blank before it and letters after it: " 12abc" counts as 12.
    const Case cases[] = {
        {"", "", {}, false},
        {"\r\n", "", {}, false},
        {"Beginner\r\n", "Beginner", {}, false},
        {"Advanced\r\n3\r\n5\r\n", "Advanced", {3, 5}, true},
        // A last line without its line end still counts; the level may be anything.
        {"Expert\r\n7\r\n98", "Expert", {7, 98}, true},
        // Numbers outside 1..98 and text that is no number are ignored.
        {"\r\n0\r\n99\r\n-4\r\nabc\r\n123456789012345\r\n", "", {}, false},
        {"\r\n 12abc\r\n0\r\n40\r\n", "", {12, 40}, true},
        // A text without any line end is the level alone.
        {"Intermediate", "Intermediate", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReportOptions o = ParseReportOptions(QString::fromLatin1(c.text));
        EXPECT_EQ(o.level, QLatin1String(c.level));
        EXPECT_EQ(Chosen(o.lessons), c.lessons);
        EXPECT_EQ(o.fLessonLines, c.lessonLines);
    }
}

TEST(ReportOptionsText, DefaultsAreNoLevelAndEveryLessonInOrder) {
    QString expected = "\r\n";
    for (int n = 1; n <= kLessonCount; ++n) expected += QString::number(n) + "\r\n";
    EXPECT_EQ(DefaultReportOptionsText(), expected);
    EXPECT_EQ(Chosen(ParseReportOptions(expected).lessons), AllLessons());
}

namespace {

// The level outlives a dialog, so it is cleared before and after each test; otherwise one test's
// choice would filter the next test's list.
struct OptionsDialogTest : PlayerTest {
    // Turns null once the dialog is deleted, which may follow OK or Cancel.
    QPointer<frmReportOptions> dlg;
    OptionsDialogTest() { g.sReportLevel.clear(); }
    ~OptionsDialogTest() override { g.sReportLevel.clear(); }
    // Constructing the dialog already reads the file and fills the list, so the file and
    // g.sReportLevel must be set up before this call.
    frmReportOptions& Open() {
        dlg = new frmReportOptions(&frm);
        return *dlg;
    }
    static void WriteOptions(const QString& text) { ASSERT_TRUE(WriteEncodedFile(ReportOptionsPath(), text)); }
    static QString ReadOptions() {
        QString text;
        EXPECT_TRUE(ReadEncodedFile(ReportOptionsPath(), text));
        return text;
    }
    // Numbers come from the row texts, since under a filter a row's index says nothing about its
    // lesson.
    std::vector<int> Listed() const {
        std::vector<int> r;
        for (int i = 0; i < dlg->lstLessons->count(); ++i) r.push_back(LessonNumberOf(dlg->lstLessons->item(i)->text()));
        return r;
    }
    // Sees listed rows only. To check ticks the filter hides, click optLevel[0] first or read the
    // saved file.
    std::vector<int> Ticked() const {
        std::vector<int> r;
        for (int i = 0; i < dlg->lstLessons->count(); ++i)
            if (dlg->lstLessons->item(i)->checkState() == Qt::Checked)
                r.push_back(LessonNumberOf(dlg->lstLessons->item(i)->text()));
        return r;
    }
    // 0 is all lessons, 1 Beginner, 2 Intermediate, 3 Advanced; -1 means no button is chosen.
    int ChosenOption() const {
        for (int k = 0; k < 4; ++k)
            if (dlg->optLevel[static_cast<size_t>(k)]->isChecked()) return k;
        return -1;
    }
};

}  // namespace

TEST_F(OptionsDialogTest, WithoutAFileEveryLessonIsTickedUnderTheCurrentLevel) {
    frmReportOptions& d = Open();
    EXPECT_EQ(d.windowTitle(), "Customize Report Options");
    EXPECT_EQ(d.size(), QSize(520, 238));
    EXPECT_EQ(d.fraLevel->title(), "Difficulty");
    EXPECT_EQ(d.optLevel[2]->text(), "Intermediate");
    EXPECT_EQ(d.optLevel[3]->geometry(), QRect(13, 80, 159, 15));
    EXPECT_EQ(d.cmdSelectAll->text(), "Select All");
    EXPECT_EQ(d.cmdRemoveAll->geometry(), QRect(433, 181, 81, 33));
    EXPECT_EQ(ChosenOption(), 0);
    EXPECT_EQ(Listed(), AllLessons());
    EXPECT_EQ(Ticked(), AllLessons());
    EXPECT_EQ(d.lstLessons->item(0)->text(), g.LessonTitles[1]);
    d.cmdCancel_Click();
    EXPECT_FALSE(QFile::exists(ReportOptionsPath()));

    // The level of the last choice stays when the file still holds nothing.
    g.sReportLevel = "Advanced";
    Open();
    EXPECT_EQ(ChosenOption(), 3);
    EXPECT_EQ(Listed(), LessonsOf("Advanced"));
    EXPECT_EQ(Ticked(), LessonsOf("Advanced"));
}

TEST_F(OptionsDialogTest, AFileThatCannotBeDecodedGivesTheDefaults) {
    // Written raw, not through WriteEncodedFile, so that decoding fails.
    QFile f(ReportOptionsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"this is not what the codec wrote\"\r\n\x01\x02\xff");
    f.close();
    Open();
    EXPECT_EQ(ChosenOption(), 0);
    EXPECT_EQ(Ticked(), AllLessons());
}

TEST(ReportOptionsFile, AFileOverTheSizeLimitCountsAsMissing) {
    const QString options = "Advanced\r\n12\r\n";
    // The limit lies between the two paddings: 819200 spaces make the text read as empty, 716800
    // do not.
    ASSERT_TRUE(WriteEncodedFile(ReportOptionsPath(), options + QString(800 * 1024, u' ')));
    EXPECT_EQ(ReadReportOptionsText(), "");
    ASSERT_TRUE(WriteEncodedFile(ReportOptionsPath(), options + QString(700 * 1024, u' ')));
    EXPECT_TRUE(ReadReportOptionsText().startsWith(options));
}

TEST_F(OptionsDialogTest, LoadTicksTheFilesLessonsAndFiltersByItsLevel) {
    WriteOptions("Intermediate\r\n0\r\n12\r\n3\r\n99\r\n-4\r\n40");
    Open();
    EXPECT_EQ(g.sReportLevel, "Intermediate");
    EXPECT_EQ(ChosenOption(), 2);
    EXPECT_EQ(Listed(), LessonsOf("Intermediate"));
    EXPECT_EQ(Ticked(), (std::vector<int>{12, 40}));
    // Lesson 3 is hidden by the filter, not forgotten.
    dlg->optLevel[0]->click();
    EXPECT_EQ(g.sReportLevel, "");
    EXPECT_EQ(Ticked(), (std::vector<int>{3, 12, 40}));
}

TEST_F(OptionsDialogTest, AnUnknownLevelLeavesAllChosenWithTheFullList) {
    WriteOptions("Expert\r\n5\r\n");
    Open();
    // The unknown level is kept as read, although no button stands for it and nothing is filtered.
    EXPECT_EQ(g.sReportLevel, "Expert");
    EXPECT_EQ(ChosenOption(), 0);
    EXPECT_EQ(Listed(), AllLessons());
    EXPECT_EQ(Ticked(), (std::vector<int>{5}));
}

TEST_F(OptionsDialogTest, SelectAllTicksOnlyTheListedLessonsAndOkSavesEveryTick) {
    WriteOptions("\r\n3\r\n");
    Open();
    dlg->optLevel[1]->click();
    EXPECT_EQ(Listed(), LessonsOf("Beginner"));
    dlg->cmdSelectAll->click();
    EXPECT_EQ(Ticked(), LessonsOf("Beginner"));
    // A tick given by hand counts too.
    dlg->optLevel[2]->click();
    dlg->lstLessons->item(0)->setCheckState(Qt::Checked);
    const int firstIntermediate = LessonsOf("Intermediate").front();
    // The level chosen last is the one saved; lesson 3 and the Intermediate tick are hidden again
    // by now, yet must be saved too.
    dlg->optLevel[1]->click();
    dlg->cmdOK->click();
    ASSERT_TRUE(dlg.isNull() || dlg->IsUnloading());

    std::vector<int> expected = LessonsOf("Beginner");
    // Lesson 3 must not be a Beginner lesson, or it would stand here twice and the last comparison
    // would fail.
    expected.push_back(3);
    expected.push_back(firstIntermediate);
    std::sort(expected.begin(), expected.end());
    std::array<bool, kLessonCount + 1> flags{};
    for (int n : expected) flags[static_cast<size_t>(n)] = true;
    EXPECT_EQ(ReadOptions(), ReportOptionsText("Beginner", flags));

    // Reopened, it shows what was saved.
    FlushDeletes();
    // Cleared so that the Beginner level can only come from the file.
    g.sReportLevel.clear();
    Open();
    EXPECT_EQ(ChosenOption(), 1);
    EXPECT_EQ(Ticked(), LessonsOf("Beginner"));
    dlg->optLevel[0]->click();
    EXPECT_EQ(Ticked(), expected);
}

TEST_F(OptionsDialogTest, RemoveAllThenOkWritesTheLevelLineAlone) {
    Open();
    dlg->optLevel[3]->click();
    dlg->cmdRemoveAll->click();
    EXPECT_TRUE(Ticked().empty());
    dlg->cmdOK_Click();
    // Lessons of other difficulties kept their ticks.
    std::array<bool, kLessonCount + 1> flags{};
    for (int n : LessonsOf("Beginner")) flags[static_cast<size_t>(n)] = true;
    for (int n : LessonsOf("Intermediate")) flags[static_cast<size_t>(n)] = true;
    EXPECT_EQ(ReadOptions(), ReportOptionsText("Advanced", flags));

    FlushDeletes();
    Open();
    // Ticks the Advanced lessons again, the only ones missing, so the full list is wholly ticked
    // before Remove All empties it.
    dlg->cmdSelectAll_Click();
    dlg->optLevel[0]->click();
    dlg->cmdRemoveAll_Click();
    dlg->cmdOK_Click();
    EXPECT_EQ(ReadOptions(), "\r\n");
    FlushDeletes();
    Open();
    // A lone empty level line means no lessons, while a missing file means all of them. Both texts
    // parse to the same options, so the dialog must tell them apart before parsing or by the text
    // itself.
    EXPECT_TRUE(Ticked().empty());
}

TEST_F(OptionsDialogTest, CancelWritesNothingButKeepsTheClickedLevel) {
    WriteOptions("\r\n12\r\n");
    // The encoded bytes are compared.
    const QByteArray before = Bytes(ReportOptionsPath());
    Open();
    dlg->optLevel[2]->click();
    dlg->cmdRemoveAll->click();
    dlg->cmdCancel->click();
    EXPECT_EQ(Bytes(ReportOptionsPath()), before);
    EXPECT_EQ(g.sReportLevel, "Intermediate");
}

}  // namespace report_options_test

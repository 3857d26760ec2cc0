#include <QDir>
#include <QPointer>
#include <chrono>

#include "players/export_import.h"
#include "players/frm_player.h"
#include "players/player_fixture.h"
#include "report/report_query.h"
#include "report/rpt_student_report.h"
#include "report/student_report.h"
#include "shell/selection.h"
#include "support/planted_fifo.h"

namespace player_names_test {

using namespace tq;
using namespace tqtest;

namespace {

QString FifoPath() { return QDir(Fakes().dataFolder).filePath("fifo"); }

// Draws w as the student would see it while the FIFO that a name points at
// is there: drawing must not open it (which would wait for a writer for ever).
void ExpectDrawnWithoutReading(QWidget& w) {
    {
        PlantedFifo fifo(FifoPath(), std::chrono::seconds(2));
        ASSERT_TRUE(fifo.Made());
        w.grab();
        EXPECT_FALSE(fifo.TimedOut()) << "drawing " << w.objectName().toStdString() << " read the FIFO";
    }
    QFile::remove(FifoPath());
}

// Names a person or a file may give: markup that would read a device or a
// pipe, tags, an entity, the longest name the Add box takes, and names with
// characters that cannot be seen.
struct NamesTest : PlayerTest {
    QStringList shown;
    QStringList hidden;  // characters that cannot be seen

    NamesTest() {
        frm.show();
        shown = {R"(<img src="/dev/zero">)", R"(<img src=")" + FifoPath() + R"(">)", "<b>x</b>", "A &lt; B",
                 "<b>" + QString(32760, u'x') + "</b>"};
        hidden = {QStringView(u"Ann\u200B").toString(), QStringView(u"\u202Ennab").toString()};
    }

    frmPlayer& Open() {
        auto* dlg = new frmPlayer(&frm);
        EXPECT_TRUE(dlg->Load());
        return *dlg;
    }
    static void Select(frmPlayer& dlg, const QString& name) {
        const auto items = dlg.lbxNames->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(items.size(), 1);
        dlg.lbxNames->setCurrentItem(items.front());
        dlg.lbxNames_Click();
    }
    static QStringList Listed(const frmPlayer& dlg) {
        QStringList r;
        for (int i = 0; i < dlg.lbxNames->count(); ++i) r << dlg.lbxNames->item(i)->text();
        return r;
    }
    // The next password dialog must show "Password for " and the name as
    // plain text, and be drawn without reading any file; then `typed`, OK.
    static void ExpectPrompt(const QString& name, const QString& typed) {
        Fakes().modal.OnForm("frmPassword", [name, typed](QWidget* w) {
            auto* p = static_cast<frmPassword*>(w);
            [&] {
                // Checked before drawing: as markup, the first name would
                // read /dev/zero until memory runs out.
                ASSERT_EQ(p->lblPassword->textFormat(), Qt::PlainText);
                EXPECT_EQ(p->lblPassword->text(), "Password for " + name);
                // The table's short names show whole.
                if (name.size() <= 24) {
                    EXPECT_LE(p->lblPassword->fontMetrics().horizontalAdvance(p->lblPassword->text()),
                              p->lblPassword->contentsRect().width());
                }
                ExpectDrawnWithoutReading(*p);
            }();
            p->txtPassword->setText(typed);
            p->cmdOK_Click();
        });
    }
    void ExpectSignedIn(const QString& name) {
        EXPECT_EQ(g.sPlayerName, name);
        EXPECT_EQ(frm.lblPlayerName->Caption.v(), name);
        ExpectDrawnWithoutReading(*frm.lblPlayerName);
    }
    QString WriteImportFile(const QString& name) {
        const QString path = QDir(Fakes().dataFolder).filePath("import.txt");
        EXPECT_TRUE(WriteEncodedFile(path, Lines({"begin"}) + "name=" + name + sCrLf + Lines({"password=pw", "end"})));
        return path;
    }
};

}  // namespace

// A hand-edited player file: every name is listed, asked for, signed in,
// reported and deleted as it is.
TEST_F(NamesTest, NamesFromThePlayerFileAreShownAsTheyAre) {
    QString text;
    for (const QString& name : shown + hidden) text += Lines({"begin"}) + "name=" + name + sCrLf + Lines({"end"});
    WritePlayers(text);

    for (const QString& name : shown + hidden) {
        SCOPED_TRACE(name.left(40).toStdString());
        QPointer<frmPlayer> dlg = &Open();
        EXPECT_TRUE(Listed(*dlg).contains(name));
        ExpectDrawnWithoutReading(*dlg);
        Select(*dlg, name);
        ExpectPrompt(name, "");
        dlg->cmdOK_Click();
        SelectFrame(frm, 0);
        ExpectSignedIn(name);

        dlg = &Open();
        Select(*dlg, name);
        Fakes().modal.OnForm("rptStudentReport", [name](QWidget* w) {
            auto& r = *static_cast<rptStudentReport*>(w);
            ASSERT_NE(r.Item("txtStudentName"), nullptr);
            EXPECT_EQ(r.Item("txtStudentName")->text, name.left(kMaxReportText));
            ExpectDrawnWithoutReading(r);
        });
        dlg->cmdReport->click();

        ExpectPrompt(name, "");
        dlg->cmdDelete_Click();
        EXPECT_FALSE(Listed(*dlg).contains(name));
        EXPECT_TRUE(FindPlayerBlock(ReadPlayers(), "name=" + name).isEmpty());
        dlg->Unload();
        FlushDeletes();
        EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
    }
    EXPECT_TRUE(ReadPlayers().isEmpty());
}

TEST_F(NamesTest, TheAddBoxTakesMarkupAsText) {
    frmPlayer& dlg = Open();
    for (const QString& name : shown) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.OnForm("frmPassword", [](QWidget* w) { static_cast<frmPassword*>(w)->cmdCancel_Click(); });
        dlg.txtName->setText(name);
        dlg.cmdAdd_Click();
        EXPECT_EQ(dlg.SelectedName(), name);
        ExpectDrawnWithoutReading(dlg);
    }

    Select(dlg, shown[0]);
    ExpectPrompt(shown[0], "");
    dlg.cmdOK_Click();
    SelectFrame(frm, 0);
    ExpectSignedIn(shown[0]);
    QString text = ReadPlayers();
    for (const QString& name : shown) EXPECT_FALSE(FindPlayerBlock(text, "name=" + name).isEmpty());
}

TEST_F(NamesTest, ImportedNamesAreShownAsTheyAre) {
    for (const QString& name : shown) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.AnswerFile(WriteImportFile(name));
        ExpectPrompt(name, "pw");
        frm.mnuImport->trigger();
        ExpectSignedIn(name);
        EXPECT_FALSE(FindPlayerBlock(ReadPlayers(), "name=" + name).isEmpty());
    }
    EXPECT_TRUE(Fakes().modal.messages.empty());
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

}  // namespace player_names_test

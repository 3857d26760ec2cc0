#include <QDir>
#include <QPointer>
#include <chrono>

#include "players/export_import.h"
#include "players/frm_player.h"
#include "players/player_fixture.h"
#include "players/player_names.h"
#include "report/report_query.h"
#include "report/rpt_student_report.h"
#include "report/student_report.h"
#include "shell/selection.h"
#include "support/planted_fifo.h"

namespace player_names_test {

using namespace tq;
using namespace tqtest;

TEST(PlayerNames, HiddenCharactersAreFoundByCodePoint) {
    struct Case {
        const char16_t* name;
        bool hidden;
    };
    const Case cases[] = {
        {u"Ann", false},
        {u"Zo\u00EB", false},
        {u"A < B", false},
        {u"<b>x</b>", false},
        {u"\u674E \u00A0Mei", false},          // a no-break space is seen as a space
        {u"\U0001D11E Clef", false},           // a visible sign beyond the first plane
        {u"Ann\u200B", true},                  // zero-width space
        {u"A\u200Dnn", true},                  // zero-width joiner
        {u"\u202Ennab", true},                 // right-to-left override
        {u"\u2066Ann\u2069", true},            // left-to-right isolate
        {u"\uFEFFAnn", true},                  // byte-order mark
        {u"An\u00ADn", true},                  // soft hyphen
        {u"Ann\tBob", true},                   // a control character
        {u"Ann\U000E0041", true},              // a language tag, beyond the first plane
        {u"Ann\U0001D173", true},              // a musical beam control, beyond the first plane
    };
    for (const Case& c : cases) {
        const QString name = QStringView(c.name).toString();  // fromUtf16 would drop a leading BOM
        SCOPED_TRACE(QString::fromLatin1(QStringView(name).toUtf8().toHex(' ')).toStdString());
        EXPECT_EQ(HoldsHiddenCharacter(name), c.hidden);
    }
}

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
    QStringList shown;   // names that may be added
    QStringList hidden;  // names a new player may not have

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

// A hand-edited player file: every name, also the ones a new player may not
// have, is listed, asked for, signed in, reported and deleted as it is.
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

TEST_F(NamesTest, TheAddBoxTakesMarkupAsTextAndRefusesHiddenCharacters) {
    frmPlayer& dlg = Open();
    for (const QString& name : shown) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.OnForm("frmPassword", [](QWidget* w) { static_cast<frmPassword*>(w)->cmdCancel_Click(); });
        dlg.txtName->setText(name);
        dlg.cmdAdd_Click();
        EXPECT_EQ(dlg.SelectedName(), name);
        ExpectDrawnWithoutReading(dlg);
    }
    const auto before = Fakes().modal.messages.size();
    for (const QString& name : hidden) {
        SCOPED_TRACE(name.toStdString());
        dlg.txtName->setText(name);
        dlg.cmdAdd_Click();
        EXPECT_FALSE(Listed(dlg).contains(name));
    }
    EXPECT_EQ(Fakes().modal.formsShown.size(), static_cast<qsizetype>(shown.size()));
    ASSERT_EQ(Fakes().modal.messages.size(), before + static_cast<size_t>(hidden.size()));
    EXPECT_EQ(Fakes().modal.messages.back().prompt, HiddenCharacterRefusal());
    EXPECT_EQ(Fakes().modal.messages.back().title, "Error");

    Select(dlg, shown[0]);
    ExpectPrompt(shown[0], "");
    dlg.cmdOK_Click();
    SelectFrame(frm, 0);
    ExpectSignedIn(shown[0]);
    QString text = ReadPlayers();
    for (const QString& name : shown) EXPECT_FALSE(FindPlayerBlock(text, "name=" + name).isEmpty());
}

TEST_F(NamesTest, ImportedNamesAreShownAsTheyAreAndNewHiddenOnesRefused) {
    // One name with a hidden character is already a player: her own file
    // may still replace her block.
    const QString kept = hidden[0];
    const QString keptBlock = Lines({"begin"}) + "name=" + kept + sCrLf + Lines({"password=pw", "end"});
    WritePlayers(keptBlock);
    for (const QString& name : shown) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.AnswerFile(WriteImportFile(name));
        ExpectPrompt(name, "pw");
        frm.mnuImport->trigger();
        ExpectSignedIn(name);
        EXPECT_FALSE(FindPlayerBlock(ReadPlayers(), "name=" + name).isEmpty());
    }
    EXPECT_TRUE(Fakes().modal.messages.empty());

    const QString before = ReadPlayers();
    Fakes().modal.AnswerFile(WriteImportFile(hidden[1]));
    frm.mnuImport->trigger();
    ASSERT_EQ(Fakes().modal.messages.size(), 1u);
    EXPECT_EQ(Fakes().modal.messages[0].prompt, HiddenCharacterRefusal());
    EXPECT_EQ(ReadPlayers(), before);
    EXPECT_EQ(g.sPlayerName, shown.back());

    Fakes().modal.AnswerFile(WriteImportFile(kept));
    ExpectPrompt(kept, "pw");
    Fakes().modal.AnswerMessage(vbYes);
    frm.mnuImport->trigger();
    EXPECT_EQ(Fakes().modal.messages.back().prompt, "User profile exists. Overwrite?");
    ExpectSignedIn(kept);
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

}  // namespace player_names_test

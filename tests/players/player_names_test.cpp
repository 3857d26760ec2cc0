#include <QDir>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <chrono>

#include "players/export_import.h"
#include "players/frm_player.h"
#include "players/player_fixture.h"
#include "players/player_names.h"
#include "platform/one_line_text.h"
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

const QString kLineBreaks =
    "A player name must stay on one line: it cannot contain line breaks or line and paragraph separators. This "
    "name contains ";
const QString kTooLong = "A player name can be at most 64 characters long; this one has ";

// The refusal of a name that holds the character named.
QString LineBreak(const char* character) { return kLineBreaks + character + "."; }
QString Hidden(const char* character) { return HiddenCharacterRefusal() + " This name contains " + character + "."; }

QString Repeated(QStringView piece, int times) { return piece.toString().repeated(times); }

}  // namespace

// A new name is refused, saying why, when it breaks a line, hides a
// character or is longer than 64 characters as the student sees them: a
// letter beyond the first plane counts once.
TEST(PlayerNames, ANewNameIsRefusedForLineBreaksHiddenCharactersAndLength) {
    struct Case {
        QString name;
        QString refusal;  // "" accepted
    };
    const Case cases[] = {
        {"Ann", ""},
        {"Zo\u00EB \u00DCnal", ""},
        {Repeated(u"x", 64), ""},
        {Repeated(u"\U0001D11E", 64), ""},  // 128 UTF-16 units
        {Repeated(u"x", 65), kTooLong + "65."},
        {Repeated(u"\U0001D11E", 65), kTooLong + "65."},
        {Repeated(u"x", 1024 * 1024), kTooLong + "1048576."},
        {QStringView(u"Zed\u2028line2").toString(), LineBreak("a line separator (U+2028)")},
        {QStringView(u"Zed\u2029line2").toString(), LineBreak("a paragraph separator (U+2029)")},
        {QStringView(u"Zed\u0085line2").toString(), LineBreak("a next-line character (U+0085)")},
        {"Zed\rline2", LineBreak("a carriage return (U+000D)")},
        {"Zed\r\nline2", LineBreak("a carriage return (U+000D)")},  // the first one
        {"Zed\n", LineBreak("a line feed (U+000A)")},
        {Repeated(u"x", 70) + QStringView(u"\u2028").toString(), LineBreak("a line separator (U+2028)")},
        {QStringView(u"Ann\u200B").toString(), Hidden("a zero-width space (U+200B)")},
        {"Ann\tBob", Hidden("a tab (U+0009)")},
        {"Ann\x07", Hidden("a control character (U+0007)")},
        {QStringView(u"Ann\U000E0041").toString(), Hidden("an invisible format character (U+E0041)")},
        // A byte-order mark is named as itself wherever it stands, even first.
        {QStringView(u"Ann\uFEFF").toString(), Hidden("a byte-order mark (U+FEFF)")},
        {QStringView(u"\uFEFFAnn").toString(), Hidden("a byte-order mark (U+FEFF)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromLatin1(c.name.left(16).toUtf8().toHex(' ')).toStdString());
        EXPECT_EQ(NewNameRefusal(c.name), c.refusal);
    }
}

namespace {

// shown is the beginning of text on one line: its characters, each line
// break shown as the mark, whole or cut and ended with "…".
testing::AssertionResult ShowsOnOneLine(const QString& shown, const QString& text) {
    QString visible = shown;
    const bool cut = visible.endsWith(u'\u2026') && !text.endsWith(u'\u2026');
    if (cut) visible.chop(1);
    if (visible.size() > text.size() || (!cut && visible.size() != text.size()))
        return testing::AssertionFailure() << "not the text, whole or cut: " << shown.left(80).toStdString();
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const QChar c = text[i];
        const bool breaks = c == u'\r' || c == u'\n' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
        if (visible[i] != (breaks ? QChar(kLineBreakMark) : c))
            return testing::AssertionFailure() << "differs at " << i << ": " << shown.left(80).toStdString();
    }
    return testing::AssertionSuccess();
}

// A label's text, shown on one line that fits the label's width.
void ExpectOnOneLineWithin(const QString& shown, const QString& text, const QFontMetrics& m, int width) {
    EXPECT_TRUE(ShowsOnOneLine(shown, text));
    EXPECT_FALSE(HoldsLineBreak(shown));
    EXPECT_LE(m.horizontalAdvance(shown), width) << shown.left(80).toStdString();
}

QString FifoPath() { return QDir(Fakes().dataFolder).filePath("fifo"); }

// Draws w as the student would see it while the FIFO that a name points at
// is there: drawing must not open it (which would wait for a writer for ever).
void ExpectDrawnWithoutReading(QWidget& w) {
    {
        PlantedFifo fifo(FifoPath());
        ASSERT_TRUE(fifo.Made());
        w.grab();
        EXPECT_FALSE(fifo.TimedOut()) << "drawing " << w.objectName().toStdString() << " read the FIFO";
    }
    QFile::remove(FifoPath());
}

// Names a person or a file may give: markup that would read a device or a
// pipe, tags, an entity, the longest names a new player may have; and names
// a new player may not have: characters that cannot be seen, line breaks of
// every kind, names too long.
struct NamesTest : PlayerTest {
    QStringList shown;  // names that may be added
    struct Refused {
        QString name;
        QString refusal;  // the message's beginning
    };
    std::vector<Refused> refused;
    QStringList hidden;  // the refused names

    NamesTest() {
        frm.show();
        shown = {R"(<img src="/dev/zero">)", R"(<img src=")" + FifoPath() + R"(">)", "<b>x</b>", "A &lt; B",
                 "<b>" + QString(57, u'x') + "</b>", Repeated(u"\U0001D11E", 64)};
        refused = {
            {QStringView(u"Ann\u200B").toString(), Hidden("a zero-width space (U+200B)")},
            {QStringView(u"\u202Ennab").toString(), Hidden("a right-to-left override (U+202E)")},
            {QStringView(u"Zed\u2028line2").toString(), LineBreak("a line separator (U+2028)")},
            {QStringView(u"Zed\u2029line2").toString(), LineBreak("a paragraph separator (U+2029)")},
            {QStringView(u"Zed\u0085line2").toString(), LineBreak("a next-line character (U+0085)")},
            {"Zed\rline2", LineBreak("a carriage return (U+000D)")},
            {"Zed\nline2", LineBreak("a line feed (U+000A)")},
            {"Ann\tBob", Hidden("a tab (U+0009)")},
            {"<b>" + QString(58, u'x') + "</b>", kTooLong},
            {QString(700'000, u'y'), kTooLong},
        };
        for (const Refused& r : refused) hidden << r.name;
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
                // On the prompt's one line, cut with "…" where it is too
                // long; the table's short names show whole.
                const QLabel& l = *p->lblPassword;
                ExpectOnOneLineWithin(l.text(), "Password for " + name, l.fontMetrics(), l.contentsRect().width());
                if (name.size() <= 24 && !HoldsLineBreak(name)) {
                    EXPECT_EQ(l.text(), "Password for " + name);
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
        ExpectShownOnOneLine(*frm.lblPlayerName, name);
        ExpectDrawnWithoutReading(*frm.lblPlayerName);
    }
    static void ExpectShownOnOneLine(const Label& l, const QString& name) {
        ExpectOnOneLineWithin(l.ShownCaption(), name, QFontMetrics(l.CaptionFont()), l.CaptionRect().width());
    }
    // Every listed name shows on one line of the list's width: as one line
    // high as a short name's, with no scrolling sideways.
    static void ExpectListedOnOneLine(frmPlayer& dlg) {
        QListWidget& list = *dlg.lbxNames;
        dlg.grab();  // laid out as shown
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(list.itemDelegate());
        ASSERT_NE(delegate, nullptr);
        const int lineHeight = list.fontMetrics().height();
        for (int i = 0; i < list.count(); ++i) {
            const QListWidgetItem* item = list.item(i);
            const QString name = item->text();
            SCOPED_TRACE(name.left(40).toStdString());
            EXPECT_TRUE(ShowsOnOneLine(delegate->displayText(name, QLocale()), name));
            const QRect row = list.visualItemRect(item);
            EXPECT_LT(row.height(), 2 * lineHeight);
            EXPECT_LE(row.width(), list.viewport()->width());
        }
        EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    }
    QString WriteImportFile(const QString& name) {
        const QString path = QDir(Fakes().dataFolder).filePath("import.txt");
        EXPECT_TRUE(WriteEncodedFile(path, Lines({"begin"}) + "name=" + name + sCrLf + Lines({"password=pw", "end"})));
        return path;
    }
};

}  // namespace

// A hand-edited player file: every name, also the ones a new player may not
// have (a name of a mebibyte too), is listed, asked for, signed in, reported
// and deleted as it is, and shown on one line wherever it shows.
TEST_F(NamesTest, NamesFromThePlayerFileAreShownAsTheyAreOnOneLine) {
    const QStringList names = shown + hidden + QStringList{QString(1024 * 1024, u'z')};
    QString text;
    for (const QString& name : names) text += Lines({"begin"}) + "name=" + name + sCrLf + Lines({"end"});
    WritePlayers(text);

    for (const QString& name : names) {
        SCOPED_TRACE(name.left(40).toStdString());
        QPointer<frmPlayer> dlg = &Open();
        EXPECT_TRUE(Listed(*dlg).contains(name));
        ExpectDrawnWithoutReading(*dlg);
        ExpectListedOnOneLine(*dlg);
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
            EXPECT_TRUE(ShowsOnOneLine(r.Item("txtStudentName")->text, name.left(kMaxReportText)));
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

// The score bar names the player on its one line too.
TEST_F(NamesTest, TheScoreBarShowsTheNameOnOneLine) {
    for (const QString& name : {refused[2].name, refused.back().name, QString("Ann")}) {
        SCOPED_TRACE(name.left(40).toStdString());
        WritePlayers(Lines({"begin"}) + "name=" + name + sCrLf + Lines({"end"}));
        g.sPlayerName = name;
        SelectFrame(frm, 0);
        LessonTest::Open(1, Mode::Practice);
        ASSERT_TRUE(frm.fraScore->Visible);
        EXPECT_EQ(frm.lblUserName->Caption.v(), name);
        ExpectShownOnOneLine(*frm.lblUserName, name);
        ExpectDrawnWithoutReading(*frm.lblUserName);
        SelectFrame(frm, 0);
    }
}

TEST_F(NamesTest, TheAddBoxTakesMarkupAsTextAndRefusesNamesThatCannotShowAsTheyAre) {
    frmPlayer& dlg = Open();
    for (const QString& name : shown) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.OnForm("frmPassword", [](QWidget* w) { static_cast<frmPassword*>(w)->cmdCancel_Click(); });
        dlg.txtName->setText(name);
        dlg.cmdAdd_Click();
        EXPECT_EQ(dlg.SelectedName(), name);
        ExpectDrawnWithoutReading(dlg);
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name.left(40).toStdString());
        Fakes().modal.messages.clear();
        dlg.txtName->setText(r.name);
        dlg.cmdAdd_Click();
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);
        EXPECT_TRUE(Fakes().modal.messages[0].prompt.startsWith(r.refusal))
            << Fakes().modal.messages[0].prompt.toStdString();
        EXPECT_EQ(Fakes().modal.messages[0].title, "Error");
        EXPECT_FALSE(Listed(dlg).contains(dlg.txtName->text()));
        EXPECT_EQ(dlg.txtName->text(), r.name.left(dlg.txtName->maxLength()));  // kept, to be put right
    }
    EXPECT_EQ(Fakes().modal.formsShown.size(), static_cast<qsizetype>(shown.size()));
    EXPECT_EQ(Listed(dlg).size(), shown.size());

    Select(dlg, shown[0]);
    ExpectPrompt(shown[0], "");
    dlg.cmdOK_Click();
    SelectFrame(frm, 0);
    ExpectSignedIn(shown[0]);
    QString text = ReadPlayers();
    for (const QString& name : shown) EXPECT_FALSE(FindPlayerBlock(text, "name=" + name).isEmpty());
    EXPECT_EQ(PlayerBlocks(text).size(), static_cast<size_t>(shown.size()));
}

TEST_F(NamesTest, ImportedNamesAreShownAsTheyAreAndNewOnesThatCannotAreRefused) {
    // Names a new player may not have are already players: their own files
    // may still replace their blocks.
    const QStringList kept = {refused[0].name, refused[2].name, refused.back().name};
    QString keptBlocks;
    for (const QString& name : kept) keptBlocks += Lines({"begin"}) + "name=" + name + sCrLf + Lines({"password=pw", "end"});
    WritePlayers(keptBlocks);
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
    for (const Refused& r : refused) {
        if (kept.contains(r.name)) continue;
        SCOPED_TRACE(r.name.left(40).toStdString());
        Fakes().modal.messages.clear();
        Fakes().modal.AnswerFile(WriteImportFile(r.name));
        frm.mnuImport->trigger();
        ASSERT_EQ(Fakes().modal.messages.size(), 1u);  // and no password asked
        EXPECT_TRUE(Fakes().modal.messages[0].prompt.startsWith(r.refusal))
            << Fakes().modal.messages[0].prompt.toStdString();
        EXPECT_EQ(Fakes().modal.messages[0].title, "Error");  // as Add refuses it
        EXPECT_EQ(ReadPlayers(), before);
        EXPECT_EQ(g.sPlayerName, shown.back());
    }

    for (const QString& name : kept) {
        SCOPED_TRACE(name.left(40).toStdString());
        Fakes().modal.AnswerFile(WriteImportFile(name));
        ExpectPrompt(name, "pw");
        Fakes().modal.AnswerMessage(vbYes);
        frm.mnuImport->trigger();
        EXPECT_EQ(Fakes().modal.messages.back().prompt, "User profile exists. Overwrite?");
        ExpectSignedIn(name);
    }
    EXPECT_TRUE(Fakes().modal.AllAnswersUsed());
}

}  // namespace player_names_test

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "monitor/frm_config.h"
#include "monitor/monitor_link.h"
#include "palettes/palette_windows.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "shell/frm_tonquill.h"
#include "shell/help_window.h"
#include "shell/window_layout.h"
#include "support/fakes.h"
#include "support/lesson_fixture.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {
namespace help_window_test {

namespace {

QString HelpResourceText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Every href and src attribute of a help page, as written.
QStringList HelpPageLinks(const QString& html) {
    static const QRegularExpression attribute(R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re",
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto m = attribute.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        links << (hit.capturedStart(1) >= 0 ? hit.captured(1) : hit.captured(2));
    }
    return links;
}

// Whether a page holds the anchor a link's fragment names.
bool HelpPageHasAnchor(const QString& html, const QString& name) {
    const QRegularExpression anchor(R"(\b(?:id|name)\s*=\s*["'])" + QRegularExpression::escape(name) + "[\"']");
    return anchor.match(html).hasMatch();
}

// A lesson page's text as the help window shows it, without markup.
QString HelpPagePlainText(int lesson) {
    QTextDocument page;
    page.setHtml(HelpResourceText(QStringLiteral(":/help/lesson%1.html").arg(lesson, 2, 10, QLatin1Char('0'))));
    return page.toPlainText().simplified();
}

// The time a test-mode countdown starts from, as a page words it: "2 minutes
// 30 seconds".
QString CountdownInWords(int seconds) {
    QStringList parts;
    if (const int minutes = seconds / 60) parts << QStringLiteral("%1 minute%2").arg(minutes).arg(minutes > 1 ? "s" : "");
    if (seconds % 60) parts << QStringLiteral("%1 seconds").arg(seconds % 60);
    return parts.join(' ');
}

}  // namespace

TEST(HelpPages, EveryTopicLoadsItsPageInTheHelpWindow) {
    HelpWindowService help;
    help.ShowTopic(0);
    frmHelp* window = help.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtHelp->documentTitle(), "Tonquill Help: Contents");

    for (int topic = 1; topic <= 98; ++topic) {
        SCOPED_TRACE(topic);
        const QString file = QStringLiteral(":/help/lesson%1.html").arg(topic, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::exists(file));
        help.ShowTopic(topic);
        EXPECT_EQ(help.Window(), window);  // one window, reused
        EXPECT_EQ(window->txtHelp->source(), QUrl("qrc" + file));
        const LessonInfo& info = LessonInfoOf(topic);
        EXPECT_EQ(window->txtHelp->documentTitle().simplified(), QString(info.title).simplified());
        const QString text = window->txtHelp->toPlainText();
        EXPECT_TRUE(text.contains(QString("Category: ") + info.category));
        EXPECT_TRUE(text.contains(QString("Difficulty: ") + info.difficulty));
        EXPECT_TRUE(text.contains("How to answer"));
        EXPECT_TRUE(text.contains("Stop"));
        // Every lesson page leads back to the contents and to the page on the two modes.
        const QStringList links = HelpPageLinks(HelpResourceText(file));
        EXPECT_TRUE(links.contains("contents.html"));
        EXPECT_TRUE(links.contains("modes.html"));
    }
    // A topic that does not exist shows the contents.
    for (int topic : {-1, 99, 1000}) {
        help.ShowTopic(topic);
        EXPECT_EQ(window->txtHelp->documentTitle(), "Tonquill Help: Contents") << topic;
    }
}

// Follows every link of every help page the way the help window does: each
// leads to a page, anchor or picture that exists, stays inside the help, and
// every page, every lesson's among them, is reached from the contents.
TEST(HelpPages, EveryLinkLeadsToAPageAnchorOrPictureAndTheContentsReachEveryPage) {
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    for (int topic = 1; topic <= 98; ++topic)
        ASSERT_TRUE(pages.contains(QStringLiteral("lesson%1.html").arg(topic, 2, 10, QLatin1Char('0')))) << topic;

    frmHelp window;
    const QUrl contents("qrc:/help/contents.html");
    QSet<QString> reached{contents.path()};
    QList<QUrl> toVisit{contents};
    while (!toVisit.isEmpty()) {
        const QUrl page = toVisit.takeFirst();
        SCOPED_TRACE(page.toString().toStdString());
        window.txtHelp->setSource(page);
        EXPECT_FALSE(window.txtHelp->documentTitle().isEmpty());
        const QString html = HelpResourceText(":" + page.path());
        for (const QString& link : HelpPageLinks(html)) {
            SCOPED_TRACE(link.toStdString());
            const QUrl target = page.resolved(QUrl(link));
            const QString file = ":" + target.path();
            // Nothing the offline help window cannot open.
            EXPECT_EQ(target.scheme().toStdString(), "qrc");
            EXPECT_TRUE(QFile::exists(file));
            if (target.scheme() != "qrc" || !QFile::exists(file)) continue;
            if (target.hasFragment()) {
                EXPECT_TRUE(HelpPageHasAnchor(HelpResourceText(file), target.fragment()));
            }
            if (file.endsWith(".html") && !reached.contains(target.path())) {
                reached.insert(target.path());
                toVisit.append(target.adjusted(QUrl::RemoveFragment));
            }
        }
    }
    for (const QString& page : pages) EXPECT_TRUE(reached.contains("/help/" + page)) << page.toStdString();
}

// The pages of every lesson against the lesson table: the clock a test-mode
// exercise starts from (the countdown shows one minute more than the lesson's
// allowance), the number of exercises (the counter runs from 2 to the final
// counter N, so the last exercise is N - 2) and where a finished lesson
// begins again (restart counter R: exercise R - 1).
TEST(HelpPages, LessonPagesStateTheirClockAndExercisesAsTheLessonTableSetsThem) {
    constexpr int kCountdownMinute = 60;
    static const char* const kCounts[] = {"no",    "one",  "two", "three",  "four",  "five",  "six",
                                          "seven", "eight", "nine", "ten", "eleven", "twelve"};
    LessonDispatch lessons;
    RegisterLessons(lessons);
    for (int lesson = 1; lesson <= 98; ++lesson) {
        SCOPED_TRACE(lesson);
        const LessonRules& rules = lessons[lesson].rules;
        const int last = rules.finalCounter - 2;
        ASSERT_GT(last, 0);
        QString clock = "In test mode the clock of each exercise counts down from " +
                        CountdownInWords(rules.allowance + kCountdownMinute);
        if (rules.laterAllowanceFrom > 0)
            clock += QStringLiteral(", from exercise %1 on from %2")
                         .arg(rules.laterAllowanceFrom - 1)
                         .arg(CountdownInWords(rules.laterAllowance + kCountdownMinute));
        const QString exercises = QStringLiteral("The lesson has %1 exercises, then begins again at exercise %2.")
                                      .arg(last < 13 ? QString(kCounts[last]) : QString::number(last))
                                      .arg(rules.restartCounter - 1);
        const QString text = HelpPagePlainText(lesson);
        EXPECT_TRUE(text.contains(clock + ". " + exercises)) << (clock + ". " + exercises).toStdString();
        EXPECT_EQ(text.count("counts down from"), 1);  // no second, older figure
    }
}

// A page names a palette by the title its window shows, so that the student
// finds the window the page speaks of; lesson 35 retitles the degree palette
// "Relationships".
TEST(HelpPages, PalettesAreNamedByTheTitlesOnScreen) {
    QSet<QString> titles;
    for (const PaletteInfo& info : Palettes()) titles.insert(QString::fromUtf8(info.caption));
    ASSERT_TRUE(titles.contains("Note Values") && titles.contains("Rests") && titles.contains("Time"));
    // "the Note Values palette", "the Time and Note Values palettes"
    static const QRegularExpression named(R"(((?:[A-Z][a-z]+ )+)(?:and ((?:[A-Z][a-z]+ )+))?palettes?\b)");
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    ASSERT_GT(pages.size(), 98);
    int seen = 0;
    for (const QString& file : pages) {
        QTextDocument page;
        page.setHtml(HelpResourceText(":/help/" + file));
        const QString text = page.toPlainText().simplified();
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            for (int part : {1, 2}) {
                const QString name = hit.captured(part).trimmed();
                if (name.isEmpty() || name == "No") continue;
                ++seen;
                const bool retitled = file == "lesson35.html" && name == "Relationships";
                EXPECT_TRUE(titles.contains(name) || retitled) << file.toStdString() << ": " << name.toStdString();
            }
        }
    }
    EXPECT_GT(seen, 200);
}

// The View menu lists some palettes under other names than their titles
// ("Note Symbols" opens the Note Values palette); the page that sends a
// student there for a closed palette pairs each such title with its entry.
TEST(HelpPages, TheModesPagePairsEachPaletteTitleWithItsViewMenuEntry) {
    frmTonquill frm;
    QTextDocument page;
    page.setHtml(HelpResourceText(":/help/modes.html"));
    const QString text = page.toPlainText().simplified();
    int renamed = 0;
    for (const PaletteInfo& info : Palettes()) {
        const QString title = QString::fromUtf8(info.caption);
        const QString entry = ViewEntry(frm, info.id)->text().remove(u'&');
        if (entry == title) continue;
        ++renamed;
        EXPECT_TRUE(text.contains(title + " as " + entry)) << title.toStdString() << " / " << entry.toStdString();
    }
    EXPECT_EQ(renamed, 6);
}

TEST(HelpPages, ContentsListsEveryLessonUnderItsCategory) {
    const QString contents = HelpResourceText(":/help/contents.html");
    ASSERT_FALSE(contents.isEmpty());
    // Split the page at its category headings and collect each part's links.
    const QRegularExpression heading(R"(<h3>([^<(]+?) \(lessons (\d+)-(\d+)\)</h3>)");
    const QRegularExpression link(R"(href="lesson(\d\d)\.html")");
    QStringList categories;
    int next = 1;
    auto it = heading.globalMatch(contents);
    while (it.hasNext()) {
        const auto h = it.next();
        categories << h.captured(1);
        const int first = h.captured(2).toInt(), last = h.captured(3).toInt();
        EXPECT_EQ(first, next);
        const int end = contents.indexOf("</ul>", h.capturedEnd());
        std::vector<int> lessons;
        auto links = link.globalMatch(contents.mid(h.capturedEnd(), end - h.capturedEnd()));
        while (links.hasNext()) lessons.push_back(links.next().captured(1).toInt());
        ASSERT_EQ(static_cast<int>(lessons.size()), last - first + 1) << h.captured(1).toStdString();
        for (int i = 0; i < static_cast<int>(lessons.size()); ++i) {
            EXPECT_EQ(lessons[static_cast<size_t>(i)], first + i);
            EXPECT_EQ(CategoryIcon(first + i), categories.size()) << "lesson " << first + i;
        }
        next = last + 1;
    }
    EXPECT_EQ(next, 99);
    EXPECT_EQ(categories, (QStringList{"Notation", "Scales", "Intervals", "Triads", "Cadences", "Dominant sevenths",
                                       "Time", "Transposition", "Definitions"}));
}

TEST(HelpPages, DefinitionLessonsExplainDraggingTermsBesideTheirDefinitions) {
    for (int topic : {96, 97, 98}) {
        const QString page = HelpResourceText(QStringLiteral(":/help/lesson%1.html").arg(topic));
        EXPECT_TRUE(page.contains("Drag each term onto the answer line beside its definition")) << topic;
        EXPECT_TRUE(page.contains("\"Incorrect Definition.\"")) << topic;
    }
}

TEST(HelpPages, KeyNameLessonsQuoteEveryMarkTheirGradingGives) {
    const std::pair<int, QStringList> pages[] = {
        {9, {"Incorrect key mode.", "Incorrect key name.", "Missing key name.", "6.25 points"}},
        {11, {"Incorrect key mode.", "Incorrect key name.", "Missing key name.", "6.25 points"}},
        {23, {"Incorrect relation.", "Missing relation.", "4.16667 points"}},
        {16, {"Incorrect Key Signature.", "Incorrect Technical name.", "Missing note.", "8.334 points"}},
        {35,
         {"Incorrect Relative name.", "Missing Relative name.", "6.25 points", "Relative Major", "Relative Minor",
          "Tonic Major", "Tonic Minor", "Enharmonic Major", "Enharmonic Minor", "Enharmonic of Relative Major",
          "Enharmonic of Relative Minor"}},
    };
    for (const auto& [topic, texts] : pages) {
        const QString page = HelpResourceText(QStringLiteral(":/help/lesson%1.html").arg(topic, 2, 10, QLatin1Char('0')));
        for (const QString& text : texts) EXPECT_TRUE(page.contains(text)) << topic << " " << text.toStdString();
    }
}

TEST(HelpPages, IntervalNamingLessonsQuoteEveryMarkAndWeight) {
    const std::pair<int, QStringList> pages[] = {
        {37, {"Incorrect Interval.", "Missing Interval.", "7.693 points"}},
        {43, {"Incorrect Interval.", "Missing Interval.", "7.693 points", "alto clef", "tenor clef"}},
        {39, {"Incorrect Interval.", "Missing Interval.", "6.25 points"}},
        {48, {"Incorrect Interval this to next note.", "Missing Interval.", "6.6667 points"}},
    };
    for (const auto& [topic, texts] : pages) {
        const QString page = HelpResourceText(QStringLiteral(":/help/lesson%1.html").arg(topic));
        EXPECT_TRUE(page.contains("takes its place")) << topic;
        for (const QString& text : texts) EXPECT_TRUE(page.contains(text)) << topic << " " << text.toStdString();
    }
}

// Lessons 6 and 7 write each given note on the staff with its label under
// the staff, below the note, and the student writes a note above a label;
// their pages say where the labels and the notes stand as the student sees
// them, and never that a note stands under its label.
class TonePlacementPages : public tqtest::LessonTest {};

TEST_F(TonePlacementPages, SayTheLabelsStandUnderTheStaffBelowTheirNotes) {
    for (int lesson : {6, 7}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice, 7);
        const Staff& staff = frm.StaffLines(0);
        const double bottomLine = staff.Top + 15.0 * (staff.LineTop + staff.LineSpace * (staff.LineCount - 1));
        int labels = 0;
        for (int i = 1; i <= frm.lblLetter.UBound(); ++i) {
            if (!frm.lblLetter.IsLoaded(i) || !frm.lblLetter(i).Visible) continue;
            ++labels;
            const Label& label = frm.lblLetter(i);
            const QRectF head = frm.NoteSymbol(i).HeadRect();
            EXPECT_GT(label.Top.v(), bottomLine) << "label " << i << " is not under the staff";
            EXPECT_GT(label.Top.v(), head.bottom()) << "label " << i << " is not under its note";
            EXPECT_GE(head.center().x(), label.Left.v()) << "note " << i << " is not over its label";
            EXPECT_LE(head.center().x(), label.Left + label.Width) << "note " << i << " is not over its label";
        }
        EXPECT_EQ(labels, 10);

        const QString page = HelpPagePlainText(lesson);
        for (const char* said : {"Under the staff, below each given note, a label asks",
                                 "click the staff above a label to write your note there",
                                 "whose label stands under it", "no note of yours above its label"})
            EXPECT_TRUE(page.contains(said)) << said;
        for (const char* unsaid : {"each under a label", "under a label", "under its label", "it stands under",
                                   "under no label"})
            EXPECT_FALSE(page.contains(unsaid)) << unsaid;
    }
}

TEST(HelpPages, HelpWindowStaysOpenAcrossLessonChangesAndComesBackAfterClosing) {
    QWidget owner;
    owner.setObjectName("frmTonquill");
    HelpWindowService help(&owner);
    help.ShowTopic(12);
    QPointer<frmHelp> first = help.Window();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), &owner);
    EXPECT_TRUE(first->isWindow());
    EXPECT_FALSE(first->isModal());

    // Choosing a lesson closes every other form; the page being read stays.
    forms::UnloadAllExcept("frmTonquill");
    tqtest::FlushDeletes();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    // Closed by the student, it opens again on the next request.
    first->close();
    tqtest::FlushDeletes();
    EXPECT_TRUE(first.isNull());
    help.ShowTopic(0);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_EQ(help.Window()->txtHelp->documentTitle(), "Tonquill Help: Contents");
}

// The help window opened by F1 in each lesson on a small screen: it lies
// wholly on the screen, frame included, reads at a useful size, and covers
// neither the palettes the lesson shows nor the score bar.
class HelpWindowOnScreen : public tqtest::LessonTest, public testing::WithParamInterface<QSize> {};

TEST_P(HelpWindowOnScreen, FitsTheScreenClearOfThePalettes) {
    // The frame a window manager draws (openbox's default theme: 1, 22, 1, 5).
    const QMargins kWindowManagerFrame(4, 30, 4, 6);
    const QRect screen(QPoint(0, 0), GetParam());
    SetAvailableScreen(screen);
    ShowMainWindow(frm);
    HelpWindowService help(&frm);
    SetHelpService(&help);
    int shown = 0;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson << " on " << screen.width() << " x " << screen.height());
        Open(lesson, Mode::Practice);
        frm.findChild<QShortcut*>("F1")->activated();
        frmHelp* window = help.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->txtHelp->source(), HelpTopicUrl(frm.HelpContextID));
        const QRect frame(window->pos(), window->size().grownBy(kWindowManagerFrame));
        EXPECT_TRUE(screen.contains(frame)) << "help window at " << frame.x() << ", " << frame.y() << ", "
                                            << frame.width() << " x " << frame.height();
        EXPECT_GE(window->width(), 500);
        EXPECT_GE(window->height(), 280);
        for (const PaletteInfo& info : Palettes()) {
            const PaletteWindow* p = ExistingPalette(info.id);
            if (!p || !p->isVisible()) continue;
            ++shown;
            EXPECT_FALSE(frame.intersects(QRect(p->pos(), p->size().grownBy(kWindowManagerFrame))))
                << "help window covers " << info.name;
        }
        // The instruction, the score and the Go and Stop buttons stay in view.
        const QRect scoreBar(frm.fraScore->mapToGlobal(QPoint(0, 0)), frm.fraScore->size());
        EXPECT_FALSE(frame.intersects(scoreBar)) << "help window covers the score bar";
        window->close();
        tqtest::FlushDeletes();
    }
    EXPECT_GT(shown, 98);
    SetHelpService(nullptr);
    SetAvailableScreen(QRect());
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpWindowOnScreen, testing::Values(QSize(1366, 768), QSize(1024, 768)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// Help asked for from a modal dialog (a message box's Help button, a form's
// Help button) on the program's own modal dialogs, not the test's fakes.
TEST(HelpPages, HelpFromAModalDialogStandsAboveItAndTakesInput) {
    QWidget main;
    main.resize(600, 400);
    main.show();
    HelpWindowService help(&main);
    SetHelpService(&help);
    SetModalBackend(nullptr);

    struct Opened {
        QPointer<QWidget> dialog;
        bool found = false, scrolled = false, aboveDialog = false, enabled = false, dialogStillOpen = false;
    };
    // While the dialog is open: press its Help button, then page down in the
    // help window through the window system, then close the dialog.
    auto whileOpen = [&help](Opened& o, const std::function<QAbstractButton*(QWidget*)>& helpButton,
                             const std::function<void(QWidget*)>& close) {
        QTimer::singleShot(0, [&o, &help, helpButton, close] {
            o.dialog = QApplication::activeModalWidget();
            if (!o.dialog) return;
            o.found = true;
            helpButton(o.dialog)->click();
            frmHelp* w = help.Window();
            if (w && w->windowHandle()) {
                w->resize(300, 200);  // small enough for the contents to scroll
                w->txtHelp->setFocus();
                QScrollBar* bar = w->txtHelp->verticalScrollBar();
                const int before = bar->value();
                QTest::keyClick(w->windowHandle(), Qt::Key_PageDown);
                o.scrolled = bar->value() > before;
                o.aboveDialog = w->windowHandle()->transientParent() == o.dialog->windowHandle();
                o.enabled = w->isVisible() && w->isEnabled();
                o.dialogStillOpen = o.dialog->isVisible();
            }
            close(o.dialog);
        });
    };

    Opened box;
    whileOpen(
        box, [](QWidget* d) { return static_cast<QMessageBox*>(d)->button(QMessageBox::Help); },
        [](QWidget* d) { static_cast<QMessageBox*>(d)->button(QMessageBox::No)->click(); });
    EXPECT_EQ(MsgBox("Go on?", vbYesNo | vbQuestion | vbMsgBoxHelpButton, "Question", 0, &main), vbNo);

    MonitorLink link;
    Opened form;
    whileOpen(
        form, [](QWidget* d) { return static_cast<frmConfig*>(d)->cmdHelp; },
        [](QWidget* d) { static_cast<frmConfig*>(d)->cmdCancel->click(); });
    (new frmConfig(link, &main))->ShowModal();

    for (const Opened* o : {&box, &form}) {
        EXPECT_TRUE(o->found);
        EXPECT_TRUE(o->dialogStillOpen);
        EXPECT_TRUE(o->enabled);
        EXPECT_TRUE(o->aboveDialog);
        EXPECT_TRUE(o->scrolled);
    }
    // With no dialog open the help window belongs to the main window again.
    help.ShowTopic(3);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_EQ(help.Window()->windowHandle()->transientParent(), main.windowHandle());
    SetHelpService(nullptr);
}

}  // namespace help_window_test
}  // namespace tq

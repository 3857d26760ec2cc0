#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/modal.h"
#include "support/fakes.h"
#include "support/planted_fifo.h"

namespace modal_test {

using namespace tq;

TEST(ModalSeam, QueuedAnswersAndRecordedQuestions) {
    auto& m = tqtest::Fakes().modal;
    m.AnswerMessage(vbNo);
    EXPECT_EQ(MsgBox("Are you sure you want to quit?", vbYesNoCancel | vbQuestion | vbDefaultButton2, "Exit"), vbNo);
    EXPECT_EQ(MsgBox("Saved."), vbOK);  // an OK-only box needs no queued answer
    ASSERT_EQ(m.messages.size(), 2u);
    EXPECT_EQ(m.messages[0].prompt, "Are you sure you want to quit?");
    EXPECT_EQ(m.messages[0].title, "Exit");
    EXPECT_EQ(ButtonsOfStyle(m.messages[0].style), vbYesNoCancel);
    EXPECT_EQ(IconOfStyle(m.messages[0].style), vbQuestion);
    EXPECT_EQ(DefaultOfStyle(m.messages[0].style), vbDefaultButton2);
    EXPECT_EQ(m.messages[1].title, AppTitle());

    m.AnswerFile(QStringLiteral("/tmp/ann.txt"));
    m.AnswerFile(std::nullopt);
    FileDialogRequest save{true, "Export", "Text Files (*.txt)", "txt", "", true};
    EXPECT_EQ(Modal().FileName(nullptr, save), QStringLiteral("/tmp/ann.txt"));
    EXPECT_FALSE(Modal().FileName(nullptr, save).has_value());
    EXPECT_TRUE(m.fileDialogs[0].save);
    EXPECT_TRUE(m.AllAnswersUsed());
}

TEST(ModalSeam, ModalFormsRunTheQueuedHandler) {
    auto& m = tqtest::Fakes().modal;
    auto* f = new Form("frmScoreBounds");
    bool ran = false;
    m.OnForm("frmScoreBounds", [&](QWidget* w) {
        ran = true;
        static_cast<Form*>(w)->Unload();
    });
    f->ShowModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(m.formsShown, QStringList{"frmScoreBounds"});
    EXPECT_EQ(forms::Find("frmScoreBounds"), nullptr);
    tqtest::FlushDeletes();
}

TEST(Forms, UnloadAllExceptKeepsTheNamedWindow) {
    QWidget main;
    main.setObjectName("frmTonquill");
    forms::Register(&main);
    new Form("frmTime");
    new Form("frmPlayer");
    EXPECT_EQ(forms::Open().size(), 3);
    forms::UnloadAllExcept("frmTonquill");
    EXPECT_EQ(forms::Open().size(), 1);
    EXPECT_EQ(forms::Find("frmTonquill"), &main);
    forms::Unregister(&main);
    tqtest::FlushDeletes();
}

// On the program's own message boxes: a short prompt under a long title still
// gets a box whose title bar can show the whole title beside the frame's
// icon and buttons (at least 100 pixels of them).
TEST(MessageBoxes, AreWideEnoughForTheirTitle) {
    SetModalBackend(nullptr);
    struct Case {
        const char* prompt;
        const char* title;
    };
    const Case cases[] = {
        {"Wrong Password, try again.", "Password Verification Failure"},
        {"Go?", "Cannot Resolve Host Name or Port Number of the Monitor"},
        {"Sorry, you ran out of time.", "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int width = 0;
        QTimer::singleShot(0, [&width] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MsgBox(c.prompt, vbExclamation, c.title), vbOK);
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(c.title) + 100);
    }
}

// Prompts carry names, paths and error texts from outside: a box shows them
// as they are and never reads a file that markup in them names.
TEST(MessageBoxes, ShowTheirPromptAsPlainText) {
    const QString fifoPath = QDir(tqtest::Fakes().dataFolder).filePath("fifo");
    tqtest::PlantedFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.Made());
    SetModalBackend(nullptr);
    // The first as a socket error names a host taken from the settings.
    const QString prompts[] = {"Host <img src=\"" + fifoPath + "\"> not found", "<b>x</b>", "A &lt; B"};
    for (const QString& prompt : prompts) {
        SCOPED_TRACE(prompt.toStdString());
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                format = label->textFormat();
                shown = label->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        MsgBox(prompt, vbExclamation);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, prompt);
    }
    EXPECT_FALSE(fifo.TimedOut());
}

}  // namespace modal_test

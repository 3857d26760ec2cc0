#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/settings.h"
#include "shell/about.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"
#include "support/settings_file.h"

namespace about_test {

using namespace tq;

namespace {

void SetSysInfo(const QString& program) { tqtest::WriteSettingsFile("sysinfo=" + program.toUtf8() + "\n"); }

}  // namespace

TEST(AboutBox, HelpAboutShowsItModallyOwnedByTheMainWindow) {
    frmTonquill frm;
    auto& modal = tqtest::Fakes().modal;
    bool inspected = false;
    modal.OnForm("frmAbout", [&](QWidget* w) {
        inspected = true;
        auto* about = qobject_cast<frmAbout*>(w);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Tonquill");
        EXPECT_EQ(about->lblTitle->Caption.v(), "Tonquill");
        EXPECT_EQ(about->lblVersion->Caption.v(), QStringLiteral("Version %1.%2.%3")
                                                      .arg(TONQUILL_VERSION_MAJOR)
                                                      .arg(TONQUILL_VERSION_MINOR)
                                                      .arg(TONQUILL_VERSION_PATCH));
        EXPECT_FALSE(about->lblDescription->Caption.v().isEmpty());
        EXPECT_FALSE(about->lblDisclaimer->Caption.v().isEmpty());
        EXPECT_EQ((*about->cmdOK)->text(), "OK");
        EXPECT_TRUE((*about->cmdOK)->isDefault());
        EXPECT_EQ((*about->cmdSysInfo)->text(), "&System Info...");
        EXPECT_FALSE((*about->picIcon)->pixmap().isNull());

        // A fixed dialog of 5730 x 4395 twips owned by the main window (so it
        // has no task-bar entry of its own), without minimise and maximise.
        EXPECT_EQ(about->parentWidget(), &frm);
        EXPECT_EQ(about->windowType(), Qt::Dialog);
        EXPECT_EQ(about->minimumSize(), QSize(382, 293));
        EXPECT_EQ(about->maximumSize(), QSize(382, 293));
        EXPECT_FALSE(about->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(about->windowFlags() & Qt::WindowMaximizeButtonHint);

        // The etched line: grey over white, one pixel apart.
        EXPECT_DOUBLE_EQ(about->linEtched->Y1.v(), 2460);
        EXPECT_DOUBLE_EQ(about->linEtched->Y2.v(), 2460);
        EXPECT_EQ(about->linEtched->BorderColor.v(), RGB(128, 128, 128));
        EXPECT_DOUBLE_EQ(about->linHighlight->Y1.v(), 2475);
        EXPECT_EQ(about->linHighlight->BorderColor.v(), vbWhite);

        (*about->cmdOK)->click();
        EXPECT_TRUE(about->IsUnloading());
    });
    frm.mnuAbout->trigger();
    EXPECT_TRUE(inspected);
    EXPECT_EQ(modal.formsShown, QStringList{"frmAbout"});
    EXPECT_EQ(forms::Find("frmAbout"), nullptr);
}

TEST(AboutBox, ItIsGoneOnceItReturnsHoweverItWasClosed) {
    frmTonquill frm;
    // The handler leaves the box as it is, as a window-manager close that the
    // form never saw would.
    tqtest::Fakes().modal.OnForm("frmAbout", [](QWidget*) {});
    ShowAbout(frm);
    EXPECT_EQ(forms::Find("frmAbout"), nullptr);
    tqtest::FlushDeletes();
    EXPECT_EQ(frm.findChild<frmAbout*>(), nullptr);
}

TEST(AboutBox, EscapeAndReturnCloseIt) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QPointer<frmAbout> about = new frmAbout;
        QTest::keyClick(about.data(), key);
        EXPECT_TRUE(about->IsUnloading()) << key;
        tqtest::FlushDeletes();
        EXPECT_TRUE(about.isNull());
    }
}

TEST(AboutBox, SystemInfoStartsTheConfiguredProgramOrSaysItIsUnavailable) {
    struct Case {
        const char* name;
        QString setting;
        bool launcherStarts;
        QStringList started;
        bool unavailable;
    };
    const Case cases[] = {
        {"no setting", "", true, {}, true},
        {"blank setting", "   ", true, {}, true},
        {"configured", "/usr/bin/sysinfo-viewer", true, {"/usr/bin/sysinfo-viewer"}, false},
        {"fails to start", "/usr/bin/sysinfo-viewer", false, {"/usr/bin/sysinfo-viewer"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& fakes = tqtest::Fakes();
        fakes.launcher.started.clear();
        fakes.launcher.succeed = c.launcherStarts;
        fakes.modal.messages.clear();
        SetSysInfo(c.setting);

        QPointer<frmAbout> about = new frmAbout;
        (*about->cmdSysInfo)->click();
        EXPECT_EQ(fakes.launcher.started, c.started);
        if (c.unavailable) {
            ASSERT_EQ(fakes.modal.messages.size(), 1u);
            EXPECT_EQ(fakes.modal.messages[0].prompt, "System Information Is Unavailable At This Time");
            EXPECT_EQ(fakes.modal.messages[0].title, "Tonquill");
            EXPECT_EQ(fakes.modal.messages[0].style, vbOKOnly);
        } else {
            EXPECT_TRUE(fakes.modal.messages.empty());
        }
        // The box stays open either way.
        EXPECT_FALSE(about->IsUnloading());
        about->Unload();
        tqtest::FlushDeletes();
    }
}

TEST(AboutBox, ProcessLauncherRunsTheNamedProgramWithoutAShell) {
    ProcessLauncher launcher;
    const QDir folder(tqtest::Fakes().dataFolder);
    EXPECT_TRUE(launcher.Start("/bin/true"));
    EXPECT_FALSE(launcher.Start(folder.filePath("no-such-program")));
    // A setting that tries to add a command names no program and starts nothing.
    EXPECT_FALSE(launcher.Start("/bin/true; touch " + folder.filePath("touched")));

    // A program whose name holds a command separator is run as it is named,
    // with no arguments; a shell would split the name and never run it. It
    // writes its count of arguments beside itself, which is what this waits for.
    const QString program = folder.filePath("sysinfo;true");
    const QString ran = folder.filePath("ran");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nd=$(dirname \"$0\")\necho $# > \"$d/ran.part\" && mv \"$d/ran.part\" \"$d/ran\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(launcher.Start(program));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 60000)) << "the program never ran";
    QFile result(ran);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "0\n");
}

}  // namespace about_test

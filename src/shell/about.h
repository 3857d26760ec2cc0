#pragma once
// The About box: the program's title, version, description and legal notice,
// and a button that starts the system-information program named in the
// settings file.
#include <QLabel>
#include <QPushButton>

#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/hosted.h"
#include "platform/services.h"

namespace tq {

class frmTonquill;

class frmAbout : public Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    Hosted<QLabel>* picIcon = nullptr;
    Label* lblTitle = nullptr;
    Label* lblVersion = nullptr;
    Label* lblDescription = nullptr;
    Label* lblDisclaimer = nullptr;
    Line* linEtched = nullptr;     // the grey half of the etched line
    Line* linHighlight = nullptr;  // the white half, one pixel below it
    Hosted<QPushButton>* cmdOK = nullptr;
    Hosted<QPushButton>* cmdSysInfo = nullptr;

    // Starts the system-information program, or says that there is none.
    void StartSysInfo();
    // The system-information program named in the settings; false when none.
    static bool GetKeyValue(QString& KeyVal);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// "Version 2.1.0": the version line of the About box.
QString VersionLine();

// Help > About: shows the About box modally, owned by the main window.
void ShowAbout(frmTonquill& frm);

// Starts programs for the About box with QProcess, detached from the tutor.
class ProcessLauncher : public LaunchService {
public:
    bool Start(const QString& program) override;
};

}  // namespace tq

#pragma once
// The one seam for every modal question: message boxes, input boxes, file
// dialogs and modal forms. The program shows Qt dialogs; tests install a
// backend that answers from a queue and records what was asked.
#include <QString>
#include <QWidget>
#include <optional>

namespace tq {

// Message box styles, combined with |: buttons, icon, default button, Help.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbMsgBoxHelpButton = 16384,
};

enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline int ButtonsOfStyle(int style) { return style & 7; }
inline int IconOfStyle(int style) { return style & 0x70; }
inline int DefaultOfStyle(int style) { return style & 0x300; }

struct MessageRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;
    int helpContext = -1;  // topic opened by the Help button, -1 when none
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;       // "Text Files (*.txt)"
    QString defaultExt;   // "txt"
    QString fileName;     // proposed name or folder
    bool overwritePrompt = true;
};

class ModalBackend {
public:
    virtual ~ModalBackend() = default;
    virtual int Message(QWidget* owner, const MessageRequest& r) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> Input(QWidget* owner, const InputRequest& r) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> FileName(QWidget* owner, const FileDialogRequest& r) = 0;
    // Shows a form modally and returns once it is closed (or gone).
    virtual void RunModal(QWidget* form) = 0;
};

// The backend in use (the Qt one unless a test installed another), counting
// the questions up while it asks them.
ModalBackend& Modal();
// Installs a backend (nullptr restores the Qt one). The caller keeps ownership.
void SetModalBackend(ModalBackend* backend);
// How many questions are up at this moment (asked and not yet answered):
// what runs while one waits for its answer sees more than 0.
int ModalQuestionsUp();

// The program's title, the default title of message boxes.
QString AppTitle();
// The program's version as it names itself, "2.1": the major and minor
// numbers of the build's one version definition.
QString AppVersion();
// The title with the program's version, "Tonquill 2.1": the main window's
// caption, and wherever the program names itself with its version.
QString AppCaption();

// Shows a message box and returns the button pressed (vbOK, vbYes, ...).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString(), int helpContext = -1,
           QWidget* owner = nullptr);

// The owner used when a question names none: the program's main window.
void SetDefaultOwner(QWidget* owner);
QWidget* DefaultOwner();

}  // namespace tq

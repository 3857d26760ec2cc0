#pragma once
// frmReportOptions: chooses the difficulty and the lessons that the student
// report lists, and keeps them in the options file. The lesson list shows the
// lessons of the chosen difficulty; ticks given to lessons that the filter
// hides are kept and saved with the others.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/state.h"
#include "platform/form.h"

namespace tq {

class frmReportOptions : public Form {
    Q_OBJECT
public:
    // A modal dialog owned by `owner` (the main window or the player dialog);
    // it reads the options file as it is built.
    explicit frmReportOptions(QWidget* owner);

    QGroupBox* fraLevel = nullptr;
    std::array<QRadioButton*, 4> optLevel{};  // All, Beginner, Intermediate, Advanced
    QListWidget* lstLessons = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdRemoveAll = nullptr;

    // Lessons 1..98 chosen for the report, listed or not.
    std::array<bool, kLessonCount + 1> fLessons{};

    void optLevel_Click(int index);
    void cmdSelectAll_Click();
    void cmdRemoveAll_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    // Lists a lesson's title, ticked when the lesson is chosen.
    void AddRow(int lesson);
    // Copies the ticks of the listed rows into fLessons.
    void KeepTicks();
    void TickListed(bool tick);
};

// Shows the options dialog modally, owned by `owner`.
void ShowReportOptions(QWidget* owner);

}  // namespace tq

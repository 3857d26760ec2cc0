#pragma once
// The score range dialog: the upper bound a test score must reach to move on
// and the lower bound under which the player goes back one exercise.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/form.h"

namespace tq {

class frmScoreBounds : public Form {
    Q_OBJECT
public:
    explicit frmScoreBounds(QWidget* owner);

    QLabel* lblInfo = nullptr;
    QLabel* lblUpper = nullptr;
    QComboBox* cboUpper = nullptr;
    QLabel* lblLower = nullptr;
    QComboBox* cboLower = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Fills the lists and selects the current bounds.
    void Load();
    // The lower bound always stays below the upper one.
    void cboUpper_Click();
    void cboLower_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
};

}  // namespace tq

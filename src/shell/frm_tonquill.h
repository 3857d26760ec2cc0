#pragma once
// frmTonquill: the main window of the tutor.
#include <QMainWindow>

namespace tq {

class frmTonquill : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTonquill(QWidget* parent = nullptr);
    ~frmTonquill() override;
};

}  // namespace tq

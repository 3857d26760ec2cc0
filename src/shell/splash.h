#pragma once
// The splash screen: the program's picture, centred on the screen, playing
// the splash tune until a key or a click closes it.
#include <QByteArray>

#include "platform/form.h"

class QSvgWidget;

namespace tq {

// The splash picture as shown: its version line names the program's own
// version.
QByteArray SplashPicture();

class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();
    QWidget* imgLogo() const;
    void imgLogo_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void OnUnload() override;

private:
    QSvgWidget* logo_;
};

}  // namespace tq

#include "shell/splash.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSvgWidget>

#include "platform/modal.h"
#include "platform/twips.h"
#include "theory/midi_playback.h"

namespace tq {

QByteArray SplashPicture() {
    QFile file(QStringLiteral(":/images/splash.svg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().replace("@VERSION@", AppVersion().toUtf8());
}

frmSplash::frmSplash()
    : Form("frmSplash", nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      logo_(new QSvgWidget(this)) {
    logo_->load(SplashPicture());
    const int w = TwipsToPixels(7320);
    const int h = TwipsToPixels(4155);
    setFixedSize(w, h);
    logo_->setObjectName("imgLogo");
    logo_->setGeometry(0, 0, w, h);
    logo_->installEventFilter(this);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2);
    }
    setFocusPolicy(Qt::StrongFocus);
    PlayMidi(kSplashTune);
}

QWidget* frmSplash::imgLogo() const { return logo_; }

void frmSplash::imgLogo_Click() { Unload(); }

void frmSplash::keyPressEvent(QKeyEvent*) { Unload(); }

bool frmSplash::eventFilter(QObject* watched, QEvent* e) {
    if (watched == logo_ && e->type() == QEvent::MouseButtonPress) {
        imgLogo_Click();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void frmSplash::OnUnload() { StopMidi(); }

}  // namespace tq

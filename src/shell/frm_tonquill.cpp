#include "shell/frm_tonquill.h"

#include "platform/form.h"
#include "platform/twips.h"

namespace tq {

frmTonquill::frmTonquill(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmTonquill");
    setWindowTitle("Tonquill 2.1");
    resize(TwipsToPixels(14535), TwipsToPixels(7455));
    forms::Register(this);
}

frmTonquill::~frmTonquill() { forms::Unregister(this); }

}  // namespace tq

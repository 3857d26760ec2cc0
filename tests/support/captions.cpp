/*
 * Collects a line of text for each way a caption fails to show whole. CutCaptions walks the root
 * and its visible descendants and asks Needed for the caption, the size it takes and the room it
 * has. Needed picks the measurement by widget class, and a caption left empty makes the caller
 * skip the size and parent checks. Tree views get a further check of their header, whatever their
 * caption.
 */
#include "support/captions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "platform/basic_controls.h"

namespace tqtest {
namespace {

// Both values go into one arg call, so a caption that itself holds "%1" is not filled in a second
// time. A widget without an object name goes by its class.
QString NameOf(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                                           text);
}

// Room the text needs inside the control; an empty size when there is none.
QSize Needed(const QWidget* w, QString& text, QSize& room) {
    // The whole widget is the room unless a label branch below narrows it.
    const QFontMetrics fm = w->fontMetrics();
    room = w->size();
    if (auto* l = qobject_cast<const tq::Label*>(w)) {
        text = l->Caption;
        room = l->CaptionRect().size();
        const int wrap = l->WordWrap ? int(Qt::TextWordWrap) : 0;
        // With the wrap flag the text breaks at the room's width and grows downwards: three lines
        // of 16 in a room 40 high need 48. Without it the width grows instead.
        return QFontMetrics(l->CaptionFont())
            .boundingRect(QRect(QPoint(), room), Qt::AlignTop | Qt::AlignLeft | wrap, text)
            .size();
    }
    if (auto* f = qobject_cast<const tq::Frame*>(w)) {
        text = f->Caption;
        return {8 + fm.horizontalAdvance(text) + 6, fm.height()};
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        text = l->text();
        room = l->contentsRect().size();
        const int wrap = l->wordWrap() ? int(Qt::TextWordWrap) : 0;
        return fm.boundingRect(QRect(QPoint(), room), int(l->alignment()) | wrap, text).size();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        text = b->text();
        // The ampersand marks the shortcut letter and takes no room itself.
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        return {fm.horizontalAdvance(shown) + 2 * margin, fm.height()};
    }
    // Tool buttons are abstract buttons too, so this test must come before the general one below.
    if (auto* t = qobject_cast<const QToolButton*>(w); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};  // a picture button shows its text only as a tool tip
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        // The size hint also counts an indicator or icon beside the text.
        return b->sizeHint();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        text = g->title();
        return {fm.horizontalAdvance(text) + 16, fm.height()};
    }
    return {};
}

}  // namespace

QStringList CutCaptions(QWidget* root) {
    QStringList cut;
    // findChildren goes through all levels but leaves out the root itself.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Visibility is asked relative to the root, so the window need not be on screen.
        if (w != root && !w->isVisibleTo(root)) continue;
        QString text;
        QSize room;
        const QSize needed = Needed(w, text, room);
        if (!text.isEmpty()) {
            if (needed.width() > room.width() || needed.height() > room.height())
                cut << NameOf(w, text) + QStringLiteral(" needs %1x%2, has %3x%4")
                                              .arg(needed.width())
                                              .arg(needed.height())
                                              .arg(room.width())
                                              .arg(room.height());
            // Every parent up to the window shows the control whole.
            for (QWidget* p = w->parentWidget(); p && w != root; p = p->parentWidget()) {
                // A control at x 90 and 30 wide ends at 119, outside a parent 100 wide.
                const QRect r(w->mapTo(p, QPoint()), w->size());
                if (!p->rect().contains(r)) {
                    cut << NameOf(w, text) + " is cut by " + NameOf(p, QString());
                    // Only the nearest parent that cuts is reported.
                    break;
                }
                if (p == root) break;
            }
        }
        // The columns of a list show whole, side by side, without scrolling.
        if (auto* tree = qobject_cast<QTreeView*>(w)) {
            QHeaderView* header = tree->header();
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int c = 0; c < header->count(); ++c) {
                const QString title = tree->model()->headerData(c, Qt::Horizontal).toString();
                // A title 40 wide with a margin of 4 needs 48; a section of 47 is reported.
                if (header->fontMetrics().horizontalAdvance(title) + 2 * margin > header->sectionSize(c))
                    cut << NameOf(w, title) + " column too narrow";
            }
            if (header->length() > tree->viewport()->width())
                cut << NameOf(w, QString()) + QStringLiteral(" columns need %1, the list shows %2")
                                                  .arg(header->length())
                                                  .arg(tree->viewport()->width());
        }
    }
    return cut;
}

}  // namespace tqtest

#include "ui/qt/web_color_paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/core/one_line_text.h"

namespace tavolix {
namespace {

// The standard menu's paste entry: named so from Qt 6.5 on, and before that known by the key it
// shows after a tab.
QAction* PasteEntry(const QMenu& menu) {
    const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            (!key.isEmpty() && action->text().endsWith(QLatin1Char('\t') + key))) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

WebColorPaste::WebColorPaste(QLineEdit* box) : QObject(box), box_(box) {
    box_->installEventFilter(this);
}

bool WebColorPaste::TakeWebColor(const QString& inserted) {
    if (box_->isReadOnly()) {
        return false;
    }
    const auto pasted = PastedWebColor(inserted.toStdU16String());
    if (!pasted) {
        return false;
    }
    // An edit of the box, not setText: it stays one step of the box's undo.
    box_->selectAll();
    box_->insert(QString::fromStdU16String(pasted->text));
    box_->setCursorPosition(static_cast<int>(pasted->caret));
    return true;
}

void WebColorPaste::PasteFromClipboard() {
    if (!TakeWebColor(QGuiApplication::clipboard()->text())) {
        box_->paste();
    }
}

void WebColorPaste::ShowContextMenu(const QPoint& globalPos) {
    // The toolkit's own menu, as the box shows it, its paste routed through the colour rule.
    QMenu* menu = box_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteEntry(*menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &WebColorPaste::PasteFromClipboard);
    }
    menu->popup(globalPos);
}

bool WebColorPaste::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_) {
        return false;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
                   TakeWebColor(clipboard->text());
        case QEvent::MouseButtonRelease:
            // X's selection, pasted by the middle button where the platform has a selection.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                   clipboard->supportsSelection() &&
                   TakeWebColor(clipboard->text(QClipboard::Selection));
        case QEvent::ContextMenu:
            ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drag within the box is the box's own: it moves the text dragged.
            if (drop->source() == box_ || !drop->mimeData()->hasText() ||
                !TakeWebColor(drop->mimeData()->text())) {
                return false;
            }
            // Hides the drop caret the drag showed, as the box's own drop does.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(box_, &leave);
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tavolix

#pragma once

#include <QObject>

class QLineEdit;

namespace tavolix {

// Makes a one-line box take a web colour pasted or dropped whole (#RRGGBB, #RGB, rgb(R, G, B)) as
// its literal, by the rule of ui/core/one_line_text.h, through every way a text comes in: the
// Paste keys, the context menu's paste, X's middle click and a drop from elsewhere. Any other
// text, and all typing, the box takes as it always does; the whole change is one undo step. The
// box stays a plain QLineEdit: this watches its events, and goes with it.
class WebColorPaste : public QObject {
    Q_OBJECT

  public:
    explicit WebColorPaste(QLineEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Replaces the box's whole text by the literal when `inserted` is a web colour; false
    // otherwise, and the box is left as it was.
    bool TakeWebColor(const QString& inserted);
    void PasteFromClipboard();
    void ShowContextMenu(const QPoint& globalPos);

    QLineEdit* box_;
};

}  // namespace tavolix

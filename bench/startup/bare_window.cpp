// The point of comparison for the start-up benchmark: a Qt window with the same eighteen
// controls at the same places (the window's layout table), each with Qt's defaults, and nothing
// else.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

#include "ui/core/form1_layout.h"

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A plain Qt control of the kind, showing what the window shows once started.
QWidget* MakeControl(const tavolix::ControlLayout& layout) {
    using tavolix::ControlKind;
    const QString caption = Text(layout.caption);
    switch (layout.kind) {
        case ControlKind::kLabel:
            return new QLabel(caption.isEmpty() ? QStringLiteral("128") : caption);
        case ControlKind::kSpinField:
            return new QSpinBox;
        case ControlKind::kCheckBox:
            return new QCheckBox(caption);
        case ControlKind::kButton:
            return new QPushButton(caption);
        case ControlKind::kShape:
            return new QWidget;
        case ControlKind::kTrackBar:
            return new QSlider(Qt::Horizontal);
        case ControlKind::kTextBox:
            return new QLineEdit(&layout == &tavolix::LayoutOf(tavolix::Form1Control::Edit1)
                                     ? QStringLiteral("$00808080")
                                     : QStringLiteral("8421504"));
    }
    return new QWidget;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(tavolix::kClientWidth, tavolix::kClientHeight);
    window.move(tavolix::kWindowLeft, tavolix::kWindowTop);

    for (const tavolix::ControlLayout& layout : tavolix::kForm1Layout) {
        QWidget* control = MakeControl(layout);
        control->setParent(&window);
        control->setGeometry(layout.rect.left, layout.rect.top, layout.rect.width,
                             layout.rect.height);
    }

    window.show();
    return QApplication::exec();
}

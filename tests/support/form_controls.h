#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWidget>

namespace tavolix::testing {

// A control of the window by its name; a missing one ends the test run.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
    auto* control =
        window.findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (control == nullptr) {
        qFatal("the window has no control %s of the expected kind", name);
    }
    return control;
}

// Where the slider's thumb stands, as its style lays it out.
inline QRect ThumbRect(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                          &slider);
}

// Watches for modal message boxes while a command runs, notes what each showed and closes it
// with its OK button, so that the command can return.
class MessageBoxCatcher : public QObject {
  public:
    MessageBoxCatcher() {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxCatcher::CloseOpenBox);
        timer_.start(10);
    }

    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;

  private:
    void CloseOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        ++count;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        textFormat = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
};

}  // namespace tavolix::testing

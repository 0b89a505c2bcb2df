#include "ui/track_bar.h"

namespace tavolix {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, 255);
    setValue(128);
    setSingleStep(1);
    setPageStep(2);
    setTickInterval(10);
    setTickPosition(TicksBelow);
    setFocusPolicy(Qt::StrongFocus);

    // valueChanged covers the program's assignments (emitted only on a change);
    // actionTriggered covers the user, and comes before the value has moved.
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::changed);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::onUserAction);
    // A press and release on the thumb triggers no action unless the thumb was dragged.
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { movedSincePress_ = false; });
    connect(this, &QAbstractSlider::sliderReleased, this, &TrackBar::onThumbReleased);
}

void TrackBar::onUserAction() {
    movedSincePress_ = true;
    // Move the value now, so the handler sees where the user put the thumb; a move emits
    // changed through valueChanged, a movement that changed nothing emits it here.
    const int before = value();
    setValue(sliderPosition());
    if (value() == before) {
        emit changed();
    }
}

void TrackBar::onThumbReleased() {
    // A drag has already reported every position it passed.
    if (!movedSincePress_) {
        emit changed();
    }
}

}  // namespace tavolix

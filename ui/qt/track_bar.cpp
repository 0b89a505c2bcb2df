#include "ui/qt/track_bar.h"

#include <QScopedValueRollback>

#include "ui/core/form1_layout.h"

namespace tavolix {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(kTrackBarMin, kTrackBarMax);
    setValue(kTrackBarStart);
    setSingleStep(kTrackBarLineSize);
    setPageStep(kTrackBarPageSize);
    setTickInterval(kTrackBarTickFrequency);
    setTickPosition(TicksBelow);
    setFocusPolicy(Qt::StrongFocus);

    // valueChanged covers the program's assignments (emitted only on a change);
    // actionTriggered covers the user, and comes before the value has moved.
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::onValueChanged);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::onUserAction);
    // A press and release on the thumb triggers no action unless the thumb was dragged.
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { movedSincePress_ = false; });
    connect(this, &QAbstractSlider::sliderReleased, this, &TrackBar::onThumbReleased);
}

void TrackBar::setValueSilently(int value) {
    const QScopedValueRollback silence(silent_, true);
    setValue(value);
}

void TrackBar::onValueChanged() {
    if (!silent_) {
        emit changed();
    }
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

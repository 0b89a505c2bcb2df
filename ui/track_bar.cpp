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
    connect(this, &QAbstractSlider::valueChanged, this, &TrackBar::Change);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::OnUserAction);
}

void TrackBar::OnUserAction() {
    // Move the value now, so the handler sees where the user put the thumb; a move emits
    // Change through valueChanged, a movement that changed nothing emits it here.
    const int before = value();
    setValue(sliderPosition());
    if (value() == before) {
        emit Change();
    }
}

}  // namespace tavolix

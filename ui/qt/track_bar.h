#pragma once

#include <QSlider>

namespace tavolix {

// A horizontal slider for one colour channel, whose changed() is the change event its handler
// (TrackBar1Change, ...) runs on: it fires once for every movement by the user, even one that
// leaves the position where it was (Home at 0, a click on the thumb), and, when the program calls
// setValue(), at once and only on a change. setValueSilently() moves the slider without it.
class TrackBar : public QSlider {
    Q_OBJECT

  public:
    explicit TrackBar(QWidget* parent = nullptr);

    // Sets the value, brought within the range, without emitting changed(); valueChanged() and
    // the rest of QSlider's notifications still go out.
    void setValueSilently(int value);

  signals:
    void changed();

  private:
    void onValueChanged();
    void onUserAction();
    void onThumbReleased();

    bool movedSincePress_ = false;
    bool silent_ = false;
};

}  // namespace tavolix

#pragma once

#include <QSlider>

namespace tavolix {

// A horizontal slider for one colour channel, 0-255, with changed() standing for the platform's
// OnChange: it fires once for every movement by the user, even one that leaves the position
// where it was (Home at 0, a click on the thumb), and, when the program sets the value, at once
// and only on a change.
class TrackBar : public QSlider {
    Q_OBJECT

  public:
    explicit TrackBar(QWidget* parent = nullptr);

  signals:
    void changed();

  private:
    void onUserAction();
    void onThumbReleased();

    bool movedSincePress_ = false;
};

}  // namespace tavolix

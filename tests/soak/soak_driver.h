#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>

#include <QString>

#include "support/form_controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavolix {
class ColorShape;
class SpinEdit;
class TForm1;
class TrackBar;
}  // namespace tavolix

namespace tavolix::testing {

// Plays a careless user on a shown, active window: each step sends one random action (slider
// keys, the two commands by mouse and by Enter, check boxes, keys in the spin field, texts in the
// literal box) and then checks the whole window against what that action must have left.
// Everything it does follows from the seed, so a seed repeats a run exactly.
class SoakDriver {
  public:
    SoakDriver(TForm1& form, std::uint64_t seed);

    // Sends one action; returns what went wrong, or an empty string.
    QString Step();
    // The latest actions, oldest first.
    [[nodiscard]] QString RecentActions() const;

  private:
    // The colour mixer as it must be: slider positions (blue, green, red), Edit1, Edit2 and
    // the swatch's colour value.
    struct Mixer {
        std::array<int, 3> positions;
        QString literal;
        QString decimal;
        std::int32_t swatch;
    };
    static Mixer FromPositions(const std::array<int, 3>& positions);

    QString PressSliderKey();
    QString RunGridCommand();
    QString RunReadCommand();
    QString ToggleCheckBox();
    QString TypeInSpinField();
    QString TypeInLiteralBox();

    int Pick(int count);
    template <typename Item, std::size_t N>
    const Item& PickFrom(const std::array<Item, N>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
    }
    void Note(const QString& action);
    QString FocusOn(QWidget* control, Qt::FocusReason reason);
    [[nodiscard]] int ExpectedImageSide() const;
    [[nodiscard]] QString CheckNoImage() const;
    [[nodiscard]] QString CheckEveryState() const;

    std::mt19937_64 random_;
    std::deque<QString> recent_;
    MessageBoxCatcher boxes_;

    TForm1& form_;
    SpinEdit* spinEdit_;
    std::array<QCheckBox*, 2> checkBoxes_;
    QPushButton* gridButton_;
    QPushButton* readButton_;
    std::array<TrackBar*, 3> trackBars_;
    std::array<QLabel*, 3> valueLabels_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    ColorShape* shape_;

    Mixer mixer_;
    std::array<bool, 2> checked_{false, false};
};

}  // namespace tavolix::testing

#include "soak_driver.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "color/color_conversions.h"
#include "field/field_image_file.h"
#include "support/bitmap_check.h"
#include "support/grid_rule.h"
#include "support/typing.h"
#include "support/weighted_pick.h"
#include "ui/qt/color_shape.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"
#include "ui/qt/track_bar.h"

namespace tavolix::testing {
namespace {

constexpr std::size_t kRecentActions = 12;
constexpr int kMinCellSize = 10;
constexpr int kMaxCellSize = 35;

struct SliderKey {
    Qt::Key key;
    const char* name;
    int step;  // Home and End: a step past either end
};
constexpr std::array kSliderKeys{
    SliderKey{Qt::Key_Left, "Left", -1},    SliderKey{Qt::Key_Right, "Right", 1},
    SliderKey{Qt::Key_Up, "Up", 1},         SliderKey{Qt::Key_Down, "Down", -1},
    SliderKey{Qt::Key_PageUp, "PageUp", 2}, SliderKey{Qt::Key_PageDown, "PageDown", -2},
    SliderKey{Qt::Key_Home, "Home", -256},  SliderKey{Qt::Key_End, "End", 256},
};

// Hexadecimal digits weigh most, so that many typed texts read as numbers of some length.
constexpr QStringView kLiteralAlphabet =
    QStringView(u"0123456789abcdefABCDEF0123456789abcdefABCDEFxX$+- жЯёéßΩ１");
// Digits, signs and the decimal point may be typed into the spin field; letters are refused.
constexpr QStringView kSpinAlphabet = QStringView(u"01234567890123456789+-.aZxжЯ");

QString Literal(const std::array<int, 3>& positions) {
    return QString::asprintf("$00%02X%02X%02X", positions[0], positions[1], positions[2]);
}

bool MayStandInSpinField(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           QLocale().decimalPoint().contains(c);
}

void RemoveImage() {
    std::error_code ignored;
    std::filesystem::remove(FieldImagePath(), ignored);
}

QString Described(const QString& what, const QString& found, const QString& wanted) {
    return QStringLiteral("%1 is \"%2\", should be \"%3\"").arg(what, found, wanted);
}

}  // namespace

SoakDriver::SoakDriver(TForm1& form, std::uint64_t seed)
    : random_(seed),
      form_(form),
      spinEdit_(Find<SpinEdit>(form, "SpinEdit1")),
      checkBoxes_{Find<QCheckBox>(form, "CheckBox1"), Find<QCheckBox>(form, "CheckBox2")},
      gridButton_(Find<QPushButton>(form, "BitBtn1")),
      readButton_(Find<QPushButton>(form, "BitBtn2")),
      trackBars_{Find<TrackBar>(form, "TrackBar1"), Find<TrackBar>(form, "TrackBar2"),
                 Find<TrackBar>(form, "TrackBar3")},
      valueLabels_{Find<QLabel>(form, "Label2"), Find<QLabel>(form, "Label3"),
                   Find<QLabel>(form, "Label4")},
      edit1_(Find<QLineEdit>(form, "Edit1")),
      edit2_(Find<QLineEdit>(form, "Edit2")),
      shape_(Find<ColorShape>(form, "Shape1")),
      mixer_(FromPositions({128, 128, 128})) {}

SoakDriver::Mixer SoakDriver::FromPositions(const std::array<int, 3>& positions) {
    const std::int32_t value = (positions[0] << 16) | (positions[1] << 8) | positions[2];
    return {positions, Literal(positions), QString::number(value), value};
}

QString SoakDriver::Step() {
    // Weights: slider keys and typing are cheap and common; a grid command writes a file.
    using Action = QString (SoakDriver::*)();
    static constexpr std::array<std::pair<int, Action>, 6> kActions{{
        {34, &SoakDriver::PressSliderKey},
        {16, &SoakDriver::TypeInLiteralBox},
        {16, &SoakDriver::TypeInSpinField},
        {16, &SoakDriver::RunReadCommand},
        {12, &SoakDriver::ToggleCheckBox},
        {6, &SoakDriver::RunGridCommand},
    }};
    const Action action = PickWeighted(kActions, random_);
    QString problem = (this->*action)();
    // Lets the window paint what the action changed, as the event loop would.
    QCoreApplication::processEvents();
    if (problem.isEmpty()) {
        problem = CheckEveryState();
    }
    return problem;
}

QString SoakDriver::PressSliderKey() {
    const int channel = Pick(3);
    const SliderKey& key = PickFrom(kSliderKeys);
    TrackBar* trackBar = trackBars_[static_cast<std::size_t>(channel)];
    Note(QStringLiteral("key %1 on %2").arg(key.name, trackBar->objectName()));
    if (QString problem = FocusOn(trackBar, Qt::TabFocusReason); !problem.isEmpty()) {
        return problem;
    }
    QTest::keyClick(trackBar, key.key);

    std::array<int, 3> positions = mixer_.positions;
    int& moved = positions[static_cast<std::size_t>(channel)];
    moved = std::clamp(moved + key.step, 0, 255);
    mixer_ = FromPositions(positions);
    return {};
}

QString SoakDriver::RunGridCommand() {
    const int side = ExpectedImageSide();
    RemoveImage();
    QString problem;
    switch (Pick(4)) {
        case 0:
        case 1:
            Note(QStringLiteral("click on BitBtn1"));
            QTest::mouseClick(gridButton_, Qt::LeftButton);
            break;
        default: {
            // Enter in any control but a push button or the spin field presses the default
            // button.
            const std::array<QWidget*, 7> controls{edit1_,        edit2_,        trackBars_[0],
                                                   trackBars_[1], trackBars_[2], checkBoxes_[0],
                                                   checkBoxes_[1]};
            QWidget* control = PickFrom(controls);
            Note(QStringLiteral("Enter in %1").arg(control->objectName()));
            problem = FocusOn(control, Qt::MouseFocusReason);
            QTest::keyClick(control, Qt::Key_Return);
            break;
        }
    }
    if (!problem.isEmpty()) {
        return problem;
    }
    const std::string wrong = CheckBitmapFile(FieldImagePath(), side);
    return wrong.empty() ? QString()
                         : QStringLiteral("grid image: ") + QString::fromStdString(wrong);
}

QString SoakDriver::RunReadCommand() {
    const QString typed = edit1_->text();
    const std::int32_t value = ParseNumber(typed.toStdString());
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<int, 3> positions{static_cast<int>((bits >> 16) & 0xFF),
                                       static_cast<int>((bits >> 8) & 0xFF),
                                       static_cast<int>(bits & 0xFF)};
    Mixer next = FromPositions(positions);
    if (positions == mixer_.positions) {
        next.literal = typed;  // no slider moved, so nothing rewrote the text
    }
    next.decimal = QString::number(value);
    next.swatch = value;

    RemoveImage();
    if (Pick(2) == 0) {
        Note(QStringLiteral("click on BitBtn2 with \"%1\"").arg(typed));
        QTest::mouseClick(readButton_, Qt::LeftButton);
    } else {
        // A focused push button takes Enter itself: the read command, not the grid command.
        Note(QStringLiteral("Enter on BitBtn2 with \"%1\"").arg(typed));
        if (QString problem = FocusOn(readButton_, Qt::TabFocusReason); !problem.isEmpty()) {
            return problem;
        }
        QTest::keyClick(readButton_, Qt::Key_Return);
    }
    mixer_ = next;
    return CheckNoImage();
}

QString SoakDriver::ToggleCheckBox() {
    const int index = Pick(2);
    QCheckBox* checkBox = checkBoxes_[static_cast<std::size_t>(index)];
    if (Pick(2) == 0) {
        Note(QStringLiteral("click on %1").arg(checkBox->objectName()));
        // On the box itself, at the left end of the control.
        QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(6, checkBox->height() / 2));
    } else {
        Note(QStringLiteral("Space on %1").arg(checkBox->objectName()));
        if (QString problem = FocusOn(checkBox, Qt::TabFocusReason); !problem.isEmpty()) {
            return problem;
        }
        QTest::keyClick(checkBox, Qt::Key_Space);
    }
    checked_[static_cast<std::size_t>(index)] = !checked_[static_cast<std::size_t>(index)];
    return {};
}

QString SoakDriver::TypeInSpinField() {
    // Focus by Tab selects the whole text, so that the keys replace it; by mouse they add to it.
    const bool byTab = Pick(2) == 0;
    QString keys;
    bool enterPressed = false;
    QString problem = FocusOn(spinEdit_, byTab ? Qt::TabFocusReason : Qt::MouseFocusReason);
    RemoveImage();
    for (int count = 1 + Pick(4); count > 0 && problem.isEmpty(); --count) {
        switch (Pick(8)) {
            case 0:
                keys += QStringLiteral("<Enter>");
                enterPressed = true;
                QTest::keyClick(spinEdit_, Qt::Key_Return);
                break;
            case 1:
                keys += QStringLiteral("<Backspace>");
                QTest::keyClick(spinEdit_, Qt::Key_Backspace);
                break;
            case 2: {
                const bool up = Pick(2) == 0;
                keys += up ? QStringLiteral("<Up>") : QStringLiteral("<Down>");
                QTest::keyClick(spinEdit_, up ? Qt::Key_Up : Qt::Key_Down);
                break;
            }
            default: {
                const QString typed =
                    kSpinAlphabet.at(Pick(static_cast<int>(kSpinAlphabet.size())));
                keys += typed;
                TypeText(spinEdit_, typed);
                break;
            }
        }
    }
    const bool tabAway = Pick(3) == 0;
    if (tabAway) {
        keys += QStringLiteral("<Tab>");
        QTest::keyClick(spinEdit_, Qt::Key_Tab);
    }
    Note(
        QStringLiteral("focus SpinEdit1 by %1, keys %2, text now \"%3\"")
            .arg(byTab ? QStringLiteral("Tab") : QStringLiteral("mouse"), keys, spinEdit_->text()));
    if (!problem.isEmpty()) {
        return problem;
    }
    if (tabAway && !gridButton_->hasFocus()) {
        return QStringLiteral("Tab from the spin field did not move the focus to BitBtn1");
    }
    // The spin field keeps Enter to itself: no grid command.
    return enterPressed ? CheckNoImage() : QString();
}

QString SoakDriver::TypeInLiteralBox() {
    QString text;
    for (int length = Pick(13); length > 0; --length) {
        text += kLiteralAlphabet.at(Pick(static_cast<int>(kLiteralAlphabet.size())));
    }
    Note(QStringLiteral("type \"%1\" into Edit1").arg(text));
    if (QString problem = FocusOn(edit1_, Qt::MouseFocusReason); !problem.isEmpty()) {
        return problem;
    }
    QTest::keyClick(edit1_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit1_, Qt::Key_Delete);
    TypeText(edit1_, text);
    mixer_.literal = text;
    return {};
}

int SoakDriver::Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void SoakDriver::Note(const QString& action) {
    recent_.push_back(action);
    if (recent_.size() > kRecentActions) {
        recent_.pop_front();
    }
}

QString SoakDriver::RecentActions() const {
    QString list;
    for (const QString& action : recent_) {
        list += QStringLiteral("\n    ") + action;
    }
    return list;
}

QString SoakDriver::FocusOn(QWidget* control, Qt::FocusReason reason) {
    control->setFocus(reason);
    return control->hasFocus()
               ? QString()
               : QStringLiteral("%1 did not take the focus").arg(control->objectName());
}

int SoakDriver::ExpectedImageSide() const {
    return GridImageSide(spinEdit_->text().toStdString(), checked_[0], checked_[1]);
}

QString SoakDriver::CheckNoImage() const {
    return std::filesystem::exists(FieldImagePath())
               ? QStringLiteral("a grid image was written, but no grid command should have run")
               : QString();
}

QString SoakDriver::CheckEveryState() const {
    if (boxes_.count > 0) {
        return QStringLiteral("an error box appeared: ") + boxes_.text;
    }
    if (!form_.isVisible()) {
        return QStringLiteral("the window closed");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const QString position = QString::number(trackBars_[i]->value());
        if (valueLabels_[i]->text() != position) {
            return Described(valueLabels_[i]->objectName(), valueLabels_[i]->text(), position);
        }
        if (trackBars_[i]->value() != mixer_.positions[i]) {
            return Described(trackBars_[i]->objectName(), position,
                             QString::number(mixer_.positions[i]));
        }
    }
    if (edit1_->text() != mixer_.literal) {
        return Described(QStringLiteral("Edit1"), edit1_->text(), mixer_.literal);
    }
    if (edit2_->text() != mixer_.decimal) {
        return Described(QStringLiteral("Edit2"), edit2_->text(), mixer_.decimal);
    }
    if (shape_->brushColor() != mixer_.swatch) {
        return Described(QStringLiteral("the swatch's colour value"),
                         QString::number(shape_->brushColor()), QString::number(mixer_.swatch));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (checkBoxes_[i]->isChecked() != checked_[i]) {
            return QStringLiteral("%1 is %2")
                .arg(checkBoxes_[i]->objectName(),
                     checked_[i] ? QStringLiteral("unchecked") : QStringLiteral("checked"));
        }
    }

    const QString spinText = spinEdit_->text();
    if (!std::all_of(spinText.begin(), spinText.end(), MayStandInSpinField)) {
        return QStringLiteral("the spin field holds a refused character: \"%1\"").arg(spinText);
    }
    if (!spinEdit_->hasFocus()) {
        const NumberReading reading = ReadNumber(spinText.toStdString());
        const bool textInRange =
            !reading.Complete() || (reading.value >= kMinCellSize && reading.value <= kMaxCellSize);
        const int value = spinEdit_->value();
        if (!textInRange || value < kMinCellSize || value > kMaxCellSize) {
            return QStringLiteral("the spin field lost the focus holding \"%1\", value %2")
                .arg(spinText)
                .arg(value);
        }
    }
    return {};
}

}  // namespace tavolix::testing

#include "ui/qt/form1.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>

#include "ui/core/accessible_names.h"
#include "ui/core/color_copy.h"
#include "ui/core/descriptions.h"
#include "ui/core/form1_handlers.h"
#include "ui/core/form1_layout.h"
#include "ui/core/window_placement.h"
#include "ui/qt/color_shape.h"
#include "ui/qt/control_style.h"
#include "ui/qt/guarded.h"
#include "ui/qt/ok_glyph.h"
#include "ui/qt/one_line_validator.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/spin_edit.h"
#include "ui/qt/track_bar.h"
#include "ui/qt/web_color_paste.h"
#include "ui/qt/window_font.h"

namespace tavolix {
namespace {

QRect ToQRect(ControlRect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

ControlRect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// The class each kind of control is made of, in the order of ControlKind.
using KindClasses =
    std::tuple<QLabel, SpinEdit, QCheckBox, QPushButton, ColorShape, TrackBar, QLineEdit>;
static_assert(std::tuple_size_v<KindClasses> ==
              static_cast<std::size_t>(ControlKind::kTextBox) + 1);
template <ControlKind kind>
using Widget = std::tuple_element_t<static_cast<std::size_t>(kind), KindClasses>;

using ControlWidgets = std::array<QWidget*, kForm1Layout.size()>;

// A control of the window as the class its kind is made of.
template <Form1Control control>
Widget<LayoutOf(control).kind>* As(const ControlWidgets& controls) {
    return static_cast<Widget<LayoutOf(control).kind>*>(controls.at(PlaceOf(control)));
}

// Every control is made through here, as the class of its kind.
template <ControlKind kind>
Widget<kind>* Place(Widget<kind>* control, const ControlLayout& layout) {
    control->setObjectName(ToQString(layout.name));
    control->setGeometry(ToQRect(layout.rect));
    return control;
}

Qt::Alignment LabelAlignment(Form1Control label) {
    if (LayoutOf(label).trait == ControlTrait::kValueLabel) {
        return Qt::AlignRight | Qt::AlignTop;
    }
    // The font's line is a pixel taller than this box. Set on the bottom, the caption loses only
    // empty room above its capitals; set from the top, its descenders would be cut on displays
    // scaled above 100 %.
    if (label == Form1Control::Label1) {
        return Qt::AlignLeft | Qt::AlignBottom;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A check box or push button, reached by Tab and by a click alike.
template <ControlKind kind>
Widget<kind>* MakeCaptioned(QWidget* parent, const ControlLayout& layout) {
    auto* control = Place<kind>(new Widget<kind>(ToQString(layout.caption), parent), layout);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const ControlLayout& layout) {
    QPushButton* button = MakeCaptioned<ControlKind::kButton>(parent, layout);
    // The default button is marked as such for its look; keyPressEvent does the pressing. Not
    // auto-default, which would drop the mark when the button loses the focus. Any other push
    // button takes Enter itself when focused.
    const bool isDefault = layout.trait == ControlTrait::kDefaultButton;
    button->setAutoDefault(!isDefault);
    button->setDefault(isDefault);
    return button;
}

// A control as its kind is made: at its place, with its caption and settings.
QWidget* MakeControl(QWidget* parent, Form1Control control, QStyle* style) {
    const ControlLayout& layout = LayoutOf(control);
    switch (layout.kind) {
        case ControlKind::kLabel: {
            auto* label =
                Place<ControlKind::kLabel>(new QLabel(ToQString(layout.caption), parent), layout);
            label->setAlignment(LabelAlignment(control));
            return label;
        }
        case ControlKind::kSpinField: {
            auto* spinEdit = Place<ControlKind::kSpinField>(
                new SpinEdit(kCellSizeMin, kCellSizeMax, parent), layout);
            spinEdit->setValue(kCellSizeStart);
            spinEdit->setStyle(style);
            return spinEdit;
        }
        case ControlKind::kCheckBox:
            return MakeCaptioned<ControlKind::kCheckBox>(parent, layout);
        case ControlKind::kButton: {
            QPushButton* button = MakeButton(parent, layout);
            button->setStyle(style);
            return button;
        }
        case ControlKind::kShape:
            return Place<ControlKind::kShape>(new ColorShape(parent), layout);
        case ControlKind::kTrackBar: {
            auto* trackBar = Place<ControlKind::kTrackBar>(new TrackBar(parent), layout);
            trackBar->setStyle(style);
            return trackBar;
        }
        case ControlKind::kTextBox: {
            auto* box = Place<ControlKind::kTextBox>(new QLineEdit(parent), layout);
            box->setReadOnly(layout.trait == ControlTrait::kReadOnly);
            return box;
        }
    }
    return nullptr;
}

}  // namespace

// What the handlers see of the window's controls, and the handlers themselves. Not copyable:
// the handlers refer to the adapters beside them.
struct TForm1::Behaviour {
    explicit Behaviour(const ControlWidgets& controls)
        : spinEdit1(As<Form1Control::SpinEdit1>(controls)),
          checkBox1(As<Form1Control::CheckBox1>(controls)),
          checkBox2(As<Form1Control::CheckBox2>(controls)),
          shape1(As<Form1Control::Shape1>(controls)),
          trackBar1(As<Form1Control::TrackBar1>(controls)),
          trackBar2(As<Form1Control::TrackBar2>(controls)),
          trackBar3(As<Form1Control::TrackBar3>(controls)),
          label2(As<Form1Control::Label2>(controls)),
          label3(As<Form1Control::Label3>(controls)),
          label4(As<Form1Control::Label4>(controls)),
          edit1(As<Form1Control::Edit1>(controls)),
          edit2(As<Form1Control::Edit2>(controls)) {}
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SpinEditValue spinEdit1;
    CheckBoxCheck checkBox1;
    CheckBoxCheck checkBox2;
    ColorShapeBrush shape1;
    TrackBarPosition trackBar1;
    TrackBarPosition trackBar2;
    TrackBarPosition trackBar3;
    LabelCaption label2;
    LabelCaption label3;
    LabelCaption label4;
    LineEditText edit1;
    LineEditText edit2;
    Form1Handlers handlers{Form1Controls{spinEdit1, checkBox1, checkBox2, shape1, trackBar1,
                                         trackBar2, trackBar3, label2, label3, label4, edit1,
                                         edit2}};
};

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(kWindowCaption));
    setFixedSize(kClientWidth, kClientHeight);
    move(kWindowLeft, kWindowTop);
    setBackgroundRole(QPalette::Button);
    setFont(WindowFont());

    CreateControls();
    FitCaptions();
    behaviour_ = std::make_unique<Behaviour>(controls_);
    SetFocusOrder();
    SetAccessibleNames();
    SetDescriptions();
    ConnectEvents();
    Guarded(this, [this] { behaviour_->handlers.FormCreate(); })();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    auto* style = new ControlStyle(this);
    for (const Form1Control control : kForm1Controls) {
        controls_.at(PlaceOf(control)) = MakeControl(this, control, style);
    }
    As<kForm1GlyphButton>(controls_)->setIcon(OkGlyph());
    // The literal box keeps to one line, and takes a web colour pasted or dropped as its literal.
    QLineEdit* literalBox = As<Form1Control::Edit1>(controls_);
    literalBox->setValidator(new OneLineValidator(literalBox));
    new WebColorPaste(literalBox);
}

void TForm1::FitCaptions() {
    std::vector<const QWidget*> captioned;
    for (const Form1Control control : kForm1Controls) {
        if (!LayoutOf(control).caption.empty()) {
            captioned.push_back(Control(control));
        }
    }
    const QFont fitting = FontFittingCaptions(font(), captioned);
    if (fitting != font()) {
        setFont(fitting);
    }
}

void TForm1::SetFocusOrder() {
    for (std::size_t i = 1; i < kForm1FocusOrder.size(); ++i) {
        setTabOrder(Control(kForm1FocusOrder.at(i - 1)), Control(kForm1FocusOrder.at(i)));
    }
    Control(kForm1FocusOrder.front())->setFocus();
}

void TForm1::SetAccessibleNames() {
    // Captions speak for themselves, the colour labels by their colour's name, and the value
    // labels are read by their numbers; a caption label is also the buddy of the control it
    // names, which screen readers read out with the control.
    for (const LabelFor& entry : kForm1Labels) {
        qobject_cast<QLabel*>(Control(entry.label))->setBuddy(Control(entry.control));
    }
    for (const AccessibleName& entry : kForm1AccessibleNames) {
        Control(entry.control)->setAccessibleName(ToQString(entry.name));
    }
}

void TForm1::SetDescriptions() {
    // Tooltips, read out by screen readers as well. The swatch describes its own colour.
    for (const Form1Control control : kForm1Controls) {
        const Tooltip tooltip = LayoutOf(control).tooltip;
        if (tooltip == Tooltip::kNone || tooltip == Tooltip::kSwatchColor) {
            continue;
        }
        QWidget* described = Control(control);
        const QString text = ToQString(TooltipDescription(tooltip));
        described->setToolTip(text);
        described->setAccessibleDescription(text);
    }
}

void TForm1::ConnectEvents() {
    for (const ControlHandler& entry : kForm1ControlHandlers) {
        const Form1Control control = entry.control;
        const auto run = [this, control] { RunHandlerOf(control); };
        if (LayoutOf(control).kind == ControlKind::kTrackBar) {
            connect(qobject_cast<TrackBar*>(Control(control)), &TrackBar::changed, this, run);
        } else {
            connect(qobject_cast<QPushButton*>(Control(control)), &QPushButton::clicked, this, run);
        }
    }

    // The swatch's menu of copies from the keyboard: the swatch is no focus stop, so the key
    // works in the two text boxes beside it, and the menu opens below the swatch.
    // Qt numbers a letter's key by its capital.
    const QKeySequence menuKey(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier,
                                               static_cast<Qt::Key>(kColorCopyMenuKey)));
    ColorShape* swatch = As<Form1Control::Shape1>(controls_);
    for (const Form1Control control : kForm1Controls) {
        if (LayoutOf(control).kind == ControlKind::kTextBox) {
            new QShortcut(
                menuKey, Control(control),
                [swatch] {
                    swatch->showCopyMenu(swatch->mapToGlobal(swatch->rect().bottomLeft()));
                },
                Qt::WidgetShortcut);
        }
    }
}

void TForm1::RunHandlerOf(Form1Control control) {
    const Form1Handler handler = HandlerOf(control);
    Guarded(this, [this, handler] { (behaviour_->handlers.*handler)(); })();
}

void TForm1::PlaceOnScreen() {
    // The frame's size is known once the window exists, as it does by its first show event;
    // pos() is where the frame goes.
    const QRect frame(pos(), frameGeometry().size());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = this->screen();
    }
    const QRect placed =
        ToQRect(PlaceInWorkArea(FromQRect(frame), FromQRect(screen->availableGeometry())));
    if (placed.topLeft() != frame.topLeft()) {
        move(placed.topLeft());
    }
}

void TForm1::showEvent(QShowEvent* event) {
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        PlaceOnScreen();
    }
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore from minimised); the
    // window's OnShow runs only when the program shows it.
    if (!event->spontaneous()) {
        Guarded(this, [this] { behaviour_->handlers.FormShow(); })();
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the window only when the focused control left it alone: sliders, check boxes
    // and text boxes do; push buttons and the spin field keep it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        As<kForm1DefaultButton>(controls_)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavolix

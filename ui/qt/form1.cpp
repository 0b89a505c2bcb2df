#include "ui/qt/form1.h"

#include <cstddef>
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

template <typename Control>
Control* Place(Control* control, const ControlLayout& layout) {
    control->setObjectName(ToQString(layout.name));
    control->setGeometry(ToQRect(layout.rect));
    return control;
}

QLabel* MakeLabel(QWidget* parent, const ControlLayout& layout,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = Place(new QLabel(ToQString(layout.caption), parent), layout);
    label->setAlignment(alignment);
    return label;
}

// A check box or push button, reached by Tab and by a click alike.
template <typename Control>
Control* MakeCaptioned(QWidget* parent, const ControlLayout& layout) {
    auto* control = Place(new Control(ToQString(layout.caption), parent), layout);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const ControlLayout& layout) {
    auto* button = MakeCaptioned<QPushButton>(parent, layout);
    // The default button is marked as such for its look; keyPressEvent does the pressing. Not
    // auto-default, which would drop the mark when the button loses the focus. Any other push
    // button takes Enter itself when focused.
    const bool isDefault = layout.trait == ControlTrait::kDefaultButton;
    button->setAutoDefault(!isDefault);
    button->setDefault(isDefault);
    return button;
}

QLineEdit* MakeTextBox(QWidget* parent, const ControlLayout& layout) {
    auto* box = Place(new QLineEdit(parent), layout);
    box->setReadOnly(layout.trait == ControlTrait::kReadOnly);
    return box;
}

}  // namespace

// What the handlers see of the window's controls, and the handlers themselves. Not copyable:
// the handlers refer to the adapters beside them.
struct TForm1::Behaviour {
    explicit Behaviour(const TForm1& form)
        : spinEdit1(form.SpinEdit1),
          checkBox1(form.CheckBox1),
          checkBox2(form.CheckBox2),
          shape1(form.Shape1),
          trackBar1(form.TrackBar1),
          trackBar2(form.TrackBar2),
          trackBar3(form.TrackBar3),
          label2(form.Label2),
          label3(form.Label3),
          label4(form.Label4),
          edit1(form.Edit1),
          edit2(form.Edit2) {}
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
    behaviour_ = std::make_unique<Behaviour>(*this);
    SetFocusOrder();
    SetAccessibleNames();
    SetDescriptions();
    ConnectEvents();
    Guarded(this, [this] { behaviour_->handlers.FormCreate(); })();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    auto* style = new ControlStyle(this);

    // The font's line is a pixel taller than this box. Set on the bottom, the caption loses only
    // empty room above its capitals; set from the top, its descenders would be cut on displays
    // scaled above 100 %.
    Label1 = MakeLabel(this, LayoutOf(Form1Control::Label1), Qt::AlignLeft | Qt::AlignBottom);
    SpinEdit1 =
        Place(new SpinEdit(kCellSizeMin, kCellSizeMax, this), LayoutOf(Form1Control::SpinEdit1));
    SpinEdit1->setValue(kCellSizeStart);
    SpinEdit1->setStyle(style);
    CheckBox1 = MakeCaptioned<QCheckBox>(this, LayoutOf(Form1Control::CheckBox1));
    CheckBox2 = MakeCaptioned<QCheckBox>(this, LayoutOf(Form1Control::CheckBox2));
    BitBtn1 = MakeButton(this, LayoutOf(Form1Control::BitBtn1));
    BitBtn1->setIcon(OkGlyph());
    BitBtn1->setStyle(style);

    Shape1 = Place(new ColorShape(this), LayoutOf(Form1Control::Shape1));
    Label5 = MakeLabel(this, LayoutOf(Form1Control::Label5));
    Label6 = MakeLabel(this, LayoutOf(Form1Control::Label6));
    Label7 = MakeLabel(this, LayoutOf(Form1Control::Label7));
    TrackBar1 = Place(new TrackBar(this), LayoutOf(Form1Control::TrackBar1));
    TrackBar2 = Place(new TrackBar(this), LayoutOf(Form1Control::TrackBar2));
    TrackBar3 = Place(new TrackBar(this), LayoutOf(Form1Control::TrackBar3));
    for (TrackBar* trackBar : {TrackBar1, TrackBar2, TrackBar3}) {
        trackBar->setStyle(style);
    }
    Label2 = MakeLabel(this, LayoutOf(Form1Control::Label2), Qt::AlignRight | Qt::AlignTop);
    Label3 = MakeLabel(this, LayoutOf(Form1Control::Label3), Qt::AlignRight | Qt::AlignTop);
    Label4 = MakeLabel(this, LayoutOf(Form1Control::Label4), Qt::AlignRight | Qt::AlignTop);

    Edit1 = MakeTextBox(this, LayoutOf(Form1Control::Edit1));
    Edit1->setValidator(new OneLineValidator(Edit1));
    new WebColorPaste(Edit1);
    BitBtn2 = MakeButton(this, LayoutOf(Form1Control::BitBtn2));
    BitBtn2->setStyle(style);
    Edit2 = MakeTextBox(this, LayoutOf(Form1Control::Edit2));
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

QWidget* TForm1::Control(Form1Control control) const {
    return findChild<QWidget*>(ToQString(LayoutOf(control).name), Qt::FindDirectChildrenOnly);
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
        const QString text = ToQString(TooltipText(tooltip));
        described->setToolTip(text);
        described->setAccessibleDescription(text);
    }
}

void TForm1::ConnectEvents() {
    const auto guarded = [this](void (Form1Handlers::*handler)()) {
        return Guarded(this, [this, handler] { (behaviour_->handlers.*handler)(); });
    };
    connect(TrackBar1, &TrackBar::changed, this, guarded(&Form1Handlers::TrackBar1Change));
    connect(TrackBar2, &TrackBar::changed, this, guarded(&Form1Handlers::TrackBar2Change));
    connect(TrackBar3, &TrackBar::changed, this, guarded(&Form1Handlers::TrackBar3Change));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(&Form1Handlers::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(&Form1Handlers::BitBtn2Click));

    // The swatch's menu of copies from the keyboard: the swatch is no focus stop, so the key
    // works in the two text boxes beside it, and the menu opens below the swatch.
    // Qt numbers a letter's key by its capital.
    const QKeySequence menuKey(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier,
                                               static_cast<Qt::Key>(kColorCopyMenuKey)));
    for (QLineEdit* box : {Edit1, Edit2}) {
        new QShortcut(
            menuKey, box,
            [this] { Shape1->showCopyMenu(Shape1->mapToGlobal(Shape1->rect().bottomLeft())); },
            Qt::WidgetShortcut);
    }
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
        qobject_cast<QPushButton*>(Control(kForm1DefaultButton))->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavolix

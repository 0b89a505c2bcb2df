#include "ui/form1.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "field/field_image_file.h"
#include "ui/color_shape.h"
#include "ui/control_style.h"
#include "ui/guarded.h"
#include "ui/ok_glyph.h"
#include "ui/spin_edit.h"
#include "ui/track_bar.h"
#include "ui/window_font.h"

namespace tavolix {
namespace {

template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* caption,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = Place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
    label->setAlignment(alignment);
    return label;
}

// A check box or push button, reached by Tab and by a click alike.
template <typename Control>
Control* MakeCaptioned(QWidget* parent, const char* name, QRect geometry, const char* caption) {
    auto* control = Place(new Control(QString::fromUtf8(caption), parent), name, geometry);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavolix"));
    setFixedSize(510, 134);
    move(172, 115);
    setBackgroundRole(QPalette::Button);
    setFont(WindowFont());

    CreateControls();
    SetFocusOrder();
    SetAccessibleNames();
    SetDescriptions();
    ConnectEvents();
    Guarded(this, [this] { FormCreate(); })();
}

void TForm1::CreateControls() {
    auto* style = new ControlStyle(this);

    // The font's line is a pixel taller than this box. Set on the bottom, the caption loses only
    // empty room above its capitals; set from the top, its descenders would be cut on displays
    // scaled above 100 %.
    Label1 = MakeLabel(this, "Label1", {8, 21, 77, 13}, "Размер ячейки",
                       Qt::AlignLeft | Qt::AlignBottom);
    SpinEdit1 = Place(new SpinEdit(10, 35, this), "SpinEdit1", {96, 16, 57, 22});
    SpinEdit1->setValue(20);
    SpinEdit1->setStyle(style);
    CheckBox1 = MakeCaptioned<QCheckBox>(this, "CheckBox1", {8, 48, 145, 17}, "Рисовать бордюры");
    CheckBox2 =
        MakeCaptioned<QCheckBox>(this, "CheckBox2", {8, 72, 145, 17}, "Бордюр с одной стороны");
    BitBtn1 = MakeCaptioned<QPushButton>(this, "BitBtn1", {8, 96, 145, 25}, "Создать поле");
    BitBtn1->setIcon(OkGlyph());
    // Marked as the default button for its look; keyPressEvent does the pressing. Not
    // auto-default, which would drop the mark when the button loses the focus.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setDefault(true);

    Shape1 = Place(new ColorShape(this), "Shape1", {200, 8, 81, 73});
    Label5 = MakeLabel(this, "Label5", {289, 12, 7, 13}, "B");
    Label6 = MakeLabel(this, "Label6", {289, 43, 8, 13}, "G");
    Label7 = MakeLabel(this, "Label7", {289, 76, 8, 13}, "R");
    TrackBar1 = Place(new TrackBar(this), "TrackBar1", {296, 8, 169, 25});
    TrackBar2 = Place(new TrackBar(this), "TrackBar2", {296, 40, 169, 25});
    TrackBar3 = Place(new TrackBar(this), "TrackBar3", {296, 72, 169, 25});
    for (TrackBar* trackBar : {TrackBar1, TrackBar2, TrackBar3}) {
        trackBar->setStyle(style);
    }
    Label2 = MakeLabel(this, "Label2", {461, 8, 33, 17}, "", Qt::AlignRight | Qt::AlignTop);
    Label3 = MakeLabel(this, "Label3", {461, 40, 33, 17}, "", Qt::AlignRight | Qt::AlignTop);
    Label4 = MakeLabel(this, "Label4", {461, 72, 33, 17}, "", Qt::AlignRight | Qt::AlignTop);

    Edit1 = Place(new QLineEdit(this), "Edit1", {200, 104, 89, 21});
    BitBtn2 = MakeCaptioned<QPushButton>(this, "BitBtn2", {288, 104, 57, 22}, "Считать");
    // A focused push button takes Enter itself.
    BitBtn2->setAutoDefault(true);
    Edit2 = Place(new QLineEdit(this), "Edit2", {408, 104, 89, 21});
    Edit2->setReadOnly(true);
}

void TForm1::SetFocusOrder() {
    QWidget* const order[] = {SpinEdit1, BitBtn1, TrackBar1, TrackBar2, TrackBar3,
                              Edit1,     Edit2,   BitBtn2,   CheckBox1, CheckBox2};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    SpinEdit1->setFocus();
}

void TForm1::SetAccessibleNames() {
    // Captions speak for themselves; Label1 names the spin field as its buddy, and the value
    // labels are read by their numbers.
    Label1->setBuddy(SpinEdit1);
    TrackBar1->setAccessibleName(QStringLiteral("Синий"));
    TrackBar2->setAccessibleName(QStringLiteral("Зелёный"));
    TrackBar3->setAccessibleName(QStringLiteral("Красный"));
    Edit1->setAccessibleName(QStringLiteral("Цветовой литерал"));
    Edit2->setAccessibleName(QStringLiteral("Десятичное значение"));
    Shape1->setAccessibleName(QStringLiteral("Образец цвета"));
}

void TForm1::SetDescriptions() {
    // Tooltips, read out by screen readers as well. The swatch describes its own colour.
    const auto describe = [](QWidget* control, const QString& text) {
        control->setToolTip(text);
        control->setAccessibleDescription(text);
    };
    describe(Edit1, QStringLiteral("Литерал цвета $00BBGGRR: синий (BB), зелёный (GG), красный "
                                   "(RR).\nВ веб-записи #RRGGBB те же пары идут в обратном "
                                   "порядке."));
    describe(Edit2, QStringLiteral("То же значение цвета десятичным числом."));
    // The path on a line of its own: only a tooltip's first line can make it rich text.
    describe(BitBtn1, QStringLiteral("Записывает сетку в файл:\n%1")
                          .arg(QString::fromStdString(FieldImagePath())));
}

void TForm1::ConnectEvents() {
    connect(TrackBar1, &TrackBar::changed, this, Guarded(this, [this] { TrackBar1Change(); }));
    connect(TrackBar2, &TrackBar::changed, this, Guarded(this, [this] { TrackBar2Change(); }));
    connect(TrackBar3, &TrackBar::changed, this, Guarded(this, [this] { TrackBar3Change(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded(this, [this] { BitBtn2Click(); }));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system (a restore from minimised); the
    // window's OnShow runs only when the program shows it.
    if (!event->spontaneous()) {
        Guarded(this, [this] { FormShow(); })();
    }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the window only when the focused control left it alone: sliders, check boxes
    // and text boxes do; push buttons and the spin field keep it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        BitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavolix

// The point of comparison for the start-up benchmark: a Qt window with the same eighteen
// controls at the same places, each with Qt's defaults, and nothing else.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(510, 134);
    window.move(172, 115);

    const auto place = [&window](QWidget* control, QRect geometry) {
        control->setParent(&window);
        control->setGeometry(geometry);
    };
    place(new QLabel(QStringLiteral("Размер ячейки")), {8, 21, 77, 13});
    place(new QSpinBox, {96, 16, 57, 22});
    place(new QCheckBox(QStringLiteral("Рисовать бордюры")), {8, 48, 145, 17});
    place(new QCheckBox(QStringLiteral("Бордюр с одной стороны")), {8, 72, 145, 17});
    place(new QPushButton(QStringLiteral("Создать поле")), {8, 96, 145, 25});
    place(new QWidget, {200, 8, 81, 73});
    place(new QLabel(QStringLiteral("B")), {289, 12, 7, 13});
    place(new QLabel(QStringLiteral("G")), {289, 43, 8, 13});
    place(new QLabel(QStringLiteral("R")), {289, 76, 8, 13});
    for (const int top : {8, 40, 72}) {
        place(new QSlider(Qt::Horizontal), {296, top, 169, 25});
        place(new QLabel(QStringLiteral("128")), {461, top, 33, 17});
    }
    place(new QLineEdit(QStringLiteral("$00808080")), {200, 104, 89, 21});
    place(new QPushButton(QStringLiteral("Считать")), {288, 104, 57, 22});
    place(new QLineEdit(QStringLiteral("8421504")), {408, 104, 89, 21});

    window.show();
    return QApplication::exec();
}

#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavolix {

class ColorShape;
class SpinEdit;
class TrackBar;

// The main window: the field-grid tool on the left, the colour mixer on the right. The handlers
// work directly on the controls; the window keeps no other state. Every control's objectName is
// its member's name.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    // The grid command: draws the field and writes it beside the program file.
    void BitBtn1Click();
    // The read command: reads Edit1 back into the sliders, the decimal box and the swatch.
    void BitBtn2Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    void SetFocusOrder();
    void SetAccessibleNames();
    void SetDescriptions();
    void ConnectEvents();
    void UpdateColor();

    QLabel* Label1;
    SpinEdit* SpinEdit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    ColorShape* Shape1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    TrackBar* TrackBar1;
    TrackBar* TrackBar2;
    TrackBar* TrackBar3;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;
    QPushButton* BitBtn2;
    QLineEdit* Edit2;
};

}  // namespace tavolix

#pragma once

#include <memory>

#include <QWidget>

#include "ui/core/form1_layout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavolix {

class ColorShape;
class SpinEdit;
class TrackBar;

// The main window: the field-grid tool on the left, the colour mixer on the right. Its handlers
// run the toolkit-free Form1Handlers on the controls below; the window keeps no other state.
// The controls stand at fixed rectangles rather than in layouts, because the window's layout is
// fixed to the pixel (ui/core/form1_layout.h). Every control's objectName is its member's name.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Behaviour;

    void CreateControls();
    [[nodiscard]] QWidget* Control(Form1Control control) const;
    void SetFocusOrder();
    void SetAccessibleNames();
    void SetDescriptions();
    void ConnectEvents();
    void FitCaptions();
    void PlaceOnScreen();

    QLabel* Label1;        // "Размер ячейки", the spin field's caption
    SpinEdit* SpinEdit1;   // the grid's cell size in pixels
    QCheckBox* CheckBox1;  // "Рисовать бордюры": add border cells
    QCheckBox* CheckBox2;  // "Бордюр с одной стороны": border cells on one side only
    QPushButton* BitBtn1;  // "Создать поле": the grid command, the default button
    ColorShape* Shape1;    // the colour swatch
    QLabel* Label5;        // "B", the blue slider's caption
    QLabel* Label6;        // "G", the green slider's caption
    QLabel* Label7;        // "R", the red slider's caption
    TrackBar* TrackBar1;   // blue channel
    TrackBar* TrackBar2;   // green channel
    TrackBar* TrackBar3;   // red channel
    QLabel* Label2;        // blue's value
    QLabel* Label3;        // green's value
    QLabel* Label4;        // red's value
    QLineEdit* Edit1;      // the colour literal $00BBGGRR, editable
    QPushButton* BitBtn2;  // "Считать": the read command
    QLineEdit* Edit2;      // the colour value in decimal, read-only
    // The adapters over the controls above and the handlers that run on them.
    std::unique_ptr<Behaviour> behaviour_;
    bool placed_ = false;  // once, as it first shows: later the window stays where it is put
};

}  // namespace tavolix

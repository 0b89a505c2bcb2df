#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "ui/core/form1_layout.h"

namespace tavolix {

// The main window: the field-grid tool on the left, the colour mixer on the right. Its handlers
// run the toolkit-free Form1Handlers on the controls below; the window keeps no other state.
// The controls stand at fixed rectangles rather than in layouts, because the window's layout is
// fixed to the pixel (ui/core/form1_layout.h). Every control's objectName is its name there.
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

    // Makes every control of the layout table, each of the class its kind is made of.
    void CreateControls();
    [[nodiscard]] QWidget* Control(Form1Control control) const {
        return controls_.at(PlaceOf(control));
    }
    void SetFocusOrder();
    void SetAccessibleNames();
    void SetDescriptions();
    void ConnectEvents();
    // The one slot of every button and slider: runs the handler the control runs (HandlerOf).
    void RunHandlerOf(Form1Control control);
    void FitCaptions();
    void PlaceOnScreen();

    // The controls, at their places in the layout table; children of the window, which
    // destroys them with itself.
    std::array<QWidget*, kForm1Layout.size()> controls_{};
    // The adapters over the controls above and the handlers that run on them.
    std::unique_ptr<Behaviour> behaviour_;
    bool placed_ = false;  // once, as it first shows: later the window stays where it is put
};

}  // namespace tavolix

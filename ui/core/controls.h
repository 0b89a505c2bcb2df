#pragma once

// What the window's handlers need of each kind of control. Each front end implements these on
// its toolkit's own controls; texts cross this boundary as UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavolix {

// A static text whose caption the program sets.
class CaptionControl {
  public:
    virtual ~CaptionControl() = default;
    virtual void SetCaption(std::string_view text) = 0;
};

// A one-line text box.
class TextControl {
  public:
    virtual ~TextControl() = default;
    [[nodiscard]] virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A check box the user toggles.
class CheckControl {
  public:
    virtual ~CheckControl() = default;
    [[nodiscard]] virtual bool Checked() const = 0;
};

// The cell-size field: its value by the rules of spin_field.h.
class SpinControl {
  public:
    virtual ~SpinControl() = default;
    [[nodiscard]] virtual int Value() const = 0;
};

// The colour swatch.
class ShapeControl {
  public:
    virtual ~ShapeControl() = default;
    virtual void SetBrushColor(std::int32_t value) = 0;
};

// A channel slider. ShowPosition moves the thumb only: it must not raise the control's own
// change notification, because the handlers decide when an assignment runs the slider's handler.
class TrackBarControl {
  public:
    virtual ~TrackBarControl() = default;
    [[nodiscard]] virtual int Position() const = 0;
    virtual void ShowPosition(int position) = 0;
};

}  // namespace tavolix

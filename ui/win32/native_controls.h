#pragma once

// The handlers' view of the window's controls (ui/core/controls.h) on Windows' own controls.
// The windows belong to the main window, which destroys them with itself.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/controls.h"
#include "ui/core/spin_field.h"

namespace tavolix::win32 {

// A static text control.
class NativeCaption final : public CaptionControl {
  public:
    explicit NativeCaption(HWND window) : window_(window) {}
    void SetCaption(std::string_view text) override;

  private:
    HWND window_;
};

// An edit control.
class NativeText final : public TextControl {
  public:
    explicit NativeText(HWND window) : window_(window) {}
    [[nodiscard]] std::string Text() const override;
    void SetText(std::string_view text) override;

  private:
    HWND window_;
};

// A check box button.
class NativeCheck final : public CheckControl {
  public:
    explicit NativeCheck(HWND window) : window_(window) {}
    [[nodiscard]] bool Checked() const override;

  private:
    HWND window_;
};

// The edit control of the cell-size field.
class NativeSpin final : public SpinControl {
  public:
    NativeSpin(HWND edit, SpinRange range) : edit_(edit), range_(range) {}
    [[nodiscard]] int Value() const override;

  private:
    HWND edit_;
    SpinRange range_;
};

// A trackbar. TBM_SETPOS sends no notification, as ShowPosition requires.
class NativeTrackBar final : public TrackBarControl {
  public:
    explicit NativeTrackBar(HWND window) : window_(window) {}
    [[nodiscard]] int Position() const override;
    void ShowPosition(int position) override;

  private:
    HWND window_;
};

}  // namespace tavolix::win32

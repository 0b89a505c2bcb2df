#include "user_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

namespace tavolix::win32::soak {
namespace {

// A key code no keyboard has and nothing in the window uses: its press marks how far the window
// has read. No key of the display maps to it, so Wine never sets its state from the display's.
constexpr WORD kMarkerKey = 0x88;
// Generous: under Wine the first beep of a process (a refused key) can take ten seconds.
constexpr ULONGLONG kFlushTimeoutMs = 30000;
constexpr ULONGLONG kMarkerRetryMs = 1000;

INPUT KeyInput(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

void Send(std::span<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Absolute mouse coordinates run from 0 to 65536 over the primary screen.
LONG Normalised(LONG pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

}  // namespace

UserInput::UserInput(HWND window, POINT restingPoint)
    : window_(window),
      restingPoint_(restingPoint),
      windowThread_(GetWindowThreadProcessId(window, nullptr)) {
    if (AttachThreadInput(GetCurrentThreadId(), windowThread_, TRUE) == FALSE) {
        throw std::runtime_error("AttachThreadInput failed (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

UserInput::~UserInput() {
    AttachThreadInput(GetCurrentThreadId(), windowThread_, FALSE);
}

void UserInput::PressKey(WORD key, WORD modifier) const {
    if (modifier != 0) {
        std::array inputs{KeyInput(modifier, 0), KeyInput(key, 0), KeyInput(key, KEYEVENTF_KEYUP),
                          KeyInput(modifier, KEYEVENTF_KEYUP)};
        Send(inputs);
    } else {
        std::array inputs{KeyInput(key, 0), KeyInput(key, KEYEVENTF_KEYUP)};
        Send(inputs);
    }
}

void UserInput::Type(std::wstring_view text) const {
    for (const wchar_t character : text) {
        std::array inputs{KeyInput(0, KEYEVENTF_UNICODE),
                          KeyInput(0, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)};
        inputs[0].ki.wScan = inputs[1].ki.wScan = character;
        Send(inputs);
    }
}

void UserInput::Click(HWND control, POINT point) {
    // A second click close to the last one and soon after it would be a double click: it lands
    // a little aside, toward the control's middle.
    RECT client;
    GetClientRect(control, &client);
    ClientToScreen(control, &point);
    const ULONGLONG now = GetTickCount64();
    if (now - lastClickTime_ <= GetDoubleClickTime() &&
        std::abs(point.x - lastClick_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(point.y - lastClick_.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
        const int aside = GetSystemMetrics(SM_CXDOUBLECLK) + 1;
        POINT middle{client.right / 2, client.bottom / 2};
        ClientToScreen(control, &middle);
        point.x = lastClick_.x + (middle.x < lastClick_.x ? -aside : aside);
    }
    lastClick_ = point;
    // Each event names the point: a pointer motion the display reports late must not move
    // the press or the release elsewhere.
    POINT rest = restingPoint_;
    ClientToScreen(window_, &rest);
    std::array<INPUT, 4> inputs{};
    const std::array<POINT, 4> points{point, point, point, rest};
    const std::array<DWORD, 4> buttons{0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = Normalised(points[i].x, GetSystemMetrics(SM_CXSCREEN));
        inputs[i].mi.dy = Normalised(points[i].y, GetSystemMetrics(SM_CYSCREEN));
        inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons[i];
    }
    Send(inputs);
    // Taken once sent, not before: the system stamps the click no later than this, so the time
    // to the next click is never measured longer than the program sees it.
    lastClickTime_ = GetTickCount64();
}

void UserInput::WaitOutDoubleClickTime() const {
    const ULONGLONG until = lastClickTime_ + GetDoubleClickTime();
    while (GetTickCount64() <= until) {
        Sleep(10);
    }
}

bool UserInput::Flush() const {
    // Input is read in the order it was sent: once the window's thread has read the marker's
    // press, it has handled everything before it (the messages those posted included, since
    // posted messages go before input). Each press read flips the marker's toggle bit in the
    // thread's input state, shared through the attachment. Should a press go astray, another
    // is sent after a while without a flip.
    const ULONGLONG deadline = GetTickCount64() + kFlushTimeoutMs;
    while (GetTickCount64() < deadline) {
        const auto toggleBefore = static_cast<SHORT>(GetKeyState(kMarkerKey) & 1);
        std::array marker{KeyInput(kMarkerKey, 0), KeyInput(kMarkerKey, KEYEVENTF_KEYUP)};
        Send(marker);
        const ULONGLONG retry = std::min(deadline, GetTickCount64() + kMarkerRetryMs);
        while (GetTickCount64() < retry) {
            if ((GetKeyState(kMarkerKey) & 1) != toggleBefore) {
                return true;
            }
            Sleep(1);
        }
    }
    return false;
}

}  // namespace tavolix::win32::soak

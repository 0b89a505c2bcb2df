// Ends in an exception that nothing handles, as a program's fault does: what follows is the
// system's handling of an unhandled exception (and under Wine, whether it starts a debugger).

#include <windows.h>

namespace {

// An application's own code: the customer bit set, severity "error".
constexpr DWORD kUnhandledCode = 0xE0000001;

}  // namespace

int main() {
    RaiseException(kUnhandledCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}

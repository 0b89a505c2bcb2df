// Stands for a library that someone else left in a folder the program might look in, under the
// name of one of Qt's. Loaded, it leaves "<its own path>.loaded" beside itself, so a test sees
// that it ran; the real library behind it keeps the program working, as a real attack would.
// The planted plugins carry it too.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

const char kAnyAddressInside = 0;

[[gnu::constructor]] void LeaveMarker() {
    Dl_info self{};
    if (dladdr(&kAnyAddressInside, &self) == 0 || self.dli_fname == nullptr) {
        return;
    }
    const std::string marker = std::string(self.dli_fname) + ".loaded";
    const int fd = open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        close(fd);
    }
}

}  // namespace

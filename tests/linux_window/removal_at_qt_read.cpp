// Preloaded into the program (LD_PRELOAD), stands for someone removing the program's file while it
// starts (an updater, a user deleting a download): the first time QApplication's constructor reads
// /proc/self/exe, the file is removed just before. The program's own look at its path comes
// earlier, so the removal falls exactly between the two. Leaves "<the file's path>.removed" once it
// has removed it, so that a test sees the removal happened there.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using ReadlinkCall = ssize_t (*)(const char*, char*, std::size_t);
using ConstructorCall = void (*)(void*, int&, char**, int);

constexpr char kConstructorSymbol[] = "_ZN12QApplicationC1ERiPPci";

bool insideConstructor = false;
bool removed = false;

ReadlinkCall RealReadlink() {
    static const auto call = reinterpret_cast<ReadlinkCall>(dlsym(RTLD_NEXT, "readlink"));
    return call;
}

bool NamesOwnProgram(std::string_view path) {
    return path == "/proc/self/exe" || path == "/proc/" + std::to_string(getpid()) + "/exe";
}

void RemoveProgramFile() {
    std::array<char, 4096> target{};
    const ssize_t length = RealReadlink()("/proc/self/exe", target.data(), target.size() - 1);
    if (length <= 0) {
        return;
    }
    const std::string file(target.data(), static_cast<std::size_t>(length));
    if (::unlink(file.c_str()) == 0) {
        const int marker =
            ::open((file + ".removed").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (marker >= 0) {
            ::close(marker);
        }
    }
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library's own.
extern "C" ssize_t readlink(const char* path, char* buffer, std::size_t size) {
    if (insideConstructor && !removed && NamesOwnProgram(path)) {
        removed = true;
        RemoveProgramFile();
    }
    return RealReadlink()(path, buffer, size);
}

// QApplication::QApplication(int&, char**, int), the program's call of which comes here first.
void ConstructApplication(void* application, int& argc, char** argv,
                          int flags) __asm__("_ZN12QApplicationC1ERiPPci");
void ConstructApplication(void* application, int& argc, char** argv, int flags) {
    static const auto real =
        reinterpret_cast<ConstructorCall>(dlsym(RTLD_NEXT, kConstructorSymbol));
    insideConstructor = true;
    real(application, argc, argv, flags);
    insideConstructor = false;
}

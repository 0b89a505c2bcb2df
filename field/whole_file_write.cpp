#include "field/whole_file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "field/file_error.h"

namespace tavolix {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string ExpandedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        const int openError = errno;
        throw FileError("Cannot create file \"" + ExpandedPath(path) + "\". " +
                        std::strerror(openError));
    }

    // The bytes are all in memory already: unbuffered, they go to the system in one write instead
    // of being copied through the stream's buffer.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    if (written != bytes.size()) {
        throw FileError("Stream write error");
    }
    // Some file systems (network, quota-limited) report a failed write only on closing; that is a
    // write failure too, never a success.
    if (std::fclose(file.release()) != 0) {
        throw FileError("Stream write error");
    }
}

}  // namespace tavolix

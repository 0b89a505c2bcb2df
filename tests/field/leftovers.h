#pragma once

#include <filesystem>
#include <iterator>
#include <set>

namespace tavolix::testing {

// Open descriptors of this process: a save must not leave one behind.
inline long OpenDescriptorCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

// Everything in the folder and below it, by path relative to it: a save leaves nothing there but
// the image.
inline std::set<std::filesystem::path> FolderContents(const std::filesystem::path& dir) {
    std::set<std::filesystem::path> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        contents.insert(entry.path().lexically_relative(dir));
    }
    return contents;
}

}  // namespace tavolix::testing

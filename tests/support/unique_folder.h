#pragma once

// A new folder of a name nobody else has, for systems without mkdtemp.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavolix::testing {

// Creates parent/<prefix><random digits>; create_directory fails on a name that exists, so a
// folder another process made at the same moment is never shared.
inline std::filesystem::path CreateUniqueFolder(const std::filesystem::path& parent,
                                                std::string_view prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder =
            parent / (std::string(prefix) + std::to_string(random() % 1'000'000'000));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    throw std::runtime_error("no new folder could be made in " + parent.string());
}

}  // namespace tavolix::testing

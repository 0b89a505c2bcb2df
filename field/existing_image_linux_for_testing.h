#pragma once

// What tests of the writer reach beyond OpenExistingImage's contract.

#include <filesystem>
#include <functional>
#include <system_error>

#include "field/existing_image_linux.h"

namespace tavolix {

// OpenExistingImage, with `betweenLookAndOpen` run between its look at `target` and its opening
// of it: where a test swaps what is there.
ExistingImage OpenExistingImageSwappedBetween(const std::filesystem::path& target,
                                              std::error_code& error,
                                              const std::function<void()>& betweenLookAndOpen);

}  // namespace tavolix

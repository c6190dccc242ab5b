#pragma once

#include <filesystem>

namespace bake {

/// Bakes the sheets under `artDir` into atlases and pictures in `outDir`, in place of those of an
/// earlier bake. Other files there are left alone, and so is everything if a source has an error.
void BakeArt(const std::filesystem::path& artDir, const std::filesystem::path& outDir);

}  // namespace bake

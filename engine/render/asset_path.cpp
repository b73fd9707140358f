/*
 * Returns empty, absolute and already existing paths unchanged, and hands the rest to
 * ContentDirectory; a failed existence check counts as missing.
 */
#include "engine/render/asset_path.h"

#include <filesystem>

#include "engine/core/content_directory.h"

namespace kr {

std::string ResolveAssetPath(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return path;
    const fs::path p(path);
    std::error_code ec;
    if (p.is_absolute() || fs::exists(p, ec)) return path;
    return ContentDirectory::Path(path);
}

}  // namespace kr

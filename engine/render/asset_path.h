#pragma once
// Content paths: "models/tree.gltf" means the file under the content directory; absolute paths
// and paths that exist as given are used unchanged.
#include <string>

namespace kr {

std::string ResolveAssetPath(const std::string& path);

}  // namespace kr

// A glTF file (text, or binary when it starts with the binary magic) through our model
// loader, which hands it to tinygltf and then turns nodes and meshes into ours.
#include <cstring>

#include "engine/render/model.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    static const std::filesystem::path folder = fuzz::ScratchRoot();
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::filesystem::path file = folder / (binary ? "FuzzInput.glb" : "FuzzInput.gltf");
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    Model::LoadFile(file.string());
    return 0;
}

/*
 * Builds a one-triangle glTF document as a string, writes it or a damaged file to a temporary
 * directory, and checks what Model::LoadFile makes of it. The byte buffer is encoded with Base64
 * into TinyGltf, and TexturedGltf swaps that document's material for one with an image. The
 * fixture creates the directory before each test, then removes it and clears the model cache
 * afterwards. Good files are checked for axes, colour, texture and node tree. Bad ones must log an
 * error naming the file and still yield a placeholder mesh that can be drawn.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

// Built into the stb library but left out of its header's public part.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int x, int y, int n, int* len);

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/resources.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "render_fixture.h"

namespace kr {
namespace {

// Turns each group of three bytes into four characters of six bits each. The 44 bytes of the tiny
// triangle make 14 full groups and one of two bytes, so the result is 60 characters long and ends
// in a single '='. Empty input gives an empty string.
std::string Base64(const std::vector<uint8_t>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // Bytes past the end stay zero in the 24-bit group, so the last partial group is never
        // read out of bounds.
        uint32_t v = in[i] << 16;
        if (i + 1 < in.size()) v |= in[i + 1] << 8;
        if (i + 2 < in.size()) v |= in[i + 2];
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        // A group of one byte ends in two '=' and a group of two bytes in one; the first two
        // characters are needed in either case.
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// One red triangle in glTF's own axes under a parent node moved along +x, with an empty
// child node "Tip" as an anchor.
std::string TinyGltf() {
    // Counter-clockwise seen from +z, which makes the front face point along +z.
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t idx[4] = {0, 1, 2, 0};  // padded to 4 bytes
    std::vector<uint8_t> bytes(sizeof pos + sizeof idx);
    // Positions fill bytes 0 to 35 and indices start at 36. The bufferViews below repeat these
    // offsets by hand, so a change to either array must be carried over to them, to the accessor
    // counts and to the buffer's byteLength of 44. The index view is only 6 bytes long and leaves
    // out the padding.
    std::memcpy(bytes.data(), pos, sizeof pos);
    std::memcpy(bytes.data() + sizeof pos, idx, sizeof idx);
    return R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Body", "translation": [2, 0, 0], "children": [1, 2]},
            {"name": "Shape", "mesh": 0},
            {"name": "Tip", "translation": [0, 1, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" +
           Base64(bytes) + R"("}]
})";
}

// The tiny triangle with a base-colour texture: a 2x2 PNG (red, green / blue, white), or the
// given bytes in its place.
std::string TexturedGltf(std::vector<uint8_t> png) {
    std::string doc = TinyGltf();
    const std::string images = R"("materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1],
        "baseColorTexture": {"index": 0}}}],
  "textures": [{"source": 0}],
  "images": [{"uri": "data:image/png;base64,)" + Base64(png) + R"("}],)";
    // Must match the materials line of TinyGltf character for character. If it is not found, find
    // returns npos and replace throws std::out_of_range.
    const std::string plain = R"("materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],)";
    doc.replace(doc.find(plain), plain.size(), images);
    return doc;
}

// Encodes the four RGBA texels in memory, top row first. The stride of 8 is two texels of four
// bytes.
std::vector<uint8_t> TinyPng() {
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    int len = 0;
    unsigned char* mem = stbi_write_png_to_mem(px, 8, 2, 2, 4, &len);
    std::vector<uint8_t> out(mem, mem + len);
    // stb allocates the encoded bytes with malloc by default, so they are copied out and then
    // released with free.
    free(mem);
    return out;
}

// Gives each test an empty place for its files, with the process id in the directory name so that
// test processes running side by side do not overwrite each other.
class GltfTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("kr_gltf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // Several tests write a tiny.gltf at the same path, so no loaded model may carry over from
        // one to the next.
        Model::ClearCache();
        test::RenderTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::filesystem::path dir;
};

TEST_F(GltfTest, LoadsNodesMeshAndColourInOurAxes) {
    const std::string path = Write("tiny.gltf", TinyGltf());
    // The capture has to exist before the load, or errors logged by it would be missed.
    LogCapture log;
    ModelPtr m = Model::LoadFile(path);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    ASSERT_FALSE(m->placeholder);
    ASSERT_EQ(m->nodes.size(), 3u);
    const int body = m->FindNode("Body"), tip = m->FindNode("Tip"), shape = m->FindNode("Shape");
    ASSERT_GE(body, 0);
    ASSERT_GE(tip, 0);
    EXPECT_EQ(m->nodes[tip].parent, body);
    // glTF's +x is our -x.
    EXPECT_EQ(m->nodes[body].position, Vec3(-2, 0, 0));
    ASSERT_TRUE(m->nodes[shape].mesh);
    const Mesh& mesh = *m->nodes[shape].mesh;
    EXPECT_EQ(mesh.triangleCount(), 1u);
    // No normals in the file: computed flat, and the colour comes from the material.
    for (const Vertex& v : mesh.vertices()) {
        EXPECT_EQ(v.color, Vec4(1, 0, 0, 1));
        // The triangle faces the asset's front, +z in both axes conventions.
        EXPECT_NEAR(glm::distance(v.normal, Vec3(0, 0, 1)), 0.0f, 1e-5f);
    }
    // The merged mesh carries the node offset: the triangle spans x in [-3, -2].
    EXPECT_NEAR(m->merged->bounds().min.x, -3.0f, 1e-5f);
    // Flipping x turns the local range 0..1 into -1..0, and the Body offset of -2 moves that to
    // -3..-2.
    EXPECT_NEAR(m->merged->bounds().max.x, -2.0f, 1e-5f);
}

TEST_F(GltfTest, BaseColourTextureComesWithTheModel) {
    const std::string path = Write("textured.gltf", TexturedGltf(TinyPng()));
    LogCapture log;
    ModelPtr m = Model::LoadFile(path);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    ASSERT_TRUE(m->texture);
    ASSERT_EQ(m->texture->width(), 2);
    ASSERT_EQ(m->texture->height(), 2);
    // Texel (1, 0) is green in the source; mirrored left to right it would be red, with 0 in the
    // green channel.
    const uint8_t* topRight = m->texture->image().at(1, 0);
    EXPECT_EQ(topRight[1], 255) << "rows run from the top, as in the file";
    // Texel (0, 1) is blue in the source; with the rows flipped it would be red, with 0 in the
    // blue channel.
    EXPECT_EQ(m->texture->image().at(0, 1)[2], 255);
}

TEST_F(GltfTest, CorruptTextureNamesTheFileAndGivesAPlaceholder) {
    // The Base64 and the JSON are both valid here; only the decoded bytes are no image, so the
    // failure comes from the texture alone.
    const std::string path = Write("bad_texture.gltf", TexturedGltf({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
    LogCapture log;
    ModelPtr m = Model::LoadFile(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad_texture.gltf"));
    EXPECT_TRUE(m->placeholder);
    EXPECT_TRUE(m->merged->placeholder);
}

TEST_F(GltfTest, InstantiateKeepsNodeNamesForAnchors) {
    const std::string path = Write("tiny.gltf", TinyGltf());
    GameObject* root = Model::LoadFile(path)->Instantiate();
    ASSERT_NE(root, nullptr);
    Transform* tip = root->transform()->Find("Body/Tip");
    ASSERT_NE(tip, nullptr);
    // Body's flipped offset (-2, 0, 0) plus Tip's own (0, 1, 0).
    EXPECT_NEAR(glm::distance(tip->position(), Vec3(-2, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NE(root->transform()->Find("Body/Shape")->gameObject()->GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(GltfTest, ModelInstanceBuildsTheTreeOnceUnderItsObject) {
    const std::string path = Write("tiny.gltf", TinyGltf());
    auto* holder = GameObject::Create("Bike");
    auto* mi = holder->AddComponent<ModelInstance>();
    EXPECT_FALSE(mi->built()) << "nothing to build before the path is set";
    mi->path = path;
    // Called by hand because adding the component came before the path was set and built nothing.
    mi->Awake();
    ASSERT_NE(holder->transform()->Find("Body/Tip"), nullptr);
    // A copy of the live object carries the tree and builds no second one.
    GameObject* copy = Instantiate(holder);
    // The single child is Body; a second build on the copy would add another beside it.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_NE(copy->transform()->Find("Body/Tip"), nullptr);
}

struct BadFile {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    const char* file;     // written to disk; null: the file does not exist
    const char* content;
};

class BadGltfTest : public GltfTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadGltfTest, ErrorNamesTheFileAndGivesAPlaceholder) {
    const BadFile& c = GetParam();
    const std::string path = c.content ? Write(c.file, c.content) : (dir / c.file).string();
    LogCapture log;
    ModelPtr m = Model::LoadFile(path);
    // Exactly one error: a failed load must not report the same problem again at a later stage.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.file));
    EXPECT_TRUE(m->placeholder);
    ASSERT_TRUE(m->merged);
    EXPECT_TRUE(m->merged->placeholder);
    // The placeholder has real triangles, so a broken model is visible on screen instead of
    // vanishing.
    EXPECT_GT(m->merged->triangleCount(), 0u);
}

// Each file fails at a different point: no file, no JSON, a binary header cut off after 5 of its
// 12 bytes, data too short, and no nodes at all. In the fourth case 300 positions of 12 bytes need
// 3600 bytes, but the buffer holds 12.
INSTANTIATE_TEST_SUITE_P(
    Files, BadGltfTest,
    ::testing::Values(BadFile{"Missing", "missing.gltf", nullptr},
                      BadFile{"NotJson", "garbage.gltf", "this is not a model {"},
                      BadFile{"TruncatedBinary", "short.glb", "glTF\x02"},
                      BadFile{"BufferTooShort", "short_buffer.gltf",
                              R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],
                                 "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
                                 "accessors":[{"bufferView":0,"componentType":5126,"count":300,"type":"VEC3"}],
                                 "bufferViews":[{"buffer":0,"byteLength":12}],
                                 "buffers":[{"byteLength":12,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}]})"},
                      BadFile{"NoNodes", "empty.gltf", R"({"asset":{"version":"2.0"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GltfTest, RendererWithAMissingModelDrawsMagenta) {
    auto* r = GameObject::Create("Thing")->AddComponent<MeshRenderer>();
    r->meshName = (dir / "nowhere.gltf").string();
    // The capture starts after meshName is assigned, so the error it holds comes from the lookups
    // below and not from the assignment.
    LogCapture log;
    ASSERT_TRUE(r->mesh());
    EXPECT_TRUE(r->mesh()->placeholder);
    EXPECT_EQ(r->sharedMaterial(), MaterialCache::Placeholder());
    EXPECT_EQ(r->sharedMaterial()->color, Color::Magenta());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere.gltf"));
}

TEST_F(GltfTest, UnknownMeshNameDrawsMagenta) {
    auto* r = GameObject::Create("Thing")->AddComponent<MeshRenderer>();
    // Neither a path nor a model file name, so this covers the lookup of plain mesh names such as
    // "box".
    r->meshName = "teapot";
    LogCapture log;
    EXPECT_TRUE(r->mesh()->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "teapot"));
}

}  // namespace
}  // namespace kr

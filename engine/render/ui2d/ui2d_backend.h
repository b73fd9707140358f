#pragma once
// What a 2D frame hands to a backend, and the backend interface itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/ui2d/sprite_geometry.h"

namespace kr::ui2d {

// A run of triangles sharing one texture and clip rectangle.
struct Batch {
    TexturePtr texture;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// One call of the drawing API, kept so headless tests can see what would be drawn.
struct DrawRecord {
    enum class Kind { Sprite, Text } kind = Kind::Sprite;
    std::string label;    // sprite name or the text
    Rect rect;
    Color color;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;
    TextEffect effect = TextEffect::None;
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;   // the triangles this call produced
    uint32_t indexCount = 0;
};

struct Frame {
    int width = 0, height = 0;
    Geometry geometry;
    std::vector<Batch> batches;
    std::vector<DrawRecord> records;
    void clear() {
        geometry.clear();
        batches.clear();
        records.clear();
    }
};

class Backend {
public:
    virtual ~Backend() = default;
    // Draws (or records) a finished frame. Called once per Ui2D::End.
    virtual void Render(const Frame& frame) = 0;
};

// Keeps the last frame it was given and counts frames; draws nothing.
class NullBackend : public Backend {
public:
    void Render(const Frame& frame) override {
        last = frame;
        ++framesRendered;
    }
    // Takes the frame's buffers instead of copying them; frame gets the old ones back,
    // so neither side allocates once both have grown to a frame's size.
    void Take(Frame& frame) {
        std::swap(last, frame);
        ++framesRendered;
    }
    Frame last;
    int framesRendered = 0;
};

}  // namespace kr::ui2d

/*
 * Blurs and shrinks images of four bytes per pixel with plain averages. Each blur pass filters the
 * rows into a scratch buffer and then the columns back into the image, so the result ends up in
 * place.
 */
#include "engine/ui/image_blur.h"

#include <algorithm>
#include <vector>

namespace kr::ui {
namespace {

// One direction of a box blur with a running sum; edges clamp.
void BlurLine(const uint8_t* src, uint8_t* dst, int count, int stride, int radius) {
    const int window = radius * 2 + 1;
    int sum[4] = {0, 0, 0, 0};
    // Sums the window around pixel 0, repeating the edge pixel. With radius 1 and values 10, 20,
    // 60 the sum starts at 10+10+20 = 40 (output 13), then slides to 90 (30) and 140 (46).
    for (int i = -radius; i <= radius; ++i) {
        const uint8_t* p = src + std::clamp(i, 0, count - 1) * stride;
        for (int c = 0; c < 4; ++c) sum[c] += p[c];
    }
    for (int i = 0; i < count; ++i) {
        uint8_t* d = dst + i * stride;
        for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(sum[c] / window);
        // Reads source pixels whose outputs are already written, so src and dst must not overlap.
        const uint8_t* out = src + std::clamp(i - radius, 0, count - 1) * stride;
        const uint8_t* in = src + std::clamp(i + radius + 1, 0, count - 1) * stride;
        for (int c = 0; c < 4; ++c) sum[c] += in[c] - out[c];
    }
}

}  // namespace

void BoxBlur(kr::Image& img, int radius, int passes) {
    if (img.empty() || radius <= 0 || passes <= 0) return;
    std::vector<uint8_t> tmp(img.pixels.size());
    const int w = img.width, h = img.height;
    for (int p = 0; p < passes; ++p) {
        // Pixels are 4 bytes apart along a row and w * 4 bytes apart down a column; the same
        // filter serves both.
        for (int y = 0; y < h; ++y) BlurLine(img.pixels.data() + y * w * 4, tmp.data() + y * w * 4, w, 4, radius);
        for (int x = 0; x < w; ++x) BlurLine(tmp.data() + x * 4, img.pixels.data() + x * 4, h, w * 4, radius);
    }
}

kr::Image Downsample(const kr::Image& img, int factor) {
    if (factor <= 1 || img.empty()) return img;
    kr::Image out;
    // Rounds down but keeps at least one pixel. Width 10 with factor 4 gives 2 columns, and source
    // columns 8 and 9 are not sampled.
    out.width = std::max(1, img.width / factor);
    out.height = std::max(1, img.height / factor);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const int sx = x * factor + dx, sy = y * factor + dy;
                    // Happens only when a side is shorter than factor. n counts the pixels really
                    // added, so the average is not darkened.
                    if (sx >= img.width || sy >= img.height) continue;
                    const uint8_t* p = img.at(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
            uint8_t* d = out.at(x, y);
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(n ? sum[c] / n : 0);
        }
    return out;
}

}  // namespace kr::ui

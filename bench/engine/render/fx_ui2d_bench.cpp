// Costs of the CPU side of effects and the 2D pass: what every frame pays before GL.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/render/font.h"
#include "engine/render/fx/billboard.h"
#include "engine/render/fx/particle_emitter.h"
#include "engine/render/ui2d/ui2d.h"

namespace kr {
namespace {

// Times four CPU stages separately: stepping particles, turning them into quads, recording a 2D
// frame and measuring text. Both particle benchmarks take these settings and run the emitter for
// two simulated seconds first, so they measure a full system. The 2D benchmark draws into a null
// backend, which leaves GPU work out.
ParticleSettings BusySettings(int maxParticles) {
    ParticleSettings s;
    s.maxParticles = maxParticles;
    // Lifetimes average 0.5 seconds, so twice the maximum per second holds the count near the cap:
    // 2000 a second for 0.5 seconds is 1000 alive.
    s.rateOverTime = maxParticles * 2.0f;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.6f;
    s.shape = ParticleShape::Sphere;
    s.gravityModifier = 0.5f;
    s.drag = 0.5f;
    s.sizeOverLife = FloatCurve{{0, 0.5f}, {1, 1.5f}};
    s.colorOverLife = ColorGradient{{0, Color(1, 1, 0, 1)}, {1, Color(1, 0, 0, 0)}};
    return s;
}

// One frame of simulation for a system kept full.
void BM_ParticleStep(benchmark::State& state) {
    ParticleEmitter e(BusySettings(static_cast<int>(state.range(0))));
    e.Play();
    const Mat4 m(1.0f);
    // Two seconds is over three times the longest lifetime, so births and deaths have evened out
    // before timing.
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60, m);
    for (auto _ : state) {
        e.Step(1.0f / 60, m);
        benchmark::DoNotOptimize(e.aliveCount());
    }
    // The live count varies a little from step to step; the last one stands for them all.
    state.SetItemsProcessed(state.iterations() * e.aliveCount());
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

// Camera-facing quads, sorted far to near, for one full system.
void BM_ParticleQuads(benchmark::State& state) {
    ParticleEmitter e(BusySettings(static_cast<int>(state.range(0))));
    e.Play();
    // The emitter is not stepped again, so every iteration sorts and builds the same particles.
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60, Mat4(1.0f));
    BillboardCamera cam;
    cam.position = {0, 2, -10};
    FxMesh mesh;
    for (auto _ : state) {
        // One mesh is reused and emptied each time, so quads from earlier iterations are not
        // carried over.
        mesh.clear();
        BuildParticleQuads(e, Mat4(1.0f), cam, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * e.aliveCount());
}
BENCHMARK(BM_ParticleQuads)->Arg(1000)->Arg(10000);

// A busy HUD: panels, radial and bar fills, and outlined labels.
void BM_Ui2DFrame(benchmark::State& state) {
    using namespace ui2d;
    Ui2D ui;
    NullBackend backend;
    ui.SetBackend(&backend);
    auto tex = Texture::FromImage("bench", Image::Filled(64, 64, 255, 255, 255, 255));
    Sprite panel("panel", tex, {0, 0, 48, 48}, SpriteBorder{16, 16, 16, 16});
    const int widgets = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ui.Begin(1280, 720);
        for (int i = 0; i < widgets; ++i) {
            // Twenty widgets to a row: widget 45 is at x = 300, y = 80. Even 200 of them fit
            // within 1280 by 720.
            const float x = float(i % 20) * 60, y = float(i / 20) * 40;
            ui.DrawSprite({.sprite = &panel, .rect = {x, y, 56, 36}, .type = ImageType::Sliced});
            ui.DrawSprite({.sprite = &panel, .rect = {x, y, 36, 36}, .type = ImageType::Filled, .fillAmount = 0.7f});
            // Every fourth widget gets a label, 13 of 50 or 50 of 200. Its string is formatted
            // inside the loop, so that cost is included.
            if (i % 4 == 0) {
                ui.DrawText({.text = fmt::format("x{}", i), .rect = {x, y, 56, 36}, .size = 18,
                             .alignH = TextAlignH::Center, .alignV = TextAlignV::Middle, .effect = TextEffect::Outline});
            }
        }
        ui.End();
        benchmark::DoNotOptimize(backend.last.geometry.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * widgets);
}
BENCHMARK(BM_Ui2DFrame)->Arg(50)->Arg(200);

void BM_FontMeasure(benchmark::State& state) {
    // The font is fetched before the loop, so getting it is not timed; the text has a line break,
    // so two lines are measured.
    const Font& f = *Font::Default();
    const std::string text = "Not enough Powers!\nCoins 12345";
    for (auto _ : state) benchmark::DoNotOptimize(f.Measure(text, 28));
}
BENCHMARK(BM_FontMeasure);

}  // namespace
}  // namespace kr

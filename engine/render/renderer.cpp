#include "engine/render/renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/system_order.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"

namespace kr {
namespace {

struct DrawItem {
    Mesh* mesh;
    const Material* material;
    MeshInstance instance;
    float distance;
};

// Everything of a material that needs its own draw; colour travels per instance.
auto StateKey(const Material& m) {
    return std::make_tuple(m.mainTexture.get(), m.lit, m.fog, m.doubleSided, m.mainTextureOffset.x,
                           m.mainTextureOffset.y, m.mainTextureScale.x, m.mainTextureScale.y);
}

struct Batch {
    size_t begin, end;  // a run of the sorted opaque items
    float nearest;
};

struct State {
    std::unique_ptr<RenderBackend> backend = MakeNullBackend();
    RenderStats stats;
    // Reused every frame so drawing allocates nothing once warmed up.
    std::vector<DrawItem> opaque, transparent;
    std::vector<Batch> batches;
    std::vector<MeshInstance> instances;
    // Keeps meshes and materials alive while a frame refers to them.
    std::vector<MeshPtr> meshRefs;
    std::vector<MaterialPtr> materialRefs;
    bool skipViewsWithoutGpu = false;
};

State& S() {
    static State s;
    return s;
}

class RenderSystem final : public EngineSystem {
public:
    int order() const override { return SystemOrder::kRender; }
    void OnRender() override { Renderer::RenderFrame(); }
    // Each scene brings its own fog, light and sky (a RenderEnvironment); none is inherited.
    void OnSceneUnloading(Scene&) override { RenderSettings::ResetToDefaults(); }
};

void Collect(const RenderView& view, RenderStats& stats) {
    State& s = S();
    s.opaque.clear();
    s.transparent.clear();
    s.meshRefs.clear();
    s.materialRefs.clear();
    const Frustum frustum(view.viewProj);
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        GameObject* go = r->gameObject();
        if (!(view.cullingMask & (1 << (go->layer() & 31)))) continue;
        const MeshPtr& mesh = r->mesh();
        const MaterialPtr& material = r->sharedMaterial();
        if (!mesh || !material || mesh->indices().empty()) continue;
        const Mat4 model = r->transform()->localToWorldMatrix() * glm::scale(Mat4(1.0f), r->meshScale());
        const Bounds world = mesh->bounds().Transformed(model);
        if (!frustum.Intersects(world)) {
            ++stats.culled;
            continue;
        }
        const float distance = glm::dot(world.center() - view.cameraPos, view.cameraForward);
        s.meshRefs.push_back(mesh);
        s.materialRefs.push_back(material);
        (material->transparent ? s.transparent : s.opaque)
            .push_back({mesh.get(), material.get(), {model, material->color.toVec4()}, distance});
    }
}

void DrawView(const RenderView& view, const SkyParams* sky, RenderStats& stats) {
    State& s = S();
    RenderBackend& b = *s.backend;

    Collect(view, stats);
    // Opaque: the same mesh with materials equal but for colour makes one instanced draw.
    // Batches go front to back (by their nearest member's centre), and so do the copies
    // inside a batch, so the depth test spares the pixels of what lies behind; the wide
    // ground, whose centre is far off, comes last.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& c) {
        if (a.mesh != c.mesh) return a.mesh < c.mesh;
        const auto ka = StateKey(*a.material), kc = StateKey(*c.material);
        if (ka != kc) return ka < kc;
        return a.distance < c.distance;
    });
    s.batches.clear();
    for (size_t i = 0; i < s.opaque.size();) {
        size_t j = i;
        float nearest = s.opaque[i].distance;
        const auto key = StateKey(*s.opaque[i].material);
        while (j < s.opaque.size() && s.opaque[j].mesh == s.opaque[i].mesh && StateKey(*s.opaque[j].material) == key)
            nearest = std::min(nearest, s.opaque[j++].distance);
        s.batches.push_back({i, j, nearest});
        i = j;
    }
    std::sort(s.batches.begin(), s.batches.end(), [](const Batch& a, const Batch& c) { return a.nearest < c.nearest; });
    for (const Batch& batch : s.batches) {
        s.instances.clear();
        for (size_t k = batch.begin; k < batch.end; ++k) s.instances.push_back(s.opaque[k].instance);
        const DrawItem& first = s.opaque[batch.begin];
        b.DrawMeshes(view, *first.mesh, *first.material, s.instances.data(), static_cast<int>(s.instances.size()));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(s.instances.size());
        stats.triangles += static_cast<int>(first.mesh->triangleCount() * s.instances.size());
    }
    // The sky after the opaque meshes, at the far plane: the depth test leaves it only the
    // pixels they did not cover.
    if (sky) b.DrawSky(view, *sky);
    for (RenderPass* p : RenderPasses::All()) {
        p->DrawOpaque(view);
        b.RestoreState();
    }
    std::sort(s.transparent.begin(), s.transparent.end(),
              [](const DrawItem& a, const DrawItem& c) { return a.distance > c.distance; });
    for (const DrawItem& item : s.transparent) {
        b.DrawMeshes(view, *item.mesh, *item.material, &item.instance, 1);
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (RenderPass* p : RenderPasses::All()) {
        p->DrawTransparent(view);
        b.RestoreState();
    }
}

void RenderCamera(Camera& cam, RenderTexture* target, RenderStats& stats, const OffscreenLook* look = nullptr) {
    RenderBackend& b = *S().backend;
    RenderView view = cam.BuildView();
    view.gpu = b.gpu();
    if (look) {
        view.light = look->light;
        view.fog = look->fog;
    }
    const int targetW = target ? target->width() : Screen::width();
    const int targetH = target ? target->height() : Screen::height();
    const Vec4 viewport{cam.rect.x * targetW, cam.rect.y * targetH, view.width, view.height};
    ClearParams clear;
    // The sky covers every pixel no mesh did (see sky_dome.h), so a sky camera clears depth
    // only: a software rasteriser spends a good part of its fill time on clears.
    clear.color = cam.clearFlags == Camera::ClearFlags::SolidColor;
    clear.depth = cam.clearFlags != Camera::ClearFlags::Nothing;
    clear.clearColor = cam.backgroundColor;
    b.BeginView(view, target, viewport, clear);
    DrawView(view, cam.clearFlags == Camera::ClearFlags::Skybox ? &RenderSettings::sky() : nullptr, stats);
    ++stats.views;
    S().meshRefs.clear();
    S().materialRefs.clear();
}

}  // namespace

RenderBackend& Renderer::backend() { return *S().backend; }

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    S().backend = backend ? std::move(backend) : MakeNullBackend();
}

void Renderer::SetSkipViewsWithoutGpu(bool skip) { S().skipViewsWithoutGpu = skip; }

void Renderer::RenderFrame() {
    State& s = S();
    RenderStats stats;
    s.backend->BeginFrame(Screen::width(), Screen::height());
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* c) {
        if ((a->targetTexture != nullptr) != (c->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < c->depth;
    });
    bool screenDrawn = false;
    if (s.skipViewsWithoutGpu && !s.backend->gpu()) cameras.clear();
    for (Camera* c : cameras) {
        RenderCamera(*c, c->targetTexture.get(), stats);
        screenDrawn |= c->targetTexture == nullptr;
    }
    if (!screenDrawn) {
        // Nothing draws the screen: clear it so the overlay sits on black, not on old pixels.
        RenderView v;
        v.width = Screen::width();
        v.height = Screen::height();
        v.gpu = s.backend->gpu();
        ClearParams clear;
        s.backend->BeginView(v, nullptr, Vec4(0, 0, v.width, v.height), clear);
    }
    s.backend->ResolveScreen();
    s.backend->ResolveScreen();
    for (RenderPass* p : RenderPasses::All()) {
        p->DrawOverlay(Screen::width(), Screen::height(), s.backend->gpu());
        s.backend->RestoreState();
    }
    s.backend->EndFrame();
    s.stats = stats;
}

TexturePtr Renderer::RenderToTexture(Camera& camera, int width, int height, const std::string& name) {
    return RenderToTexture(camera, width, height, name, nullptr);
}

TexturePtr Renderer::RenderToTexture(Camera& camera, int width, int height, const std::string& name,
                                     const OffscreenLook& look) {
    return RenderToTexture(camera, width, height, name, &look);
}

TexturePtr Renderer::RenderToTexture(Camera& camera, int width, int height, const std::string& name,
                                     const OffscreenLook* look) {
    RenderTexturePtr target = camera.targetTexture;
    if (!target) target = RenderTexture::Create(width, height);
    // The camera sizes its view from its target while drawing.
    RenderTexturePtr previous = camera.targetTexture;
    camera.targetTexture = target;
    RenderStats stats;
    RenderCamera(camera, target.get(), stats, look);
    camera.targetTexture = previous;
    Image image;
    if (!S().backend->ReadPixels(target.get(), image)) image = Image::Filled(target->width(), target->height(), 0, 0, 0, 0);
    return Texture::FromImage(name, std::move(image));
}

std::shared_ptr<Sprite> Renderer::RenderToSprite(Camera& camera, int width, int height, const std::string& name) {
    return Sprite::FromTexture(name, RenderToTexture(camera, width, height, name));
}

bool Renderer::ReadScreen(Image& out) { return S().backend->ReadPixels(nullptr, out); }
bool Renderer::ReadPixels(RenderTexture& target, Image& out) { return S().backend->ReadPixels(&target, out); }

const RenderStats& Renderer::lastFrameStats() { return S().stats; }

void Renderer::AttachToEngine() {
    static RenderSystem system;
    Engine::AddSystem(&system);
}

}  // namespace kr

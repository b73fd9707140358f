#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material_cache.h"
#include "engine/render/mesh_library.h"
#include "engine/render/model.h"
#include "engine/render/primitives.h"

namespace kr {

KR_REGISTER_COMPONENT(MeshRenderer);

namespace {
// Enabled renderers in the order they were enabled. Disabling leaves a hole, closed before
// the list is next read: a road piece coming into sight switches hundreds of them at once.
// Runs that never draw never read it, so enabling closes the holes too once they are half
// the list: it stays within twice the renderers enabled, whoever reads it.
struct RendererList {
    std::vector<MeshRenderer*> items;
    size_t holes = 0;
};
RendererList& Renderers() {
    static RendererList list;
    return list;
}
}  // namespace

void MeshRenderer::CloseHoles() {
    RendererList& list = Renderers();
    if (list.holes == 0) return;
    std::erase(list.items, nullptr);
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->mListSlot = int(i);
    list.holes = 0;
}

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      meshName(o.meshName), size(o.size), segments(o.segments), color(o.color), texture(o.texture),
      textureScale(o.textureScale), textureOffset(o.textureOffset), lit(o.lit), transparent(o.transparent),
      doubleSided(o.doubleSided), fog(o.fog), mMesh(o.mMesh), mMeshScale(o.mMeshScale), mMaterial(o.mMaterial),
      mResolved(o.mResolved),
      mMeshByCode(o.mMeshByCode), mMaterialByCode(o.mMaterialByCode || o.mOwnMaterial) {
    // The copy starts out sharing the original's material, even an instance the original
    // made for itself; its own material() call makes it a copy of its own.
}

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::OnEnable() {
    RendererList& list = Renderers();
    if (mListSlot >= 0) return;
    if (list.holes * 2 > list.items.size()) CloseHoles();
    mListSlot = int(list.items.size());
    list.items.push_back(this);
}

void MeshRenderer::OnDisable() {
    RendererList& list = Renderers();
    if (mListSlot < 0) return;
    list.items[size_t(mListSlot)] = nullptr;
    ++list.holes;
    mListSlot = -1;
}

void MeshRenderer::VisitFields(FieldVisitor& f) {
    f.Field("mesh", meshName);
    f.Field("size", size);
    f.Field("segments", segments);
    f.Field("color", color);
    f.Field("texture", texture);
    f.Field("textureScale", textureScale);
    f.Field("textureOffset", textureOffset);
    f.Field("lit", lit);
    f.Field("transparent", transparent);
    f.Field("doubleSided", doubleSided);
    f.Field("fog", fog);
    // Fields may have changed: describe the mesh and material again on next use.
    mResolved = false;
}

void MeshRenderer::Resolve() {
    if (mResolved) return;
    mResolved = true;
    if (!mMeshByCode) {
        mMeshScale = Vec3(1);
        const auto type = ParsePrimitiveType(meshName);
        if (type && *type != PrimitiveType::Capsule) {
            mMesh = MeshLibrary::Primitive(*type, Vec3(1), segments);
            if (size != Vec3(0)) {
                mMeshScale = glm::max(glm::abs(size), Vec3(1e-4f));
                if (*type == PrimitiveType::Plane) mMeshScale.y = 1;  // flat: its height means nothing
            }
        } else {
            mMesh = MeshLibrary::Find(meshName, size, segments);
        }
    }
    if (mMaterialByCode) return;
    if (mMesh && mMesh->placeholder) {
        mMaterial = MaterialCache::Placeholder();
        return;
    }
    MaterialDesc d;
    d.color = color;
    d.texture = texture;
    d.textureScale = textureScale;
    d.textureOffset = textureOffset;
    d.lit = lit;
    d.transparent = transparent;
    d.doubleSided = doubleSided;
    d.fog = fog;
    mMaterial = MaterialCache::Get(d);
    // A model with its own texture keeps it unless the data names another.
    if (texture.empty() && !mMeshByCode && !ParsePrimitiveType(meshName)) {
        const ModelPtr model = Model::Load(meshName);
        if (model->texture && model->merged == mMesh) {
            mMaterial = mMaterial->Clone();
            mMaterial->mainTexture = model->texture;
        }
    }
}

const MeshPtr& MeshRenderer::mesh() {
    Resolve();
    return mMesh;
}

void MeshRenderer::setMesh(MeshPtr mesh) {
    mMesh = std::move(mesh);
    mMeshScale = Vec3(1);
    mMeshByCode = mMesh != nullptr;
    if (!mMeshByCode) mResolved = false;
}

const MaterialPtr& MeshRenderer::sharedMaterial() {
    Resolve();
    return mMaterial;
}

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
    mMaterial = std::move(material);
    mMaterialByCode = mMaterial != nullptr;
    mOwnMaterial = false;
    if (!mMaterialByCode) mResolved = false;
}

Material& MeshRenderer::material() {
    Resolve();
    if (!mOwnMaterial) {
        mMaterial = mMaterial ? mMaterial->Clone() : Material::Create();
        mOwnMaterial = true;
        mMaterialByCode = true;
    }
    return *mMaterial;
}

const Vec3& MeshRenderer::meshScale() {
    Resolve();
    return mMeshScale;
}

Bounds MeshRenderer::worldBounds() {
    Resolve();
    if (!mMesh) return {};
    return mMesh->bounds().Transformed(transform()->localToWorldMatrix() * glm::scale(Mat4(1.0f), mMeshScale));
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() {
    CloseHoles();
    return Renderers().items;
}

size_t MeshRenderer::rendererListSlots() { return Renderers().items.size(); }

}  // namespace kr

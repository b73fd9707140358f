/*
 * Draws instanced meshes and a sky dome through OpenGL ES 3.0, to the screen or to a render
 * texture. Init builds the shader variants and installs the release hooks; after that BeginView
 * picks the target and the draw calls follow. GPU copies are made on first use: a Mesh or
 * RenderTexture carries a 1-based id into a slot array here, and the release hooks hand that id to
 * a free list. GL state and view uniforms are cached to save calls, so whatever changes GL state
 * behind the cache must be followed by RestoreState.
 */
#include "engine/render/gl/gles3_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/driver_kind.h"
#include "engine/render/gl/flush_pacing.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/flat_weld.h"
#include "engine/render/gl/mesh_shaders.h"
#include "engine/render/gl/screen_antialias.h"
#include "engine/render/sky_dome.h"

namespace kr {
namespace {

// One upload of a mesh's triangles: as authored, or welded for flat colour (with or
// without texture coordinates kept apart, see flat_weld.h).
struct MeshGeometry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;  // the mesh version it holds; 0 before the first upload
};

// Indexes MeshSlot::forms; kGeometryForms is the array size and has to stay last.
enum GeometryForm { kAsAuthored, kWeldedTextured, kWeldedUntextured, kGeometryForms };

// Each form is uploaded only when a draw asks for it, so a flat mesh drawn both with and without a
// texture ends up holding two welded copies.
struct MeshSlot {
    MeshGeometry forms[kGeometryForms];
    uint32_t checkedVersion = 0;  // the mesh version `flat` was worked out for
    bool flat = false;            // every triangle has one normal and colour: drawn welded
    bool used = false;
};

struct TargetSlot {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool used = false;
};

// The release hooks receive only an id, so they find the backend through this pointer. The latest
// successful Init owns it.
class Gles3Backend;
Gles3Backend* gActive = nullptr;

class Gles3Backend final : public RenderBackend {
public:
    bool Init() {
        // The variant's bits are 1 for textured, 2 for fog and 4 for flat, so 5 is textured and
        // flat without fog. DrawMeshes builds its index from the same bits, and the two must
        // agree.
        for (int variant = 0; variant < 8; ++variant) {
            const bool textured = variant & 1, fog = variant & 2, flat = variant & 4;
            // GLSL ES wants the #version directive before anything else, so it leads the defines
            // and the shader bodies carry none.
            const std::string defines = std::string("#version 300 es\n#define TEXTURED ") + (textured ? "1" : "0") +
                                        "\n#define FOG " + (fog ? "1" : "0") + "\n#define FLAT " + (flat ? "1" : "0") + "\n";
            const std::string vs = defines + kMeshVertexShaderBody, fs = defines + kMeshFragmentShaderBody;
            const std::string name = std::string("mesh") + (textured ? " textured" : "") + (fog ? " fog" : "") +
                                     (flat ? " flat" : "");
            MeshProgram& p = mPrograms[variant];
            p.id = gl::BuildProgram(name.c_str(), vs.c_str(), fs.c_str());
            if (!p.id) return false;
            auto U = [&](const char* n) { return glGetUniformLocation(p.id, n); };
            p.uViewProj = U("uViewProj");
            p.uCamPos = U("uCamPos");
            p.uCamForward = U("uCamForward");
            p.uAtFarPlane = U("uAtFarPlane");
            p.uLightDir = U("uLightDir");
            p.uLightColor = U("uLightColor");
            p.uAmbient = U("uAmbient");
            p.uSkyLight = U("uSkyLight");
            p.uGroundLight = U("uGroundLight");
            p.uFogColor = U("uFogColor");
            p.uFogRange = U("uFogRange");
            p.uTexST = U("uTexST");
            p.uLit = U("uLit");
            p.uTex = U("uTex");
        }
        // Has to exist before the first EnsureGeometry, which records this buffer in every vertex
        // array it makes.
        glGenBuffers(1, &mInstanceVbo);
        mRendererName = gl::RendererName();
        mTrianglesPerFlush = gl::TrianglesPerFlush(mRendererName);
        // Set only once all programs are built, so a backend whose Init failed never takes over
        // the hooks.
        gActive = this;
        gl::SetContextAlive(true);
        Mesh::SetReleaseHook(&ReleaseMesh);
        RenderTexture::SetReleaseHook(&ReleaseTarget);
        return true;
    }

    ~Gles3Backend() override {
        // Without a live context the GL calls are skipped, since the names went away with the
        // context.
        if (gl::ContextAlive()) {
            for (MeshSlot& m : mMeshes) FreeMesh(m);
            for (TargetSlot& t : mTargets) FreeTarget(t);
            glDeleteBuffers(1, &mInstanceVbo);
            for (MeshProgram& p : mPrograms) glDeleteProgram(p.id);
        }
        // Runs before the members are destroyed, so a release hook called while they go finds no
        // active backend and returns at once. The check leaves the hooks alone when another
        // backend has since become the active one.
        if (gActive == this) {
            gActive = nullptr;
            Mesh::SetReleaseHook(nullptr);
            RenderTexture::SetReleaseHook(nullptr);
        }
    }

    const char* name() const override { return "gles3"; }
    bool gpu() const override { return true; }

    void BeginFrame(int w, int h) override {
        mScreenW = w;
        mScreenH = h;
        RestoreState();
    }

    void BeginView(const RenderView& view, RenderTexture* target, const Vec4& vp, const ClearParams& clear) override {
        if (target) {
            TargetSlot& t = EnsureTarget(*target);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        } else if (!mAntialias.Bind(mScreenW, mScreenH)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        const int tw = target ? target->width() : mScreenW, th = target ? target->height() : mScreenH;
        glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
        // A viewport smaller than the target also needs the scissor, because glClear ignores the
        // viewport. With a 1920x1080 screen, a view of 960x1080 at the origin has vp.z < tw, so
        // its clear leaves the other half untouched.
        const bool partial = vp.x > 0 || vp.y > 0 || vp.z < tw || vp.w < th;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLbitfield bits = 0;
        if (clear.color) {
            glClearColor(clear.clearColor.r, clear.clearColor.g, clear.clearColor.b, clear.clearColor.a);
            // glClear obeys the write masks, and an earlier transparent draw or the sky may have
            // left depth writes off. Both masks are therefore opened before clearing.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (clear.depth) {
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (bits) glClear(bits);
        // Makes the serial stored in every program stale, so each one loads this view's uniforms
        // at its first draw.
        mViewSerial++;
        (void)view;
        // The masks above were set without updating the cache.
        RestoreState();
    }

    void DrawSky(const RenderView& view, const SkyParams& sky) override {
        // The dome's mesh depends on the sky's colours alone here, so it is kept until one of them
        // changes.
        if (!mSkyDome || !SameSky(sky, mSkyBuiltFor)) {
            mSkyDome = BuildSkyDome(sky);
            mSkyBuiltFor = sky;
        }
        // Centred on the camera (the view without its translation) and pinned to the far
        // plane: drawn after the opaque meshes, it fills only the pixels none of them covered.
        RenderView skyView = view;
        Mat4 rotationOnly = view.view;
        rotationOnly[3] = Vec4(0, 0, 0, 1);
        skyView.viewProj = view.proj * rotationOnly;
        skyView.cameraPos = Vec3(0);
        // The geometric mean lies between the two clip distances: near 0.1 and far 1000 give a
        // radius of 10. The floors keep the product positive when a view has zero distances.
        const float radius = std::sqrt(std::max(view.nearClip, 0.01f) * std::max(view.farClip, 1.0f));
        const MeshInstance dome{glm::scale(Mat4(1.0f), Vec3(radius)), Vec4(1.0f)};
        Material m("Sky");
        m.lit = false;
        m.fog = false;
        m.doubleSided = true;
        // The sky has its own matrix and camera position but shares the current view serial.
        // Serial 0 never equals mViewSerial, which starts at 1, so the program used for the dome
        // is made to load skyView.
        for (MeshProgram& p : mPrograms) p.viewSerial = 0;
        // ApplyBaseState turns depth writes on, so it has to come before they are turned off
        // below. Left to DrawMeshes, it would undo that.
        if (!mStateValid) ApplyBaseState();
        glDepthMask(GL_FALSE);
        mDrawingSky = true;
        DrawMeshes(skyView, *mSkyDome, m, &dome, 1);
        mDrawingSky = false;
        for (MeshProgram& p : mPrograms) p.viewSerial = 0;  // the next mesh needs the real view again
        // Depth writes were switched off directly, which mBlend does not show; the next draw has
        // to set the base state again.
        RestoreState();
    }

    // Draws count copies of one mesh in a single call. The order matters: slot and geometry come
    // first because uploading changes the bound vertex array, then the program, since glUniform
    // calls write to whichever program is bound, then the material and the instances. An empty
    // mesh or a count of zero or less draws nothing.
    void DrawMeshes(const RenderView& view, Mesh& mesh, const Material& mat, const MeshInstance* instances,
                    int count) override {
        if (count <= 0) return;
        const bool textured = mat.mainTexture != nullptr;
        const bool fog = mat.fog && view.fog.enabled;
        MeshSlot& slot = EnsureMesh(mesh);
        const MeshGeometry& geometry =
            EnsureGeometry(mesh, slot, slot.flat ? (textured ? kWeldedTextured : kWeldedUntextured) : kAsAuthored);
        if (geometry.indexCount == 0) return;
        if (!mStateValid) ApplyBaseState();
        MeshProgram& p = mPrograms[(textured ? 1 : 0) | (fog ? 2 : 0) | (slot.flat ? 4 : 0)];
        if (mBoundProgram != p.id) {
            glUseProgram(p.id);
            mBoundProgram = p.id;
        }
        // Uniform values belong to the program and survive switching to another, so each program
        // remembers which view it was last loaded for.
        if (p.viewSerial != mViewSerial) SetViewUniforms(p, view);
        // Material state.
        SetBlend(mat.transparent);
        SetCull(!mat.doubleSided);
        glUniform1f(p.uAtFarPlane, mDrawingSky ? 1.0f : 0.0f);
        glUniform4f(p.uTexST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x, mat.mainTextureOffset.y);
        glUniform1f(p.uLit, mat.lit ? 1.0f : 0.0f);
        if (textured) gl::BindTexture(*mat.mainTexture, 0);
        glBindVertexArray(geometry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
        // New storage on each draw lets earlier draws still waiting in the driver keep their own
        // instances. The buffer name stays the same, so the vertex arrays that refer to it remain
        // valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(MeshInstance) * count), instances, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, GL_UNSIGNED_INT, nullptr, count);
        if (mTrianglesPerFlush > 0) {
            // Instances count in full: 500 triangles drawn 10 times add 5000, which passes a limit
            // of 4000 and flushes once after this draw. The count restarts from zero and carries
            // over from one frame to the next.
            mTrianglesSinceFlush += static_cast<long>(geometry.indexCount / 3) * count;
            if (mTrianglesSinceFlush >= mTrianglesPerFlush) {
                glFlush();
                mTrianglesSinceFlush = 0;
            }
        }
    }

    // Changes no GL state itself; it only forgets what was known. The next draw then applies the
    // base state and binds its program again. View uniforms stay valid, as they are stored in the
    // programs.
    void RestoreState() override { mStateValid = false; mBoundProgram = 0; }

    void SetAntialias(Antialias mode) override { mAntialias.Configure(mode, mRendererName); }
    Antialias antialias() const override { return mAntialias.mode(); }
    void ResolveScreen() override {
        mAntialias.Resolve();
        // Resolve works outside the cached state, so nothing remembered from before it is relied
        // on.
        RestoreState();
    }

    // With no vertex array bound, a later index buffer binding cannot alter the last mesh's array.
    void EndFrame() override { glBindVertexArray(0); }

    // Copies the target, or the default framebuffer when target is null, into out as RGBA with the
    // top row first. It leaves framebuffer 0 bound, so a view has to be begun again before more
    // drawing to a texture.
    bool ReadPixels(RenderTexture* target, Image& out) override {
        int w = mScreenW, h = mScreenH;
        if (target) {
            // A texture that was never drawn to has no id. Returning here avoids creating an empty
            // target just to read it.
            if (target->backendId == 0) return false;
            glBindFramebuffer(GL_FRAMEBUFFER, EnsureTarget(*target).fbo);
            w = target->width();
            h = target->height();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        if (w <= 0 || h <= 0) return false;
        std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        out.width = w;
        out.height = h;
        out.pixels.resize(raw.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // With h = 3, output row 0 comes from raw row 2 and output row 2 from raw row 0.
        for (int y = 0; y < h; ++y)  // GL's first row is the bottom one
            std::copy_n(raw.data() + static_cast<size_t>(h - 1 - y) * row, row, out.pixels.data() + static_cast<size_t>(y) * row);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return glGetError() == GL_NO_ERROR;
    }

private:
    // The slot stays in the array when its mesh goes, because ids are positions and removing one
    // would shift the others. Clearing it resets the versions, so the next mesh given this id
    // uploads afresh. With the context gone, only this bookkeeping is done.
    static void ReleaseMesh(uint32_t id) {
        if (!gActive || id == 0 || id > gActive->mMeshes.size()) return;
        MeshSlot& m = gActive->mMeshes[id - 1];
        if (gl::ContextAlive()) FreeMesh(m);
        m = MeshSlot{};
        gActive->mFreeMeshes.push_back(id);
    }
    static void ReleaseTarget(uint32_t id) {
        if (!gActive || id == 0 || id > gActive->mTargets.size()) return;
        TargetSlot& t = gActive->mTargets[id - 1];
        if (gl::ContextAlive()) FreeTarget(t);
        t = TargetSlot{};
        gActive->mFreeTargets.push_back(id);
    }
    // A form without a vertex array was never uploaded and is skipped.
    static void FreeMesh(MeshSlot& m) {
        if (!m.used) return;
        for (MeshGeometry& g : m.forms) {
            if (!g.vao) continue;
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            g = MeshGeometry{};
        }
        m.used = false;
    }
    static void FreeTarget(TargetSlot& t) {
        if (!t.used) return;
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t.used = false;
    }

    // Gives the mesh a slot if it has none, or if its id points to an unused one, and rechecks
    // flatness when the version changed. The reference points into a vector, so it holds only
    // until another mesh adds a slot.
    MeshSlot& EnsureMesh(Mesh& mesh) {
        if (mesh.backendId == 0 || mesh.backendId > mMeshes.size() || !mMeshes[mesh.backendId - 1].used) {
            uint32_t id;
            if (!mFreeMeshes.empty()) {
                id = mFreeMeshes.back();
                mFreeMeshes.pop_back();
            } else {
                mMeshes.emplace_back();
                id = static_cast<uint32_t>(mMeshes.size());
            }
            mMeshes[id - 1] = MeshSlot{};
            mMeshes[id - 1].used = true;
            mesh.backendId = id;
            mesh.uploadedVersion = 0;
        }
        MeshSlot& m = mMeshes[mesh.backendId - 1];
        if (m.checkedVersion != mesh.version()) {
            m.flat = HasFlatFaces(mesh.vertices(), mesh.indices());
            m.checkedVersion = mesh.version();
            mesh.uploadedVersion = mesh.version();
        }
        return m;
    }

    // Creates the vertex array and buffers of one form once, and refills them whenever the mesh
    // version differs. Versions are kept per form, so after an edit only the form being drawn is
    // uploaded; another waits until it is used.
    const MeshGeometry& EnsureGeometry(const Mesh& mesh, MeshSlot& slot, GeometryForm form) {
        MeshGeometry& g = slot.forms[form];
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            const GLsizei stride = sizeof(Vertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
            // glVertexAttribPointer records the buffer bound at that moment, so the attributes
            // below read from the instance buffer while those above keep reading from g.vbo.
            glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
            // The matrix takes locations 4 to 7 and the colour 8, at byte offsets 0, 16, 32, 48
            // and 64. This relies on MeshInstance being a matrix followed directly by a colour.
            // The divisor of 1 advances them per instance instead of per vertex.
            for (int c = 0; c < 5; ++c) {  // four matrix columns, then the colour
                glEnableVertexAttribArray(4 + c);
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(sizeof(Vec4) * c));
                glVertexAttribDivisor(4 + c, 1);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBindVertexArray(0);
        }
        if (g.version != mesh.version()) {
            // Declared outside the branch because the references below may point into it until the
            // upload is done.
            std::optional<WeldedMesh> welded;
            if (form != kAsAuthored) welded = WeldFlatTriangles(mesh.vertices(), mesh.indices(), form == kWeldedTextured);
            const std::vector<Vertex>& vertices = welded ? welded->vertices : mesh.vertices();
            const std::vector<uint32_t>& indices = welded ? welded->indices : mesh.indices();
            // The index buffer binding is part of the vertex array, so binding the array is what
            // directs the index upload to g.ibo. The vertex buffer binding is not, and is set by
            // hand.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                         GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
            g.indexCount = static_cast<GLsizei>(indices.size());
            g.version = mesh.version();
        }
        return g;
    }

    // Makes the framebuffer at the texture's current size on first use and returns the existing
    // one afterwards. Creating it changes the framebuffer and texture bindings, so callers bind
    // the framebuffer they want after this call.
    TargetSlot& EnsureTarget(RenderTexture& rt) {
        if (rt.backendId == 0 || rt.backendId > mTargets.size() || !mTargets[rt.backendId - 1].used) {
            uint32_t id;
            if (!mFreeTargets.empty()) {
                id = mFreeTargets.back();
                mFreeTargets.pop_back();
            } else {
                mTargets.emplace_back();
                id = static_cast<uint32_t>(mTargets.size());
            }
            TargetSlot& t = mTargets[id - 1];
            t.used = true;
            t.width = rt.width();
            t.height = rt.height();
            glGenTextures(1, &t.color);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter needs mipmaps; with only level 0 present the texture
            // would be incomplete and could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Depth is used only for testing while drawing and is not sampled, so a renderbuffer
            // is enough.
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
            glGenFramebuffers(1, &t.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("Render texture {}x{}: the framebuffer is incomplete", t.width, t.height);
            rt.backendId = id;
        }
        return mTargets[rt.backendId - 1];
    }

    // Puts GL into the state that mBlend and mCull describe. SetBlend and SetCull skip calls by
    // comparing with those two, so they can be trusted only after this has run.
    void ApplyBaseState() {
        glEnable(GL_DEPTH_TEST);
        // The sky lies exactly at the far depth that a clear leaves behind, so GL_LESS would
        // reject all of it.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mBlend = false;
        mCull = true;
        mStateValid = true;
    }

    void SetBlend(bool on) {
        if (on == mBlend) return;
        mBlend = on;
        if (on) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that blending onto an opaque target keeps it opaque: a
            // source alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would
            // be 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // A transparent surface that wrote depth would hide whatever is drawn behind it later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // A new SkyParams field that changes the dome must be compared here too, or the old dome would
    // stay in use.
    static bool SameSky(const SkyParams& a, const SkyParams& b) {
        return a.top == b.top && a.horizon == b.horizon && a.ground == b.ground;
    }

    void SetCull(bool on) {
        if (on == mCull) return;
        mCull = on;
        if (on) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
    }

    struct MeshProgram {
        GLuint id = 0;
        // A variant that does not use a uniform reports its location as -1, and glUniform calls
        // ignore that location. The setters can therefore run the same way for every variant.
        GLint uViewProj = -1, uCamPos = -1, uCamForward = -1, uAtFarPlane = -1, uLightDir = -1, uLightColor = -1,
              uAmbient = -1, uSkyLight = -1, uGroundLight = -1, uFogColor = -1, uFogRange = -1,
              uTexST = -1, uLit = -1, uTex = -1;
        uint64_t viewSerial = 0;  // the view whose uniforms it holds
    };

    // Expects p to be the bound program, as DrawMeshes ensures.
    void SetViewUniforms(MeshProgram& p, const RenderView& v) {
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &v.viewProj[0][0]);
        glUniform3f(p.uCamPos, v.cameraPos.x, v.cameraPos.y, v.cameraPos.z);
        glUniform3f(p.uCamForward, v.cameraForward.x, v.cameraForward.y, v.cameraForward.z);
        // The shader takes a dot product with this vector, so it needs unit length. A zero
        // direction cannot be normalised and becomes straight down.
        const Vec3 d = glm::length(v.light.direction) > 0 ? glm::normalize(v.light.direction) : Vec3(0, -1, 0);
        glUniform3f(p.uLightDir, d.x, d.y, d.z);
        const float k = v.light.intensity;
        glUniform3f(p.uLightColor, v.light.color.r * k, v.light.color.g * k, v.light.color.b * k);
        glUniform3f(p.uAmbient, v.light.ambient.r, v.light.ambient.g, v.light.ambient.b);
        glUniform3f(p.uSkyLight, v.light.skyColor.r, v.light.skyColor.g, v.light.skyColor.b);
        glUniform3f(p.uGroundLight, v.light.groundColor.r, v.light.groundColor.g, v.light.groundColor.b);
        glUniform3f(p.uFogColor, v.fog.color.r, v.fog.color.g, v.fog.color.b);
        // The shader divides by end minus start. If both are 50, the range becomes 50 to 51, which
        // avoids dividing by zero.
        glUniform2f(p.uFogRange, v.fog.start, v.fog.end > v.fog.start ? v.fog.end : v.fog.start + 1.0f);
        // Matches the texture unit that DrawMeshes passes to BindTexture.
        glUniform1i(p.uTex, 0);
        p.viewSerial = mViewSerial;
    }

    MeshProgram mPrograms[8];  // by (textured, fog, flat)
    GLuint mInstanceVbo = 0;
    int mTrianglesPerFlush = 0;  // see flush_pacing.h
    long mTrianglesSinceFlush = 0;
    std::vector<MeshSlot> mMeshes;
    std::vector<uint32_t> mFreeMeshes;
    std::vector<TargetSlot> mTargets;
    std::vector<uint32_t> mFreeTargets;
    int mScreenW = 0, mScreenH = 0;
    GLuint mBoundProgram = 0;
    uint64_t mViewSerial = 1;
    bool mStateValid = false, mBlend = false, mCull = true, mDrawingSky = false;
    MeshPtr mSkyDome;
    SkyParams mSkyBuiltFor;
    std::string mRendererName;
    gl::ScreenAntialias mAntialias;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeGles3Backend() {
    auto b = std::make_unique<Gles3Backend>();
    if (!b->Init()) return nullptr;
    return b;
}

}  // namespace kr

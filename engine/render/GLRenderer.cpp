/*
 * Draws a scene through OpenGL, one camera at a time, onto the window or into a render target, and
 * keeps GPU copies of textures and meshes keyed by the address of their source. A frame runs
 * BeginFrame, DrawScene, EndFrame, after Initialize has built the programs and buffers. For each
 * camera the visible items are sorted into opaque meshes, drawn in instanced batches where
 * possible, and all the rest, drawn back to front from one shared dynamic buffer. Cached values
 * such as currentTexture and currentBlend mirror the GL state to avoid repeated calls, so code
 * that changes that state directly must update or reset them.
 */
#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/Viewport.h"

namespace Engine::GL {
namespace {

// GPU copies go when their asset has gone. Interface textures are known only by address, so
// theirs go once nothing has drawn them for this long.
constexpr uint64_t kUnusedFrames = 600;

// Textures freed and pixels read leave holes in the heap that it keeps for good; hand their
// pages back to the system.
void ReturnFreedPages() {
#if defined(__GLIBC__)
    // Zero asks for no spare room to be kept at the top of the heap. With other C libraries the
    // function does nothing.
    malloc_trim(0);
#endif
}

// One interleaved vertex as MeshFor uploads it. The attribute offsets there come from this layout,
// and the assert below catches padding: 12 + 12 + 8 + 4 = 36 bytes.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 36);

// Clamps before scaling, so colours brighter than 1 become 255 instead of wrapping round, and
// rounds to nearest: 0.5 gives 127.5, stored as 128.
uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& m, float out[9], float& det) {
    float a = m.m[0][0], b = m.m[1][0], c = m.m[2][0];
    float d = m.m[0][1], e = m.m[1][1], f = m.m[2][1];
    float g = m.m[0][2], h = m.m[1][2], i = m.m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    det = a * A + b * B + c * C;
    // A matrix flattened to nothing has no inverse; its normals become zero instead of infinite.
    // For a scale of (2, 1, 1) the determinant is 2 and the cofactors on the diagonal are 1, 2, 2,
    // giving 0.5, 1, 1. The determinant also goes back to the caller, whose winding choice depends
    // on its sign.
    float s = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The inverse transpose is the cofactor matrix over the determinant; column-major, so
    // column 0 holds the first cofactor of each row.
    float cof[9] = {A, D, G, B, E, H, C, F, I};
    for (int k = 0; k < 9; ++k) out[k] = cof[k] * s;
}

// The texture an item is sorted and merged by: a sprite's or particle system's own one first, then
// the material's. May be null. The choice must match SharedTextureOf, which supplies the texture
// that FlushDynamic binds, or items would be merged under a texture that is not theirs.
const Texture* TextureOf(const Renderer& r, RenderScene::Kind kind) {
    switch (kind) {
        case RenderScene::Kind::Sprite: {
            const auto& s = static_cast<const SpriteRenderer&>(r);
            if (s.sprite && s.sprite->texture) return s.sprite->texture.get();
            break;
        }
        case RenderScene::Kind::Particles: {
            const auto& p = static_cast<const ParticleSystem&>(r);
            if (p.texture) return p.texture.get();
            break;
        }
        default:
            break;
    }
    return r.GetMaterial().mainTexture.get();
}

// Same choice as TextureOf, but hands out the owning pointer, so that TextureFor can watch the
// texture's lifetime through it.
const std::shared_ptr<Texture>& SharedTextureOf(const Renderer& r, RenderScene::Kind kind) {
    if (kind == RenderScene::Kind::Sprite) {
        const auto& s = static_cast<const SpriteRenderer&>(r);
        if (s.sprite && s.sprite->texture) return s.sprite->texture;
    } else if (kind == RenderScene::Kind::Particles) {
        const auto& p = static_cast<const ParticleSystem&>(r);
        if (p.texture) return p.texture;
    }
    return r.GetMaterial().mainTexture;
}

// Four bytes per pixel. The widening comes before the multiplication, so large sizes don't
// overflow int.
size_t Bytes(const Texture& t) {
    return size_t(t.width) * size_t(t.height) * 4;
}

// Pixels must either be present in full or be absent with a reader to fetch them. A partly filled
// array is refused, since the upload would read past its end.
bool Usable(const Texture& t) {
    return t.width > 0 && t.height > 0 && (t.rgba.size() >= Bytes(t) || (t.rgba.empty() && t.readPixels));
}

// Grows by at least doubling, so a slowly rising need reallocates rarely: with 1000 bytes held, a
// need of 1200 allocates 2000. Below capacity only the contents are replaced. The buffer stays
// bound to the target; for an index buffer that binding belongs to the current vertex array, so
// the right one must be bound before the call.
void GrowBuffer(GLenum target, unsigned buffer, size_t& capacity, size_t needed, const void* data) {
    glBindBuffer(target, buffer);
    if (needed > capacity) {
        capacity = std::max(needed, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (needed) glBufferSubData(target, 0, GLsizeiptr(needed), data);
}

}  // namespace

// Needs the GL context to be current still. GL ignores zero names in the delete calls for
// textures, buffers and vertex arrays, so the two lists need no test of their own.
GLRenderer::~GLRenderer() {
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : targets) DeleteTarget(t);
    for (auto& [k, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    unsigned vaos[] = {dynamicVao, uiVao};
    unsigned bufs[] = {dynamicVbo, dynamicIbo, uiVbo, uiIbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(4, bufs);
    if (world.id) glDeleteProgram(world.id);
    if (ui.id) glDeleteProgram(ui.id);
}

// Picks the shader dialect, builds both programs, then creates the buffers and vertex arrays
// shared by all frames. Needs a current GL context. On failure it returns false with the reason in
// error.
bool GLRenderer::Initialize(std::string& error) {
    // Epoxy gives the version as major times ten plus minor, so 33 is 3.3 and 21 is reported below
    // as "2.1".
    int version = epoxy_gl_version();
    bool desktop = epoxy_is_desktop_gl();
    if (desktop && version >= 33)
        dialect = Dialect::Core330;
    else if (desktop && version >= 30)
        dialect = Dialect::Legacy130;
    else if (!desktop && version >= 30)
        dialect = Dialect::Es300;
    else {
        error = std::string("OpenGL ") + (desktop ? "" : "ES ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + " is too old (3.0 needed)";
        return false;
    }
    if (!BuildWorldProgram(dialect, world, error) || !BuildUIProgram(dialect, ui, error)) return false;

    // Stands in wherever a texture is missing, unusable or is the one being drawn into. The
    // filters are set because GL's default minifying filter expects mipmaps, and a texture without
    // them would be incomplete.
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    using V = Geometry::Vertex;
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &dynamicIbo);
    // The vertex array records the index buffer binding and the attribute pointers, so it is bound
    // first. kNormal is left off here: dynamic geometry has no normals and takes the constant one
    // set in SetUpWorld.
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, r)));

    // Instanced arrays are core from 3.3 and in ES 3.0; older desktop contexts draw copies one by one.
    canInstance = dialect != Dialect::Legacy130;
    if (canInstance) glGenBuffers(1, &instanceVbo);
    instanceData.reserve(4096);
    batches.reserve(256);

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(0);

    // Both samplers read texture unit 0, the unit SetUpWorld makes active. A sampler uniform stays
    // with its program, so setting it once is enough.
    glUseProgram(world.id);
    glUniform1i(world.texture, 0);
    glUseProgram(ui.id);
    glUniform1i(ui.texture, 0);
    glUseProgram(0);

    opaque.reserve(1024);
    transparent.reserve(1024);
    dynamic.vertices.reserve(8192);
    dynamic.indices.reserve(12288);
    pruneTextures.reserve(64);
    pruneMeshes.reserve(64);
    // The comma expression stores the message and still yields false.
    return glGetError() == GL_NO_ERROR || (error = "OpenGL reported an error while setting up", false);
}

// Sends the pixels and sampling settings of a texture to the GPU, reusing the existing GL name if
// there is one. The caller must have checked Usable. Returns the name to bind, which is the white
// texture if reading the pixels fell short.
unsigned GLRenderer::Upload(GpuTexture& g, const Texture& t) {
    // Recorded before anything can fail: the TextureFor overloads compare these, so a texture
    // whose read failed is not read again on each draw, only once it changes.
    g.version = t.version;
    g.width = t.width;
    g.height = t.height;
    g.pixels = t.rgba.data();
    // Read for this upload only: the GPU's copy is the one kept.
    std::vector<uint8_t> read;
    if (t.rgba.empty()) read = t.readPixels();
    const uint8_t* pixels = t.rgba.empty() ? read.data() : t.rgba.data();
    // Tells Prune that a large temporary buffer went back to the heap.
    freedMemory = freedMemory || !read.empty();
    if (t.rgba.empty() && read.size() < Bytes(t)) {
        if (g.id) glDeleteTextures(1, &g.id);
        g.id = 0;  // white until the texture changes
        return whiteTexture;
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // The bind above went round BindWorldTexture, so its cached name is brought up to date here.
    currentTexture = g.id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.linear && t.mipmaps) {
        // The smaller copies are made here: glGenerateMipmap draws them through software GL's
        // whole pipeline, many times slower. The filter goes first: Mesa's ES contexts otherwise
        // leave a texture of one level that samples black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // Holds all the levels below the full-size one, end to end. It is sized once before the
        // loop because above and level point into it, and a resize would move it under them.
        mipLevels.resize(Mipmaps::ChainBytes(t.width, t.height));
        const uint8_t* above = pixels;
        uint8_t* level = mipLevels.data();
        // Each level is made from the one before, the first from the full picture, until both
        // sides are 1. GL needs the whole chain down to 1x1: for a 4x2 texture that is 2x1 as
        // level 1 and 1x1 as level 2. A 1x1 texture skips the loop.
        for (int n = 1, w = t.width, h = t.height; w > 1 || h > 1; ++n) {
            Mipmaps::Halve(above, w, h, level);
            w = Mipmaps::Below(w);
            h = Mipmaps::Below(h);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
            above = level;
            level += size_t(w) * size_t(h) * 4;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else if (t.linear) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    ++stats.uploads;
    return g.id;
}

// For textures with an owner: the GPU copy is refreshed when version or size changes, and Prune
// drops it once the owner has gone. Render targets go to the overload below. Returns a name that
// can be bound, white if there is nothing to show.
unsigned GLRenderer::TextureFor(const std::shared_ptr<Texture>& tex) {
    const Texture* t = tex.get();
    if (t && t->renderTarget) return TextureFor(t);
    if (!t || !Usable(*t)) return whiteTexture;
    auto [it, fresh] = textures.try_emplace(t);
    GpuTexture& g = it->second;
    g.lastUsed = frame;
    // The same address may belong to a new texture once the old one is gone.
    if (fresh || g.owner.lock().get() != t || g.version != t->version || g.width != t->width ||
        g.height != t->height) {
        g.owner = tex;
        g.shared = true;
        Upload(g, *t);
    }
    return g.id ? g.id : whiteTexture;
}

// For textures known only by address. No owner can tell that the address was reused, so the
// address of the pixels is compared as well as version and size.
unsigned GLRenderer::TextureFor(const Texture* tex) {
    if (tex && tex->renderTarget) {
        const GpuTarget* g = TargetFor(static_cast<const RenderTexture&>(*tex), nullptr);
        // Sampling a texture while drawing into it is undefined in GL, so a camera that sees its
        // own target gets white there.
        return g && g->color != drawingInto ? g->color : whiteTexture;
    }
    if (!tex || !Usable(*tex)) return whiteTexture;
    auto [it, fresh] = textures.try_emplace(tex);
    GpuTexture& g = it->second;
    g.lastUsed = frame;
    if (fresh || g.version != tex->version || g.width != tex->width || g.height != tex->height ||
        g.pixels != tex->rgba.data())
        Upload(g, *tex);
    return g.id ? g.id : whiteTexture;
}

// Returns the GPU copy of a mesh, uploading it on first use or after its version or owner changes.
// Null means there is nothing to draw. An upload changes the bound vertex array and buffers, so
// callers bind theirs afterwards.
const GLRenderer::GpuMesh* GLRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    const Mesh* source = mesh.get();
    if (!source || source->positions.empty() || source->indices.empty()) return nullptr;
    const Mesh& m = *source;
    auto [it, fresh] = meshes.try_emplace(source);
    GpuMesh& g = it->second;
    g.lastUsed = frame;
    // A mesh found broken keeps an indexCount of 0 under its current version, so it is turned away
    // here without its indices being scanned again.
    if (!fresh && g.version == m.version && g.owner.lock().get() == source)
        return g.indexCount ? &g : nullptr;
    g.owner = mesh;
    g.version = m.version;
    g.indexCount = 0;
    size_t n = m.positions.size();
    for (uint32_t i : m.indices)
        if (i >= n) return nullptr;  // a broken mesh draws nothing rather than reading past its end
    std::vector<MeshVertex> verts(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = verts[i];
        Vector3 p = m.positions[i];
        // Optional arrays may be shorter than the positions or empty; each missing entry gets a
        // default of upward normal, zero uv or white.
        Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3::Up();
        Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
        Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Must come before the index buffer is bound, since that binding is stored in the vertex array
    // and DrawOpaque and DrawBatch bind nothing but the array.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    using V = MeshVertex;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, normal)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, color)));
    g.indexCount = int(m.indices.size());
    ++stats.uploads;
    return &g;
}

// Deletes the GPU copies whose source has gone or has long been unused. EndFrame calls it every
// 120 frames, with the GL context current.
void GLRenderer::Prune() {
    // A prune later, so the driver has let go of what was deleted then.
    if (freedMemory) ReturnFreedPages();
    freedMemory = false;
    // Keys are gathered first and erased in a second loop, because erasing from a map while a
    // range loop walks it would invalidate the iterator.
    pruneTextures.clear();
    for (auto& [key, t] : textures) {
        // Owned entries go when the owner does, however long unused; the others go by age. One
        // last used in frame 100 survives the prune of frame 600, being 500 frames old, and goes
        // in frame 720 at 620.
        if (t.shared ? t.owner.expired() : frame - t.lastUsed > kUnusedFrames) pruneTextures.push_back(key);
    }
    for (const Texture* key : pruneTextures) {
        glDeleteTextures(1, &textures[key].id);
        textures.erase(key);
    }
    pruneTargets.clear();
    for (auto& [key, t] : targets) {
        if (t.owned ? t.owner.expired() : frame - t.lastUsed > kUnusedFrames) pruneTargets.push_back(key);
    }
    for (const Texture* key : pruneTargets) {
        DeleteTarget(targets[key]);
        targets.erase(key);
    }
    pruneMeshes.clear();
    for (auto& [key, m] : meshes)
        if (m.owner.expired()) pruneMeshes.push_back(key);
    for (const Mesh* key : pruneMeshes) {
        GpuMesh& m = meshes[key];
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        meshes.erase(key);
    }
    freedMemory = !pruneTextures.empty() || !pruneTargets.empty() || !pruneMeshes.empty();
    // GL may hand a deleted name out again, and the cache would then take a new texture for one
    // already bound. No name in use equals this value, so the next bind goes through.
    currentTexture = ~0u;
}

// Starts a frame of the given window size, kept to at least 1x1. DrawScene, ReadPixels and the
// window cameras use the size stored here.
void GLRenderer::BeginFrame(int w, int h) {
    ++frame;
    stats = {};
    width = std::max(1, w);
    height = std::max(1, h);
    // None of these values matches a real state, so the first setter of each kind in the frame
    // calls GL whatever state the context was left in.
    currentBlend = currentCull = currentFrontCW = currentDepthWrite = -1;
    currentTexture = ~0u;
    currentFramebuffer = ~0u;
    BindFramebuffer(0);
    // The scissor box and the depth mask both restrict glClear, so they are lifted before the
    // whole window is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::EndFrame() {
    glBindVertexArray(0);
    if (frame % 120 == 0) Prune();
}

void GLRenderer::SetBlend(BlendMode mode) {
    int m = int(mode);
    if (m == currentBlend) return;
    currentBlend = m;
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that a target's coverage builds up: alpha 0.5 over
            // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give only 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the destination's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Sets the uniforms, blending and culling of the world program, which must be in use, with
// settings already pointing at the scene's. Dynamic geometry gets a white tint, an identity uv
// transform, no lighting and no culling; of its material only fog and blend count.
// DrawTransparentPass relies on this when it merges items whose materials differ in other ways.
void GLRenderer::SetMaterial(const Material& m, const Texture*, bool dynamicGeometry) {
    Color c = dynamicGeometry ? Color::White() : m.color;
    glUniform4f(world.color, c.r, c.g, c.b, c.a);
    if (dynamicGeometry)
        glUniform4f(world.texST, 1, 1, 0, 0);
    else
        glUniform4f(world.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glUniform1f(world.lit, (!dynamicGeometry && m.lit) ? 1.0f : 0.0f);
    // 0 is no fog, 1 is fog for opaque and transparent blending, and additive blending has its own
    // mode, 2.
    float fog = 0;
    if (settings->fog && m.fog) fog = m.blend == BlendMode::Additive ? 2.0f : 1.0f;
    glUniform1f(world.fogMode, fog);
    SetBlend(m.blend);
    int cull = (dynamicGeometry || m.doubleSided) ? 0 : 1;
    if (cull != currentCull) {
        currentCull = cull;
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

// Fills the opaque and transparent lists with what this camera can see. cameraPosition and
// cameraForward must be set already, as the sorting depth is measured from them.
void GLRenderer::CollectItems(const RenderScene& scene, const Frustum& frustum) {
    opaque.clear();
    transparent.clear();
    for (const RenderScene::Item& it : scene.Items()) {
        const Renderer& r = *it.renderer;
        switch (it.kind) {
            case RenderScene::Kind::Mesh:
                // Items with nothing to draw are dropped before their bounds are asked for.
                if (!static_cast<const MeshRenderer&>(r).mesh) continue;
                break;
            case RenderScene::Kind::Particles:
                if (static_cast<const ParticleSystem&>(r).particles.empty()) continue;
                break;
            case RenderScene::Kind::Trail:
                if (static_cast<const TrailRenderer&>(r).points.empty()) continue;
                break;
            case RenderScene::Kind::Line:
                if (static_cast<const LineRenderer&>(r).positions.size() < 2) continue;
                break;
            case RenderScene::Kind::Text:
                continue;  // world text is not drawn by this backend
            case RenderScene::Kind::Sprite:
                break;
        }
        Bounds b = r.GetBounds();
        if (!frustum.Intersects(b)) continue;
        // Depth is the distance along the view direction, not the straight line to the camera: a
        // centre 10 ahead and 3 to the side has depth 10. The index range of dynamic items is
        // filled in later by BuildTransparentGeometry.
        DrawItem d{
            &r,
            it.kind,
            TextureOf(r, it.kind),
            it.kind == RenderScene::Kind::Mesh ? static_cast<const MeshRenderer&>(r).mesh.get() : nullptr,
            Vector3::Dot(b.center - cameraPosition, cameraForward),
            r.GetMaterial().renderQueue,
            r.sortingOrder};
        // Only meshes can take the opaque route. Sprites, particles, trails and lines go to the
        // other list even with an opaque material, because that pass is the one that draws dynamic
        // geometry.
        if (it.kind == RenderScene::Kind::Mesh && !r.GetMaterial().IsTransparent())
            opaque.push_back(d);
        else
            transparent.push_back(d);
    }
    // Opaque: group by state (queue, texture, mesh), roughly front to back within a group.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    // Transparent: back to front, after queue and sorting order.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
}

// Binds through the cache and tells the shader whether a real texture is in place; the white one
// counts as none. The world program must be in use, since a uniform goes to the current program.
void GLRenderer::BindWorldTexture(unsigned tex) {
    if (tex != currentTexture) {
        glBindTexture(GL_TEXTURE_2D, tex);
        currentTexture = tex;
    }
    const int textured = tex != whiteTexture ? 1 : 0;
    if (textured != currentTextured) {
        currentTextured = textured;
        glUniform1f(world.textured, float(textured));
    }
}

// Draws one mesh with its matrices in uniforms. Serves single opaque items and transparent meshes
// alike. The instanced uniform must be 0, which DrawOpaquePass sets and DrawBatch restores.
void GLRenderer::DrawOpaque(const DrawItem& item) {
    const auto& mr = static_cast<const MeshRenderer&>(*item.renderer);
    const GpuMesh* g = MeshFor(mr.mesh);
    if (!g) return;
    const Material& m = mr.GetMaterial();
    BindWorldTexture(TextureFor(m.mainTexture));
    SetMaterial(m, item.texture, false);
    const Matrix4x4& model = mr.GetTransform().GetLocalToWorld();
    float nm[9], det;
    NormalMatrix(model, nm, det);
    // On the window an unmirrored object has clockwise front faces. A negative determinant
    // reverses that, and so does the upside-down drawing into a target; both together cancel out.
    int cw = (det >= 0) != flipped ? 1 : 0;  // a mirrored object turns its faces inside out
    if (cw != currentFrontCW) {
        currentFrontCW = cw;
        glFrontFace(cw ? GL_CW : GL_CCW);
    }
    glUniformMatrix4fv(world.model, 1, GL_FALSE, &model.m[0][0]);
    glUniformMatrix3fv(world.normalMatrix, 1, GL_FALSE, nm);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += g->indexCount / 3;
}

// Tells whether two items can share one instanced call. Materials are compared by value, so
// separate but equal ones still batch. What SetMaterial reads for a mesh must be compared here,
// because DrawBatch applies only the first item's material to the whole batch.
bool GLRenderer::SameDrawing(const DrawItem& a, const DrawItem& b) const {
    if (a.mesh != b.mesh || a.queue != b.queue) return false;
    const Material& x = a.renderer->GetMaterial();
    const Material& y = b.renderer->GetMaterial();
    return x.color == y.color && x.mainTexture == y.mainTexture && x.textureScale == y.textureScale &&
           x.textureOffset == y.textureOffset && x.blend == y.blend && x.lit == y.lit && x.fog == y.fog &&
           x.doubleSided == y.doubleSided;
}

// Cuts the sorted opaque list into runs that one call can draw and uploads the matrices of the
// longer ones. It relies on the sort in CollectItems, which puts items of equal queue, texture and
// mesh side by side.
void GLRenderer::CollectBatches() {
    batches.clear();
    instanceData.clear();
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        if (canInstance)
            while (j < opaque.size() && SameDrawing(opaque[i], opaque[j])) ++j;
        if (j - i == 1) {
            // A lone item needs no instance data and no winding here, as DrawOpaque works out both
            // itself.
            batches.push_back({i, j, 0, -1});
            i = j;
            continue;
        }
        // A run splits where a mirrored copy turns the winding.
        for (size_t k = i; k < j; ++k) {
            const Matrix4x4& model = opaque[k].renderer->GetTransform().GetLocalToWorld();
            float nm[9], det;
            NormalMatrix(model, nm, det);
            const int cw = (det >= 0) != flipped ? 1 : 0;
            // The third value is the offset in floats of the batch's first copy, at 25 floats a
            // copy. For five copies with the fourth mirrored the batches are 0-3, 3-4 and 4-5,
            // starting at 0, 75 and 100. Those that end up with one copy go through DrawOpaque and
            // leave their data unused.
            if (k == i || batches.back().frontCW != cw) batches.push_back({k, k, instanceData.size(), cw});
            batches.back().to = k + 1;
            instanceData.insert(instanceData.end(), &model.m[0][0], &model.m[0][0] + 16);
            instanceData.insert(instanceData.end(), nm, nm + 9);
        }
        i = j;
    }
    if (!instanceData.empty())
        GrowBuffer(GL_ARRAY_BUFFER, instanceVbo, instanceVboSize, instanceData.size() * sizeof(float),
                   instanceData.data());
}

// Draws all copies of a batch in one call, with the matrices taken from instanceVbo, which
// CollectBatches has filled.
void GLRenderer::DrawBatch(const Batch& batch) {
    const auto& mr = static_cast<const MeshRenderer&>(*opaque[batch.from].renderer);
    const GpuMesh* g = MeshFor(mr.mesh);
    if (!g) return;
    const Material& m = mr.GetMaterial();
    BindWorldTexture(TextureFor(m.mainTexture));
    SetMaterial(m, opaque[batch.from].texture, false);
    if (batch.frontCW != currentFrontCW) {
        currentFrontCW = batch.frontCW;
        glFrontFace(batch.frontCW ? GL_CW : GL_CCW);
    }
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // 16 floats of model matrix followed by 9 of normal matrix, as CollectBatches writes them.
    const GLsizei stride = 25 * sizeof(float);
    // The batch's start goes into the attribute pointers, so they are set again for each batch.
    // With first at 75 the base is 300 bytes, and column 1 of the normal matrix lies at 300 + (16
    // + 3) * 4 = 376.
    const size_t base = batch.first * sizeof(float);
    // An attribute holds at most four components, so a matrix takes one slot per column. A divisor
    // of 1 advances it once per copy instead of once per vertex.
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel + c);
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        glVertexAttribDivisor(kModel + c, 1);
    }
    for (unsigned c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(kNormalMatrix + c);
        glVertexAttribPointer(kNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(kNormalMatrix + c, 1);
    }
    const GLsizei copies = GLsizei(batch.to - batch.from);
    glUniform1f(world.instanced, 1);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, copies);
    glUniform1f(world.instanced, 0);
    // The mesh's other draws take their matrices from the uniforms again.
    for (unsigned c = 0; c < 4; ++c) glDisableVertexAttribArray(kModel + c);
    for (unsigned c = 0; c < 3; ++c) glDisableVertexAttribArray(kNormalMatrix + c);
    ++stats.drawCalls;
    stats.triangles += copies * (g->indexCount / 3);
}

// Draws the transparent items from..to, none of them a mesh, in one call under the first one's
// texture and material.
void GLRenderer::FlushDynamic(size_t from, size_t to) {
    const DrawItem& first = transparent[from];
    uint32_t start = first.first, count = 0;
    // The items' indices were appended in list order, so their ranges touch and the sum of the
    // counts covers them all. Counts of 6, 0 and 12 with a start of 30 draw 18 indices from byte
    // offset 120.
    for (size_t i = from; i < to; ++i) count += transparent[i].count;
    if (!count) return;
    BindWorldTexture(TextureFor(SharedTextureOf(*first.renderer, first.kind)));
    SetMaterial(first.renderer->GetMaterial(), first.texture, true);
    static const Matrix4x4 identity;
    // The model matrix is shared with DrawOpaque, which may have left an object's matrix in it.
    glUniformMatrix4fv(world.model, 1, GL_FALSE, &identity.m[0][0]);
    glBindVertexArray(dynamicVao);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(start) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += int(count / 3);
}

// The order matters: BeginCamera settles flipped and drawingInto, which the later steps read, and
// turns away empty rectangles, so the aspect ratio doesn't divide by zero.
void GLRenderer::DrawCamera(const RenderScene& scene, const Camera::Shot& camera) {
    Rect rect;
    if (!BeginCamera(camera, rect)) return;
    SetUpWorld(scene, camera, rect.width / rect.height);
    DrawOpaquePass();
    BuildTransparentGeometry(scene);
    DrawTransparentPass();
}

// Binds and clears the surface the camera draws on and returns its pixel rectangle in rect. False
// means the camera is to be skipped.
bool GLRenderer::BeginCamera(const Camera::Shot& camera, Rect& rect) {
    bool clearDepth = camera.clearFlags == Camera::ClearFlags::Depth;
    if (camera.target) {
        GpuTarget* g = TargetFor(*camera.target, &camera.target);
        if (!g) return false;
        clearDepth = clearDepth || g->sharedDepth;  // another target's depth is in it
        rect = View::CameraRect(camera.viewport, {0, 0, float(g->width), float(g->height)});
        // Upside-down drawing puts the top of the picture in GL's row 0, as in pictures stored top
        // row first, so the rectangle is mirrored too: in a target 100 high, y 0 with height 25
        // becomes y 75.
        rect.y = float(g->height) - rect.y - rect.height;  // drawn upside down
        BindFramebuffer(g->framebuffer);
        drawingInto = g->color;
        flipped = true;
        ++stats.offscreen;
    } else {
        rect = View::CameraRect(camera.viewport, View::GameRect(width, height));
        BindFramebuffer(0);
        drawingInto = 0;
        flipped = false;
    }
    if (rect.width <= 0 || rect.height <= 0) return false;
    ++stats.cameras;
    glViewport(GLint(rect.x), GLint(rect.y), GLsizei(rect.width), GLsizei(rect.height));
    // The viewport doesn't limit glClear; the scissor box does, and keeps one camera's clear from
    // wiping what others drew beside it.
    glScissor(GLint(rect.x), GLint(rect.y), GLsizei(rect.width), GLsizei(rect.height));
    glEnable(GL_SCISSOR_TEST);
    // Clearing depth has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    currentDepthWrite = 1;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, camera.target ? c.a : 1.0f);  // a texture keeps the alpha
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clearDepth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

// Works out the camera's matrices, gathers its visible items and loads the uniforms that hold for
// the whole camera. BeginCamera must have set flipped.
void GLRenderer::SetUpWorld(const RenderScene& scene, const Camera::Shot& camera, float aspect) {
    view = camera.GetViewMatrix();
    Matrix4x4 mirror;
    // Negating y turns the picture over for targets. DrawOpaque and CollectBatches allow for the
    // reversed winding this causes.
    if (flipped) mirror.m[1][1] = -1;
    viewProj = mirror * View::Projection(camera, aspect) * view;
    const Matrix4x4& cm = camera.localToWorld;
    cameraPosition = cm.GetPosition();
    cameraForward = cm.MultiplyVector(Vector3::Forward()).Normalized();
    eye = Geometry::EyeOf(cm);
    settings = &scene.GetScene().GetRenderSettings();
    CollectItems(scene, Frustum(viewProj));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(world.id);
    // Makes the first BindWorldTexture of this camera send the textured uniform again.
    currentTextured = -1;
    glUniformMatrix4fv(world.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
    glUniformMatrix4fv(world.view, 1, GL_FALSE, &view.m[0][0]);
    // The shader gets the direction towards the light, the opposite of the one stored.
    Vector3 toLight = (-settings->lightDirection).Normalized();
    glUniform3f(world.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(world.lightColor, settings->lightColor.r, settings->lightColor.g, settings->lightColor.b);
    glUniform3f(world.ambient, settings->ambientLight.r, settings->ambientLight.g, settings->ambientLight.b);
    glUniform3f(world.fogColor, settings->fogColor.r, settings->fogColor.g, settings->fogColor.b);
    glUniform2f(world.fogRange, settings->fogStart, settings->fogEnd);
    glActiveTexture(GL_TEXTURE0);
    // Constant values for attributes whose array is not enabled, such as the normal in dynamicVao.
    // They are context state, not part of a vertex array.
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib3f(kNormal, 0, 1, 0);
}

void GLRenderer::DrawOpaquePass() {
    glUniform1f(world.instanced, 0);
    CollectBatches();
    for (const Batch& b : batches) {
        if (b.to - b.from == 1)
            DrawOpaque(opaque[b.from]);
        else
            DrawBatch(b);
    }
}

// Appends the geometry of the whole transparent list to one buffer and uploads it once, noting
// each item's index range for FlushDynamic. Meshes add nothing and get a count of 0, as they have
// buffers of their own.
void GLRenderer::BuildTransparentGeometry(const RenderScene& scene) {
    // Dynamic geometry of the transparent pass, built in draw order so that neighbours that
    // share a texture and blend merge into one call.
    dynamic.Clear();
    for (DrawItem& item : transparent) {
        uint32_t before = uint32_t(dynamic.indices.size());
        const Renderer& r = *item.renderer;
        const Matrix4x4& m = r.GetTransform().GetLocalToWorld();
        switch (item.kind) {
            case RenderScene::Kind::Sprite:
                Geometry::AppendSprite(dynamic, static_cast<const SpriteRenderer&>(r), m);
                break;
            case RenderScene::Kind::Particles:
                Geometry::AppendParticles(dynamic, static_cast<const ParticleSystem&>(r), m, eye);
                break;
            case RenderScene::Kind::Trail:
                Geometry::AppendTrail(dynamic, static_cast<const TrailRenderer&>(r), m.GetPosition(),
                                      float(scene.Time()), eye);
                break;
            case RenderScene::Kind::Line:
                Geometry::AppendLine(dynamic, static_cast<const LineRenderer&>(r), m, eye);
                break;
            default:
                break;
        }
        item.first = before;
        item.count = uint32_t(dynamic.indices.size()) - before;
    }
    if (!dynamic.indices.empty()) {
        // Bound first because binding the index buffer in GrowBuffer changes whichever vertex
        // array is current. Growth reallocates the storage under the same buffer names, so the
        // attribute pointers stay valid.
        glBindVertexArray(dynamicVao);
        GrowBuffer(GL_ARRAY_BUFFER, dynamicVbo, dynamicVboSize,
                   dynamic.vertices.size() * sizeof(Geometry::Vertex), dynamic.vertices.data());
        GrowBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo, dynamicIboSize,
                   dynamic.indices.size() * sizeof(uint32_t), dynamic.indices.data());
    }
}

// Draws the sorted list in order, since blending depends on it; only neighbours are merged.
void GLRenderer::DrawTransparentPass() {
    // Depth is still tested, so opaque objects hide what lies behind them, but transparent items
    // don't cut each other off.
    glDepthMask(GL_FALSE);
    currentDepthWrite = 0;
    for (size_t i = 0; i < transparent.size();) {
        const DrawItem& item = transparent[i];
        if (item.kind == RenderScene::Kind::Mesh) {
            DrawOpaque(item);  // same drawing; the material's blend is already set from it
            ++i;
            continue;
        }
        const Material& m = item.renderer->GetMaterial();
        size_t j = i + 1;
        // Texture, blend and fog are all that can differ between dynamic items, given what
        // SetMaterial ignores. A mesh ends the run because it has to be drawn at its own place in
        // the order.
        while (j < transparent.size()) {
            const DrawItem& next = transparent[j];
            const Material& nm = next.renderer->GetMaterial();
            if (next.kind == RenderScene::Kind::Mesh || next.texture != item.texture || nm.blend != m.blend ||
                nm.fog != m.fog)
                break;
            ++j;
        }
        FlushDynamic(i, j);
        i = j;
    }
    glDepthMask(GL_TRUE);
    currentDepthWrite = 1;
    SetBlend(BlendMode::Opaque);
}

// Draws every camera of the scene. A pending shot goes to its own target if it has one and to the
// window if not, whatever its camera draws into.
void GLRenderer::DrawScene(const RenderScene& scene) {
    // Textures first, so that the window's pictures and the interface show them as drawn now.
    for (Camera* c : scene.Cameras()) {
        for (const Camera::Shot& shot : c->PendingShots())
            if (shot.target) DrawCamera(scene, shot);
        if (c->targetTexture) DrawCamera(scene, c->Current());
    }
    for (Camera* c : scene.Cameras()) {
        if (!c->targetTexture) DrawCamera(scene, c->Current());
        for (const Camera::Shot& shot : c->PendingShots())
            if (!shot.target) DrawCamera(scene, shot);
        // Cleared only here, after both loops have gone through the shots.
        c->ClearShots();
    }
    // Leaves the window bound at full size, with scissor and depth test off, whatever the last
    // camera used.
    BindFramebuffer(0);
    drawingInto = 0;
    flipped = false;
    currentFrontCW = -1;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

// Copies the window's picture, at the size given to BeginFrame, into out. Returns false if GL has
// an error pending.
bool GLRenderer::ReadPixels(Bitmap& out) {
    BindFramebuffer(0);
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL reads bottom row first; pictures are stored top row first. A screenshot is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and then 1 and 3 change
    // places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = out.rgba.data() + size_t(y) * row;
        uint8_t* b = out.rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine::GL

namespace Engine {

// Needs a current GL context. If setup fails, the half-built renderer is destroyed on return,
// which frees what it had made, and error holds the reason.
std::unique_ptr<RenderBackend> CreateGLRenderer(std::string& error) {
    auto r = std::make_unique<GL::GLRenderer>();
    if (!r->Initialize(error)) return nullptr;
    return r;
}

}  // namespace Engine

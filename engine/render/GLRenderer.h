#pragma once
// The OpenGL backend. Internal to the renderer module: GL names are plain unsigned here so
// no GL header leaves the .cpp files.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Rendering.h"
#include "engine/render/Frustum.h"
#include "engine/render/GLShaders.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"

namespace Engine::GL {

class GLRenderer final : public RenderBackend {
public:
    GLRenderer() = default;
    ~GLRenderer() override;
    bool Initialize(std::string& error);

    bool IsNull() const override { return false; }
    void BeginFrame(int drawableWidth, int drawableHeight) override;
    void DrawScene(const RenderScene& scene) override;
    void DrawUI(const UI::DrawList& list) override;
    void EndFrame() override;
    bool ReadPixels(Bitmap& out) override;
    bool ReadTexture(const RenderTexture& texture, Bitmap& out) override;
    const RenderStats& GetStats() const override { return stats; }

private:
    struct GpuTexture {
        unsigned id = 0;
        unsigned version = 0;
        int width = 0, height = 0;
        const void* pixels = nullptr;
        std::weak_ptr<Texture> owner;  // set for shared textures; UI ones are known only by address
        bool shared = false;
        uint64_t lastUsed = 0;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        unsigned version = 0;
        int indexCount = 0;
        std::weak_ptr<Mesh> owner;
        uint64_t lastUsed = 0;
    };
    // One thing to draw for the current camera.
    struct DrawItem {
        const Renderer* renderer;
        RenderScene::Kind kind;
        const Texture* texture;
        const Mesh* mesh;
        float depth;  // distance along the view direction
        int queue;    // render queue, then sorting order
        int order;
        uint32_t first = 0, count = 0;  // dynamic geometry range
    };

    // A render texture's framebuffer: colour texture and depth renderbuffer.
    struct GpuTarget {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool hasDepth = false;
        bool sharedDepth = false;            // `depth` belongs to sharedDepths
        std::weak_ptr<RenderTexture> owner;  // set once a camera has drawn into it
        bool owned = false;                  // else known only by address, like interface textures
        uint64_t lastUsed = 0;
    };

    GpuTarget* TargetFor(const RenderTexture& texture, const std::shared_ptr<RenderTexture>* owner);
    void DeleteTarget(GpuTarget& g);
    void BindFramebuffer(unsigned framebuffer);
    // The texture id sampled for a texture, which may be a render texture.
    unsigned TextureFor(const std::shared_ptr<Texture>& tex);
    unsigned TextureFor(const Texture* tex);
    unsigned Upload(GpuTexture& g, const Texture& tex);
    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    void Prune();

    // One camera's picture: its target and clear, the world's settings, the opaque pass, then
    // the transparent pass back to front.
    void DrawCamera(const RenderScene& scene, const Camera::Shot& shot);
    // Binds the camera's target, viewport and scissor and clears; false when there is no room.
    bool BeginCamera(const Camera::Shot& shot, Rect& rect);
    // The camera's matrices, what it sees, and the world program's per-camera uniforms.
    void SetUpWorld(const RenderScene& scene, const Camera::Shot& shot, float aspect);
    void DrawOpaquePass();
    // Sprites, particles, trails and lines of the transparent pass as one vertex stream.
    void BuildTransparentGeometry(const RenderScene& scene);
    void DrawTransparentPass();
    void CollectItems(const RenderScene& scene, const Frustum& frustum);
    // Binds a world texture and tells the world program whether it is a real picture.
    void BindWorldTexture(unsigned tex);
    void DrawOpaque(const DrawItem& item);
    // Copies of one mesh in one material, next to each other in the opaque list, as one draw.
    struct Batch {
        size_t from, to;  // opaque items
        size_t first;     // first copy's matrices in instanceData, in floats
        int frontCW;
    };
    bool SameDrawing(const DrawItem& a, const DrawItem& b) const;
    void CollectBatches();
    void DrawBatch(const Batch& batch);
    void DrawTransparent(const DrawItem& item);
    void FlushDynamic(size_t from, size_t to);
    void SetMaterial(const Material& m, const Texture* texture, bool dynamic);
    void SetBlend(BlendMode mode);

    WorldProgram world;
    UIProgram ui;
    Dialect dialect = Dialect::Core330;
    unsigned whiteTexture = 0;
    unsigned dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    size_t dynamicVboSize = 0, dynamicIboSize = 0;
    bool canInstance = false;
    unsigned instanceVbo = 0;
    size_t instanceVboSize = 0;
    std::vector<float> instanceData;  // per copy: model matrix (16), normal matrix (9)
    std::vector<Batch> batches;
    unsigned uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboSize = 0, uiIboSize = 0;

    std::vector<uint8_t> mipLevels;  // a picture's smaller copies on their way to the GPU
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTarget> targets;
    // Depth buffers shared by the targets of one size that share theirs: buffer and users.
    struct SharedDepth {
        unsigned id = 0;
        int users = 0;
    };
    std::unordered_map<uint64_t, SharedDepth> sharedDepths;
    unsigned AcquireDepth(int width, int height, bool shared);
    std::vector<const Texture*> pruneTargets;
    std::vector<const Texture*> pruneTextures;
    std::vector<const Mesh*> pruneMeshes;
    bool freedMemory = false;  // since the last prune: GPU copies deleted or pixels read

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    Geometry::Buffers dynamic;
    Geometry::Eye eye;

    // Per-camera state.
    Matrix4x4 view, viewProj;
    Vector3 cameraPosition, cameraForward;
    const RenderSettings* settings = nullptr;
    // Pictures into textures are drawn upside down so their first row is the top one, as every
    // texture's is; that mirrors the winding too.
    bool flipped = false;
    unsigned drawingInto = 0;  // colour texture of the framebuffer drawn into; never sampled then

    // Cached GL state to skip redundant calls.
    int currentBlend = -1;
    int currentCull = -1;
    int currentFrontCW = -1;
    int currentTextured = -1;  // the world program's uTextured
    unsigned currentTexture = ~0u;
    int currentDepthWrite = -1;
    unsigned currentFramebuffer = 0;

    int width = 0, height = 0;
    uint64_t frame = 0;
    RenderStats stats;
};

}  // namespace Engine::GL

#pragma once
// The drawing backend: OpenGL in a window, or nothing for headless runs. The scene side
// (bounds, visibility, trails, particles) lives in RenderScene and runs either way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Png.h"

namespace Engine {

class RenderScene;
struct RenderTexture;
namespace UI {
struct DrawList;
}

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int uploads = 0;    // textures and meshes sent to the GPU this frame
    int offscreen = 0;  // camera pictures drawn into render textures
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    // Starts a frame for a drawable of this size and clears it (the bars beside the picture).
    virtual void BeginFrame(int drawableWidth, int drawableHeight) = 0;
    // Every live camera of the scene, in ascending depth, each clearing to its background: first
    // the pictures into render textures (pending shots, then cameras with a target), then the
    // window's. Pending shots are cleared, drawn or not.
    virtual void DrawScene(const RenderScene& scene) = 0;
    // The interface over the world: one textured-colour pass, alpha blended, clip rects scissored.
    virtual void DrawUI(const UI::DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // The current frame's pixels, RGBA with the top row first; false when there are none.
    virtual bool ReadPixels(Bitmap& out) = 0;
    // A render texture's pixels as last drawn, RGBA with the top row first; false when it has
    // none (never drawn, or no GPU).
    virtual bool ReadTexture(const RenderTexture& texture, Bitmap& out) = 0;
    // Counts of the last frame.
    virtual const RenderStats& GetStats() const = 0;
};

class NullRenderer final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override { stats = {}; }
    void DrawScene(const RenderScene& scene) override;
    void DrawUI(const UI::DrawList&) override {}
    void EndFrame() override {}
    bool ReadPixels(Bitmap&) override { return false; }
    bool ReadTexture(const RenderTexture&, Bitmap&) override { return false; }
    const RenderStats& GetStats() const override { return stats; }

private:
    RenderStats stats;
};

// Needs a current OpenGL (3.3 core, 3.0 or ES 3.0) context. Null with a reason in `error`
// when the context cannot run the shaders.
std::unique_ptr<RenderBackend> CreateGLRenderer(std::string& error);

// Writes the current frame as a PNG; false with a reason when it cannot.
bool WriteScreenshot(RenderBackend& backend, const std::string& path, std::string& error);

}  // namespace Engine

// Render textures: one framebuffer each, with a colour texture the rest of the renderer samples
// like any other and a depth renderbuffer. Only GL ES 3.0 calls.
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/render/GLRenderer.h"

namespace Engine::GL {

void GLRenderer::BindFramebuffer(unsigned framebuffer) {
    if (framebuffer == currentFramebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    currentFramebuffer = framebuffer;
}

namespace {
uint64_t SizeKey(int width, int height) {
    return (uint64_t(uint32_t(width)) << 32) | uint32_t(height);
}
}  // namespace

unsigned GLRenderer::AcquireDepth(int w, int h, bool shared) {
    SharedDepth* entry = nullptr;
    if (shared) {
        entry = &sharedDepths[SizeKey(w, h)];
        if (entry->id) {
            ++entry->users;
            return entry->id;
        }
    }
    unsigned id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (entry) *entry = {id, 1};
    return id;
}

void GLRenderer::DeleteTarget(GpuTarget& g) {
    if (g.framebuffer) glDeleteFramebuffers(1, &g.framebuffer);
    if (g.color) glDeleteTextures(1, &g.color);
    if (g.depth && g.sharedDepth) {
        auto it = sharedDepths.find(SizeKey(g.width, g.height));
        if (it != sharedDepths.end() && it->second.id == g.depth && --it->second.users == 0) {
            glDeleteRenderbuffers(1, &it->second.id);
            sharedDepths.erase(it);
        }
    } else if (g.depth) {
        glDeleteRenderbuffers(1, &g.depth);
    }
    if (currentFramebuffer == g.framebuffer) currentFramebuffer = ~0u;
    g = {};
}

GLRenderer::GpuTarget* GLRenderer::TargetFor(const RenderTexture& t,
                                             const std::shared_ptr<RenderTexture>* owner) {
    auto [it, fresh] = targets.try_emplace(&t);
    GpuTarget& g = it->second;
    g.lastUsed = frame;
    // The same address may belong to a new render texture once the old one is gone.
    bool replaced = owner && g.owned && g.owner.lock().get() != &t;
    if (owner && !g.owned) {
        g.owner = *owner;
        g.owned = true;
    } else if (replaced) {
        g.owner = *owner;
    }
    const bool shareDepth = t.depth && t.sharedDepth;
    if (!fresh && !replaced && g.width == t.width && g.height == t.height && g.hasDepth == t.depth &&
        g.sharedDepth == shareDepth)
        return g.framebuffer ? &g : nullptr;

    std::weak_ptr<RenderTexture> keepOwner = g.owner;
    bool keepOwned = g.owned;
    DeleteTarget(g);
    g.owner = keepOwner;
    g.owned = keepOwned;
    g.lastUsed = frame;
    g.width = t.width;
    g.height = t.height;
    g.hasDepth = t.depth;
    g.sharedDepth = shareDepth;
    if (t.width <= 0 || t.height <= 0) return nullptr;

    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    currentTexture = g.color;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint filter = t.linear ? GL_LINEAR : GL_NEAREST;  // no mipmaps: they would need rebuilding per picture
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (t.depth) g.depth = AcquireDepth(t.width, t.height, shareDepth);
    glGenFramebuffers(1, &g.framebuffer);
    unsigned previous = currentFramebuffer;
    BindFramebuffer(g.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    if (g.depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "velmora: render texture \"%s\" (%dx%d) cannot be drawn into; it shows white\n",
                     t.name.c_str(), t.width, t.height);
        DeleteTarget(g);
        g.width = t.width;  // remembered, so the failure is said once per size
        g.height = t.height;
        g.hasDepth = t.depth;
        BindFramebuffer(previous == ~0u ? 0 : previous);
        return nullptr;
    }
    // A texture nothing has drawn into yet shows nothing rather than old video memory.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);  // the interface may be clipping
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    currentDepthWrite = 1;
    glClear(GL_COLOR_BUFFER_BIT | (g.depth ? GL_DEPTH_BUFFER_BIT : 0));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    BindFramebuffer(previous == ~0u ? 0 : previous);
    ++stats.uploads;
    return &g;
}

bool GLRenderer::ReadTexture(const RenderTexture& t, Bitmap& out) {
    auto it = targets.find(&t);
    if (it == targets.end() || !it->second.framebuffer) return false;
    const GpuTarget& g = it->second;
    BindFramebuffer(g.framebuffer);
    out.width = g.width;
    out.height = g.height;
    out.rgba.resize(size_t(g.width) * size_t(g.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Drawn upside down, so GL's first row is already the picture's top row.
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    BindFramebuffer(0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine::GL

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GLRenderer.h"
#include "engine/ui/DrawList.h"

namespace Engine::GL {

void GLRenderer::DrawUI(const UI::DrawList& list) {
    if (list.commands.empty() || list.indices.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    currentCull = 0;
    glDepthMask(GL_FALSE);
    currentDepthWrite = 0;
    SetBlend(BlendMode::Transparent);
    glUseProgram(ui.id);
    glUniform2f(ui.screen, float(width), float(height));
    glActiveTexture(GL_TEXTURE0);

    using V = UI::Vertex;
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    if (uiVboSize == 0) {
        // The layout lives in the VAO; set it once the buffer exists.
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                              reinterpret_cast<void*>(offsetof(V, x)));
        glEnableVertexAttribArray(kUV);
        glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                              reinterpret_cast<void*>(offsetof(V, r)));
    }
    size_t vbytes = list.vertices.size() * sizeof(V), ibytes = list.indices.size() * sizeof(uint32_t);
    if (vbytes > uiVboSize) {
        uiVboSize = std::max(vbytes, uiVboSize * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVboSize), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    if (ibytes > uiIboSize) {
        uiIboSize = std::max(ibytes, uiIboSize * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIboSize), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), list.indices.data());

    bool clipping = false;
    uint32_t total = uint32_t(list.indices.size());
    for (const UI::DrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.firstIndex >= total) continue;
        uint32_t count = std::min(c.indexCount, total - c.firstIndex);
        if (c.clip) {
            GLint x = GLint(std::floor(c.clipRect.x)), y = GLint(std::floor(c.clipRect.y));
            GLint x1 = GLint(std::ceil(c.clipRect.x + c.clipRect.width));
            GLint y1 = GLint(std::ceil(c.clipRect.y + c.clipRect.height));
            if (x1 <= x || y1 <= y) continue;  // clipped away entirely
            glScissor(x, y, x1 - x, y1 - y);
            if (!clipping) glEnable(GL_SCISSOR_TEST);
            clipping = true;
        } else if (clipping) {
            glDisable(GL_SCISSOR_TEST);
            clipping = false;
        }
        unsigned tex = TextureFor(c.texture);
        if (tex != currentTexture) {
            glBindTexture(GL_TEXTURE_2D, tex);
            currentTexture = tex;
        }
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(c.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(count / 3);
    }
    if (clipping) glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    currentDepthWrite = 1;
    SetBlend(BlendMode::Opaque);
}

}  // namespace Engine::GL

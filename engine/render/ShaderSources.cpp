// The renderer's shader texts. No GL here: the shader checks read them without a context.
#include "engine/render/GLShaders.h"

namespace Engine::GL {
namespace {

const char* Header(Dialect d) {
    switch (d) {
        case Dialect::Core330:
            return "#version 330 core\n";
        case Dialect::Legacy130:
            return "#version 130\n";
        case Dialect::Es300:
            return "#version 300 es\nprecision highp float;\n";
    }
    return "";
}

// Flat look: the mesh carries face normals; the light is one direction plus ambient. Fog is
// linear in the distance from the eye; additive effects fade out in fog instead of lighting it.
const char* kWorldVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
in mat4 aModel;
in mat3 aNormalMatrix;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform float uInstanced;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
    // Copies of one mesh in one material are drawn at once, each with its own matrices.
    bool instanced = uInstanced > 0.5;
    mat4 model = instanced ? aModel : uModel;
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vNormal = (instanced ? aNormalMatrix : uNormalMatrix) * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    vDistance = length((uView * world).xyz);
}
)";

const char* kWorldFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uTextured;
uniform float uFogMode;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
    // Most pieces have no picture: software rasterisers skip the fetch from the white texel.
    if (uTextured > 0.5) c = texture(uTexture, vec2(vUV.x, 1.0 - vUV.y)) * c;
    if (uLit > 0.5) {
        float d = max(dot(normalize(vNormal), uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * d;
    }
    if (uFogMode > 0.5) {
        float span = max(uFogRange.y - uFogRange.x, 0.0001);
        float f = clamp((uFogRange.y - vDistance) / span, 0.0, 1.0);
        if (uFogMode > 1.5) c.rgb *= f;
        else c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

const char* kUIVertex = R"(
in vec2 aPosition;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

const ShaderSource kShaders[] = {
    {"world", Stage::Vertex, kWorldVertex},
    {"world", Stage::Fragment, kWorldFragment},
    {"ui", Stage::Vertex, kUIVertex},
    {"ui", Stage::Fragment, kUIFragment},
};

}  // namespace

std::span<const ShaderSource> Shaders() {
    return kShaders;
}

std::string ShaderText(Dialect d, const ShaderSource& shader) {
    return std::string(Header(d)) + shader.body;
}

}  // namespace Engine::GL

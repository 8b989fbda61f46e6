#include "engine/render/GLShaders.h"

#include <epoxy/gl.h>

#include <vector>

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

GLuint Compile(GLenum type, Dialect d, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[] = {Header(d), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(Dialect d, const char* vs, const char* fs, bool withNormal, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, d, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, d, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Fixed slots instead of layout qualifiers keeps one source for every dialect.
    glBindAttribLocation(p, kPosition, "aPosition");
    if (withNormal) glBindAttribLocation(p, kNormal, "aNormal");
    glBindAttribLocation(p, kUV, "aUV");
    glBindAttribLocation(p, kColor, "aColor");
    if (withNormal) {
        glBindAttribLocation(p, kModel, "aModel");
        glBindAttribLocation(p, kNormalMatrix, "aNormalMatrix");
    }
    if (d != Dialect::Es300) glBindFragDataLocation(p, 0, "fragColor");
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, GLsizei(log.size()), nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool BuildWorldProgram(Dialect d, WorldProgram& o, std::string& error) {
    o.id = Link(d, kWorldVertex, kWorldFragment, true, error);
    if (!o.id) return false;
    auto at = [&](const char* n) { return glGetUniformLocation(o.id, n); };
    o.model = at("uModel");
    o.viewProj = at("uViewProj");
    o.view = at("uView");
    o.normalMatrix = at("uNormalMatrix");
    o.texST = at("uTexST");
    o.texture = at("uTexture");
    o.color = at("uColor");
    o.lightDir = at("uLightDir");
    o.lightColor = at("uLightColor");
    o.ambient = at("uAmbient");
    o.lit = at("uLit");
    o.fogMode = at("uFogMode");
    o.fogColor = at("uFogColor");
    o.fogRange = at("uFogRange");
    o.textured = at("uTextured");
    o.instanced = at("uInstanced");
    return true;
}

bool BuildUIProgram(Dialect d, UIProgram& o, std::string& error) {
    o.id = Link(d, kUIVertex, kUIFragment, false, error);
    if (!o.id) return false;
    o.screen = glGetUniformLocation(o.id, "uScreen");
    o.texture = glGetUniformLocation(o.id, "uTexture");
    return true;
}

}  // namespace Engine::GL

#include "engine/render/GLShaders.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace Engine::GL {
namespace {

GLuint Compile(Dialect d, const ShaderSource& shader, std::string& error) {
    const GLenum type = shader.stage == Stage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER;
    GLuint s = glCreateShader(type);
    const std::string text = ShaderText(d, shader);
    const char* source = text.c_str();
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(shader.program) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

const ShaderSource* Find(const char* program, Stage stage) {
    for (const ShaderSource& s : Shaders())
        if (s.stage == stage && std::strcmp(s.program, program) == 0) return &s;
    return nullptr;
}

GLuint Link(Dialect d, const char* program, bool withNormal, std::string& error) {
    const ShaderSource* vs = Find(program, Stage::Vertex);
    const ShaderSource* fs = Find(program, Stage::Fragment);
    if (!vs || !fs) {
        error = std::string("no shaders for the ") + program + " program";
        return 0;
    }
    GLuint v = Compile(d, *vs, error);
    if (!v) return 0;
    GLuint f = Compile(d, *fs, error);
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
        error = std::string(program) + " shader link: " + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

bool BuildWorldProgram(Dialect d, WorldProgram& o, std::string& error) {
    o.id = Link(d, "world", true, error);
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
    o.id = Link(d, "ui", false, error);
    if (!o.id) return false;
    o.screen = glGetUniformLocation(o.id, "uScreen");
    o.texture = glGetUniformLocation(o.id, "uTexture");
    return true;
}

}  // namespace Engine::GL

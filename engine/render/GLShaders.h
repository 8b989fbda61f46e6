#pragma once
// The renderer's shader programs, written once in the common subset of GLSL 330, GLSL 130
// and GLSL ES 300; the version line is chosen for the running context.
#include <span>
#include <string>

namespace Engine::GL {

enum class Dialect { Core330, Legacy130, Es300 };

enum class Stage { Vertex, Fragment };
struct ShaderSource {
    const char* program;  // the program it belongs to: "world", "ui"
    Stage stage;
    const char* body;  // without the version line
};
// Every shader the renderer compiles, so checks outside a GL context see exactly what it uses.
std::span<const ShaderSource> Shaders();
// The text handed to the driver in a dialect: its version line (and precision), then the body.
std::string ShaderText(Dialect dialect, const ShaderSource& shader);

struct WorldProgram {
    unsigned id = 0;
    int model = -1, viewProj = -1, view = -1, normalMatrix = -1, texST = -1;
    int texture = -1, color = -1, lightDir = -1, lightColor = -1, ambient = -1;
    int lit = -1, fogMode = -1, fogColor = -1, fogRange = -1, textured = -1, instanced = -1;
};

struct UIProgram {
    unsigned id = 0;
    int screen = -1, texture = -1;
};

// Attribute slots shared by every vertex layout.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3 };
// Per-copy attributes of an instanced world draw: the model matrix (four slots from kModel) and
// the normal matrix (three slots from kNormalMatrix).
enum InstanceAttribute : unsigned { kModel = 4, kNormalMatrix = 8 };

bool BuildWorldProgram(Dialect dialect, WorldProgram& out, std::string& error);
bool BuildUIProgram(Dialect dialect, UIProgram& out, std::string& error);

}  // namespace Engine::GL

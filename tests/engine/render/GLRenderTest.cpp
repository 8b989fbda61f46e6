// Pictures from the real GL backend in a hidden window, checked by probe pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "tests/engine/render/GLRenderFixture.h"

using namespace Engine;
using Engine::Testing::GLRenderTest;
using Engine::Testing::Pixel;

TEST_F(GLRenderTest, FarAwayTakesTheFogColourAndNearKeepsItsOwn) {
    Mesh(Meshes::Box({200, 200, 1}), {0, 0, 60}, {0, 0, 1, 1});  // a wall beyond the fog's end
    Mesh(Meshes::Box({1, 1, 1}), {0, 0, 0}, {0, 1, 0, 1});       // 10 ahead: before the fog starts
    Mesh(Meshes::Box({1, 1, 1}), {1.5f, 2, 20}, {0, 1, 0, 1});   // 30 away: halfway into the fog
    Draw();
    ExpectNear(At(0.1f, 0.1f), {230, 153, 51});
    ExpectNear(At(0.5f, 0.5f), {0, 255, 0});
    // Halfway: half fog, half green.
    Vector3 clip =
        (View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix()).MultiplyPoint({1.5f, 2, 19.5f});
    Pixel mid = At(clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f);
    Vector3 d = Vector3{1.5f, 2, 19.5f} - Vector3{0, 0, -10};
    float f = std::clamp((40 - d.Length()) / 20, 0.0f, 1.0f);
    ExpectNear(mid,
               {int(std::lround(230 * (1 - f))), int(std::lround(153 * (1 - f) + 255 * f)),
                int(std::lround(51 * (1 - f)))},
               6);
}

TEST_F(GLRenderTest, TexturedMeshShowsItsTextureTheRightWayUp) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2;
    tex->linear = false;
    tex->repeat = false;
    // First row (the top): red, green; second row: blue, white.
    tex->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto& mr = Mesh(Meshes::Quad(4, 4), {0, 0, 0}, Color::White());
    mr.GetMaterial().mainTexture = tex;
    mr.GetMaterial().fog = false;
    Draw();
    // The quad spans the centre of the view; sample a little inside each quarter.
    Vector3 tl =
        (View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix()).MultiplyPoint({-1, 1, 0});
    float dx = tl.x * 0.5f, dy = tl.y * 0.5f;  // offsets from the centre, picture fractions
    ExpectNear(At(0.5f + dx, 0.5f + dy), {255, 0, 0});
    ExpectNear(At(0.5f - dx, 0.5f + dy), {0, 255, 0});
    ExpectNear(At(0.5f + dx, 0.5f - dy), {0, 0, 255});
    ExpectNear(At(0.5f - dx, 0.5f - dy), {255, 255, 255});

    // A new version of the pixels is uploaded again.
    tex->rgba[0] = 0;
    tex->rgba[1] = 0;
    ++tex->version;
    Draw();
    ExpectNear(At(0.5f + dx, 0.5f + dy), {0, 0, 0});
}

// A picture kept in a file: its pixels are read for each upload and not held beside the GPU's copy.
TEST_F(GLRenderTest, APictureReadAtUploadIsReadOnceAndABrokenOneDrawsWhite) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2;
    tex->linear = false;
    int reads = 0;
    bool broken = false;
    tex->readPixels = [&] {
        ++reads;
        if (broken) return std::vector<uint8_t>(3, 0);  // short: a file broken since its header was read
        return std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    };
    auto& mr = Mesh(Meshes::Quad(4, 4), {0, 0, 0}, Color::White());
    mr.GetMaterial().mainTexture = tex;
    mr.GetMaterial().fog = false;
    struct Step {
        bool changed, broken;
        int reads;
        Pixel centre;
    } steps[] = {
        {false, false, 1, {255, 0, 0}},     // read for the first upload
        {false, false, 1, {255, 0, 0}},     // drawn from the GPU's copy
        {true, false, 2, {255, 0, 0}},      // a new version is read again
        {true, true, 3, {255, 255, 255}},   // a broken read draws white...
        {false, true, 3, {255, 255, 255}},  // ...and is not tried again every frame
        {true, false, 4, {255, 0, 0}},
    };
    for (const Step& s : steps) {
        broken = s.broken;
        if (s.changed) ++tex->version;
        Draw();
        EXPECT_EQ(reads, s.reads);
        ExpectNear(At(0.5f, 0.5f), s.centre);
        EXPECT_TRUE(tex->rgba.empty()) << "no CPU copy is kept";
    }
}

TEST_F(GLRenderTest, FaceTowardTheLightIsBrighterAndBackFacesAreCulled) {
    scene.GetRenderSettings().lightDirection = {1, 0, 0};  // light travelling to +x: lights faces looking -x
    scene.GetRenderSettings().lightColor = {0.6f, 0.6f, 0.6f, 1};
    scene.GetRenderSettings().ambientLight = {0.3f, 0.3f, 0.3f, 1};
    scene.GetRenderSettings().fog = false;
    auto& box = Mesh(Meshes::Box({2, 2, 2}), {0, 0, 0}, Color::White(), true);
    box.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    // A single-sided quad turned away from the camera shows nothing.
    auto& away = Mesh(Meshes::Quad(2, 2), {0, 4, 0}, {1, 0, 0, 1});
    away.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Draw();
    Vector3 left =
        (View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix()).MultiplyPoint({-0.7f, 0, -0.7f});
    Pixel lit = At(0.5f + left.x * 0.5f * 0.5f, 0.5f);
    Pixel dark = At(0.5f - left.x * 0.5f * 0.5f, 0.5f);
    // Left face: ambient + light * cos 45; right face: ambient only.
    ExpectNear(lit,
               {int(255 * (0.3f + 0.6f * 0.7071f)), int(255 * (0.3f + 0.6f * 0.7071f)),
                int(255 * (0.3f + 0.6f * 0.7071f))},
               4);
    ExpectNear(dark, {77, 77, 77}, 4);
    Vector3 up = (View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix()).MultiplyPoint({0, 4, 0});
    ExpectNear(At(0.5f, up.y * 0.5f + 0.5f), {0, 0, 0});
    // Double-sided materials show their back.
    away.GetMaterial().doubleSided = true;
    Draw();
    ExpectNear(At(0.5f, up.y * 0.5f + 0.5f), {255, 0, 0});
}

TEST_F(GLRenderTest, TransparentSpriteBlendsOverWhatIsBehind) {
    Mesh(Meshes::Quad(20, 20), {0, 0, 5}, Color::White()).GetMaterial().fog = false;
    GameObject& s = scene.CreateObject("sprite");
    auto& sr = s.AddComponent<SpriteRenderer>();
    sr.size = {2, 2};
    sr.color = {1, 0, 0, 0.5f};
    sr.GetMaterial().fog = false;
    Draw();
    ExpectNear(At(0.5f, 0.5f), {255, 128, 128});
    ExpectNear(At(0.5f, 0.95f), {255, 255, 255});
    // Additive particles brighten instead.
    sr.GetMaterial().blend = BlendMode::Additive;
    sr.color = {0, 0, 1, 0.5f};
    Mesh(Meshes::Quad(20, 20), {0, 0, 4}, {0.2f, 0.2f, 0.2f, 1}).GetMaterial().fog = false;
    Draw();
    ExpectNear(At(0.5f, 0.5f), {51, 51, 179});
}

TEST_F(GLRenderTest, PictureKeepsItsAspectAfterAResize) {
    Mesh(Meshes::Quad(2, 2), {0, 0, 0}, Color::White()).GetMaterial().fog = false;
    Draw();
    auto [w0, h0] = SpanAtCentre();
    EXPECT_NEAR(w0, h0, 2);
    ASSERT_GT(w0, 20);

    ASSERT_TRUE(Resize(960, 540)) << "the window did not take the new size";
    Draw();
    auto [w1, h1] = SpanAtCentre();
    EXPECT_NEAR(w1, h1, 2);
    EXPECT_NEAR(float(h1), float(h0) * 540.0f / 960.0f, 3);  // the 9:16 picture fits the height
    // Pillarbox: the sides outside the 9:16 picture stay black even though the camera clears grey.
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    Draw();
    ExpectNear(At(0.05f, 0.5f), {0, 0, 0});
    ExpectNear(At(0.5f, 0.95f), {128, 128, 128});

    ASSERT_TRUE(Resize(540, 1200));
    Draw();
    auto [w2, h2] = SpanAtCentre();
    EXPECT_NEAR(w2, h2, 2);
    EXPECT_NEAR(w2, w0, 2);  // taller: the same width of view
}

TEST_F(GLRenderTest, ParticlesTrailsAndLinesDraw) {
    scene.GetRenderSettings().fog = false;
    GameObject& fx = scene.CreateObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.GetMaterial().blend = BlendMode::Transparent;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 1}};
    ps.startSpeed = {0, 0};
    ps.shapeRadius = 0;
    ps.startSize = {2, 2};
    ps.startLifetime = {100, 100};
    ps.startColor = {0, 1, 0, 1};
    ps.endColor = {1, 1, 1, 1};
    GameObject& l = scene.CreateObject("bolt");
    auto& line = l.AddComponent<LineRenderer>();
    line.positions = {{-3, 3, 0}, {3, 3, 0}};
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = {1, 0, 0, 1};
    Draw();
    ExpectNear(At(0.5f, 0.5f), {0, 255, 0});
    Vector3 y = (View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix()).MultiplyPoint({0, 3, 0});
    ExpectNear(At(0.5f, y.y * 0.5f + 0.5f), {255, 0, 0});
    EXPECT_EQ(backend->GetStats().drawCalls, 1);  // same texture and blend: one call
}

TEST_F(GLRenderTest, InterfaceDrawsOverTheWorldWithItsTexturesAndClips) {
    Mesh(Meshes::Quad(40, 40), {0, 0, 5}, Color::White()).GetMaterial().fog = false;
    Texture tex;
    tex.width = 1;
    tex.height = 2;
    tex.linear = false;
    tex.rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // top red, bottom blue
    int w = window.DrawableWidth(), h = window.DrawableHeight();
    float fw = float(w), fh = float(h);
    UI::DrawList list;
    auto quad = [&](float x0, float y0, float x1, float y1, uint8_t a, float v0, float v1) {
        uint32_t b = uint32_t(list.vertices.size());
        list.vertices.push_back({x0, y0, 0, v1, 255, 255, 255, a});
        list.vertices.push_back({x1, y0, 1, v1, 255, 255, 255, a});
        list.vertices.push_back({x1, y1, 1, v0, 255, 255, 255, a});
        list.vertices.push_back({x0, y1, 0, v0, 255, 255, 255, a});
        list.indices.insert(list.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    quad(0, 0, fw, fh * 0.5f, 255, 0, 1);  // lower half of the screen: the whole texture
    list.commands.push_back({&tex, 0, 6, false, {}});
    quad(0, fh * 0.5f, fw, fh, 128, 0, 1);  // upper half: white at half alpha, clipped to the left half
    list.commands.push_back({nullptr, 6, 6, true, {0, 0, fw * 0.5f, fh}});
    Draw(&list);
    ExpectNear(At(0.5f, 0.4f), {255, 0, 0});  // v = 0 is the texture's first (top) row
    ExpectNear(At(0.5f, 0.1f), {0, 0, 255});
    ExpectNear(At(0.25f, 0.75f), {255, 255, 255});  // white over white
    ExpectNear(At(0.75f, 0.75f), {255, 255, 255});
    camera->backgroundColor = {0, 0, 0, 1};
    scene.Find("mesh")->SetActive(false);
    Draw(&list);
    ExpectNear(At(0.25f, 0.75f), {128, 128, 128});
    ExpectNear(At(0.75f, 0.75f), {0, 0, 0});  // outside the clip rectangle
}

TEST_F(GLRenderTest, ScreenshotWritesAPng) {
    Mesh(Meshes::Sphere(1), {0, 0, 0}, {1, 0.5f, 0, 1}, true);
    Draw();
    auto path =
        std::filesystem::temp_directory_path() / ("velmora-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(WriteScreenshot(*backend, path.string(), error)) << error;
    Bitmap back = LoadPng(path);
    EXPECT_EQ(back.width, frame.width);
    EXPECT_EQ(back.height, frame.height);
    EXPECT_EQ(back.rgba, frame.rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteScreenshot(*backend, "/nonexistent-dir/x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(GLRenderTest, WindowTurnsFingersIntoPointersAndReportsThePause) {
    std::vector<InputEvent> events;
    window.PollEvents(events);
    events.clear();
    SDL_Event e{};
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        e = {};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 55, 0.75f, 0.75f);  // takes the free first slot again
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 0;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);  // said once
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    window.PollEvents(events);

    std::vector<InputEvent> pointers, others;
    for (const InputEvent& ev : events) (ev.touch ? pointers : others).push_back(ev);
    ASSERT_EQ(pointers.size(), 4u);
    EXPECT_EQ(pointers[0].pointerId, 1);
    EXPECT_EQ(pointers[1].pointerId, 2);
    EXPECT_EQ(pointers[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(pointers[2].pointerId, 1);
    EXPECT_EQ(pointers[3].pointerId, 1);
    float h = float(window.DrawableHeight()) / window.GetPixelRatio().y;
    EXPECT_NEAR(pointers[0].position.y, 0.75f * h, 1);  // window pixels, origin at the bottom
    std::vector<InputEvent::Type> kinds;
    for (const InputEvent& ev : others)
        if (ev.type != InputEvent::Type::PointerMove && ev.type != InputEvent::Type::WindowResized)
            kinds.push_back(ev.type);
    EXPECT_EQ(kinds,
              (std::vector<InputEvent::Type>{InputEvent::Type::FocusLost, InputEvent::Type::WindowMinimized,
                                             InputEvent::Type::WindowRestored}));
}

TEST_F(GLRenderTest, CopiesOfOneMeshInOneMaterialAreOneDrawEachInItsPlace) {
    scene.GetRenderSettings().fog = false;
    auto box = Meshes::Box({1, 1, 1});
    const Vector3 greens[] = {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    for (Vector3 at : greens) Mesh(box, at, {0, 1, 0, 1});
    // A mirrored copy turns its winding, so it is drawn apart; so is a copy in another colour.
    auto& mirrored = Mesh(box, {0, 3, 1}, {0, 1, 0, 1});
    mirrored.GetTransform().SetLocalScale({-1, 1, 1});
    Mesh(box, {0, -3, 2}, {1, 0, 0, 1});
    Draw();
    EXPECT_EQ(backend->GetStats().drawCalls, 3);
    const Matrix4x4 vp = View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix();
    auto at = [&](Vector3 p) {
        Vector3 c = vp.MultiplyPoint(p);
        return At(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f);
    };
    for (Vector3 p : greens) ExpectNear(at(p), {0, 255, 0});
    ExpectNear(at({0, 3, 1}), {0, 255, 0});
    ExpectNear(at({0, -3, 2}), {255, 0, 0});
    const Color clear = camera->backgroundColor;  // between the rows
    ExpectNear(at({0, 1.5f, 0}), {int(clear.r * 255), int(clear.g * 255), int(clear.b * 255)});
}

// Drawn small, a picture shows its smaller copies: a fine checkerboard far away is an even grey
// (an incomplete set of copies would sample black, the full-size picture black or white).
TEST_F(GLRenderTest, APictureDrawnSmallShowsItsSmallerCopies) {
    scene.GetRenderSettings().fog = false;
    const int size = 64;
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = size;
    tex->repeat = false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t v = (x + y) % 2 ? 255 : 0;
            tex->rgba.insert(tex->rgba.end(), {v, v, v, 255});
        }
    auto& mr = Mesh(Meshes::Quad(1, 1), {0, 0, 30}, Color::White());
    mr.GetMaterial().mainTexture = tex;
    Draw();
    const Matrix4x4 vp = View::Projection(*camera, 540.0f / 960) * camera->GetViewMatrix();
    const float across = (vp.MultiplyPoint({0.5f, 0, 30}).x - vp.MultiplyPoint({-0.5f, 0, 30}).x) * 0.5f;
    ASSERT_LE(across * float(frame.width), size / 3.0f) << "drawn small enough to need the copies";
    for (float fx : {-0.25f, 0.0f, 0.25f})
        for (float fy : {-0.25f, 0.0f, 0.25f}) {
            Vector3 c = vp.MultiplyPoint({fx, fy, 30});
            ExpectNear(At(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f), {128, 128, 128}, 8);
        }
}

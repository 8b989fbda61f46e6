#pragma once
// Draws the store's 3D balls into pictures: every card (and each unlock popup) has a ball of its
// own, far off the course, and one small camera takes a picture of each that changed or spins.
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/Entity.h"

namespace Engine {
class Camera;
class MeshRenderer;
struct RenderTexture;
struct Sprite;
}  // namespace Engine

namespace Korvo::Application {

class StoreStudio : public Entity {
public:
    struct Slot {
        Korvo::Node* model = nullptr;  // the turning ball
        Engine::MeshRenderer* mesh = nullptr;
        std::shared_ptr<Engine::RenderTexture> texture;
        std::shared_ptr<Engine::Sprite> sprite;
        Korvo::Node* view = nullptr;  // the interface picture that shows it
        int index = 0;
        bool dirty = true;
        bool spinning = false;
    };
    static constexpr int kSize = 192;      // picture pixels each way
    static constexpr float kSpacing = 20;  // between the balls, beyond the camera's reach
    static constexpr int kShotsPerFrame = 6;
    // A turning ball is drawn every this many frames (20 a second: 1.7 degrees a picture); each
    // picture costs a pass over the scene.
    static constexpr int kSpinEvery = 3;
    static constexpr int kTuziBall = 2002;
    // Where the camera stands from each ball: a little above, looking slightly down.
    static constexpr float kDistance = 2.3f, kHeight = 0.35f;

    Engine::Camera* camera = nullptr;
    Korvo::Node* tuzi = nullptr;  // ball 2002's own model, lent to the slot that shows it

    // The next unused slot (the scene made them up front), shown by `view`, a UI image whose
    // sprite becomes the slot's picture; -1 when none is left.
    int Take(Korvo::Node* view);
    Slot& Get(int slot) { return slots[size_t(slot)]; }
    int Count() const { return int(slots.size()); }
    // The skin of ball `index`; 2002 borrows its model.
    void SetBall(int slot, int index);
    // Spins the ball by (0, -100, 0) every 3 s without end, or stops it.
    void Spin(int slot, bool on);
    // Every picture is drawn again (the store opened).
    void Refresh();
    // The camera works only while a page shows the pictures: each page showing them says
    // true once and false once, and the store and an unlock popup may show them together.
    void SetLive(bool on);

    // Shows `sprite` (or the sprite at `path`) on a UI image, keeping the image's size.
    static void Paint(Korvo::Node* view, std::shared_ptr<Engine::Sprite> sprite);
    static void Paint(Korvo::Node* view, std::string_view path);

    void LateUpdate() override;
    // Pictures taken in the last frame.
    int shots = 0;

    std::vector<Slot> slots;

private:
    bool Wanted(const Slot& s) const;
    void Shoot(Slot& s);
    int next = 0;
    int frame = 0;
    int tuziSlot = -1;
    int pages = 0;  // pages showing the pictures now
};

}  // namespace Korvo::Application

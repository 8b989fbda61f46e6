#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Trails.h"

namespace Engine {
namespace {

bool KindOf(Component& c, RenderScene::Kind& kind) {
    if (!c.HasRole(Component::kRenderer)) return false;
    if (dynamic_cast<MeshRenderer*>(&c))
        kind = RenderScene::Kind::Mesh;
    else if (dynamic_cast<SpriteRenderer*>(&c))
        kind = RenderScene::Kind::Sprite;
    else if (dynamic_cast<ParticleSystem*>(&c))
        kind = RenderScene::Kind::Particles;
    else if (dynamic_cast<TrailRenderer*>(&c))
        kind = RenderScene::Kind::Trail;
    else if (dynamic_cast<LineRenderer*>(&c))
        kind = RenderScene::Kind::Line;
    else if (dynamic_cast<TextMesh*>(&c))
        kind = RenderScene::Kind::Text;
    else
        return false;
    return true;
}

void Collect(Transform& t, RenderScene& rs) {
    GameObject& o = t.GetGameObject();
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.GetAllComponents())
        if (c->IsActiveAndEnabled()) rs.OnComponentActivated(*c);
    for (Transform* child : t.GetChildren()) Collect(*child, rs);
}

Bounds PointsBounds(const std::vector<Vector3>& pts, const Matrix4x4* toWorld, float pad) {
    if (pts.empty()) return {};
    Vector3 first = toWorld ? toWorld->MultiplyPoint(pts[0]) : pts[0];
    Vector3 lo = first, hi = first;
    for (Vector3 p : pts) {
        if (toWorld) p = toWorld->MultiplyPoint(p);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3{pad, pad, pad}};
}

}  // namespace

RenderScene::RenderScene(Scene& s, uint32_t seed) : scene(s), rng(seed) {
    items.reserve(512);
    cameras.reserve(8);
    changes.reserve(64);
    frusta.reserve(8);
    scene.AddObserver(this);
    for (Transform* root : scene.GetRoots()) Collect(*root, *this);
}

RenderScene::~RenderScene() {
    scene.RemoveObserver(this);
}

void RenderScene::SetScreenSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void RenderScene::OnComponentActivated(Component& c) {
    Add(c);
}
void RenderScene::OnComponentDeactivated(Component& c) {
    Remove(c);
}
void RenderScene::OnComponentDestroyed(Component&) {
    // The scene deactivates a live component before it frees it, which took it off the lists.
}

void RenderScene::Add(Component& c) {
    if (c.HasRole(Component::kCamera)) {
        auto* cam = static_cast<Camera*>(&c);
        if (std::find(cameras.begin(), cameras.end(), cam) == cameras.end()) cameras.push_back(cam);
        return;
    }
    Kind kind;
    if (!KindOf(c, kind)) return;
    // The scene reports each component once between deactivations: no search for a copy.
    auto* r = static_cast<Renderer*>(&c);
    items.push_back({r, kind, 0, nullptr, {}});
    if (kind == Kind::Particles) {
        auto& ps = static_cast<ParticleSystem&>(c);
        if (ps.playOnAwake) {
            ps.particles.clear();
            ps.playing = false;
            ps.Play(false);
            ps.autoStarted = true;
        }
    }
}

void RenderScene::Remove(Component& c) {
    if (c.HasRole(Component::kCamera)) {
        auto* cam = static_cast<Camera*>(&c);
        cameras.erase(std::remove(cameras.begin(), cameras.end(), cam), cameras.end());
        return;
    }
    if (!c.HasRole(Component::kRenderer)) return;
    auto* r = static_cast<Renderer*>(&c);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].renderer == r) {
            // Keep activation order: draw order among equals must not shuffle.
            items.erase(items.begin() + std::ptrdiff_t(i));
            break;
        }
    // An inactive object is seen by no camera; its behaviours get no hook while inactive.
    r->SetVisible(false);
    for (Change& ch : changes)
        if (ch.renderer == r) ch.renderer = nullptr;
}

void RenderScene::SortCameras() {
    // Insertion sort: stable, allocation-free, and the list is nearly always sorted already.
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* c = cameras[i];
        size_t j = i;
        for (; j > 0 && cameras[j - 1]->depth > c->depth; --j) cameras[j] = cameras[j - 1];
        cameras[j] = c;
    }
}

Rect RenderScene::CameraPixels(const Camera& camera) const {
    if (const RenderTexture* t = camera.targetTexture.get())
        return View::CameraRect(camera, {0, 0, float(t->width), float(t->height)});
    return View::CameraRect(camera, GetGameRect());
}

float RenderScene::CameraAspect(const Camera& camera) const {
    Rect r = CameraPixels(camera);
    return r.height > 0 ? r.width / r.height : View::kDesignAspect;
}

Matrix4x4 RenderScene::ViewProjection(const Camera& camera) const {
    return View::Projection(camera, CameraAspect(camera)) * camera.GetViewMatrix();
}

void RenderScene::UpdateBounds(Item& item) {
    Renderer& r = *item.renderer;
    if (item.kind == Kind::Mesh) {
        const Mesh* mesh = static_cast<MeshRenderer&>(r).mesh.get();
        const unsigned version = r.GetTransform().GetVersion();
        const Bounds local = mesh ? mesh->bounds : Bounds{};
        if (item.boundsVersion == version && item.boundsMesh == mesh &&
            item.boundsLocal.center == local.center && item.boundsLocal.extents == local.extents)
            return;
        const Matrix4x4& m = r.GetTransform().GetLocalToWorld();
        r.SetComputedBounds(mesh ? local.Transformed(m) : Bounds{m.GetPosition(), {}});
        item.boundsVersion = version;
        item.boundsMesh = mesh;
        item.boundsLocal = local;
        return;
    }
    const Matrix4x4& m = r.GetTransform().GetLocalToWorld();
    switch (item.kind) {
        case Kind::Mesh:
            break;
        case Kind::Sprite: {
            auto& sr = static_cast<SpriteRenderer&>(r);
            Vector2 size = sr.DrawSize();
            Vector2 pivot = sr.sprite ? sr.sprite->pivot : Vector2{0.5f, 0.5f};
            Vector3 c{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
            r.SetComputedBounds(Bounds{c, {size.x * 0.5f, size.y * 0.5f, 0}}.Transformed(m));
            break;
        }
        case Kind::Particles:
            r.SetComputedBounds(Particles::ComputeBounds(static_cast<ParticleSystem&>(r), m));
            break;
        case Kind::Trail:
            r.SetComputedBounds(Trails::ComputeBounds(static_cast<TrailRenderer&>(r), m.GetPosition()));
            break;
        case Kind::Line: {
            auto& lr = static_cast<LineRenderer&>(r);
            float pad = std::max(lr.startWidth, lr.endWidth) * 0.5f;
            r.SetComputedBounds(PointsBounds(lr.positions, lr.useWorldSpace ? nullptr : &m, pad));
            break;
        }
        case Kind::Text: {
            auto& tm = static_cast<TextMesh&>(r);
            float half = tm.characterSize * float(tm.fontSize) * 0.1f * float(tm.text.size()) * 0.5f;
            r.SetComputedBounds(
                Bounds{{}, {half, tm.characterSize * float(tm.fontSize) * 0.1f, 0}}.Transformed(m));
            break;
        }
    }
}

void RenderScene::UpdateVisibility() {
    frusta.clear();
    for (Camera* c : cameras) frusta.emplace_back(ViewProjection(*c));
    changes.clear();
    for (const Item& item : items) {
        Renderer& r = *item.renderer;
        Bounds b = r.GetBounds();
        bool seen = false;
        bool empty = item.kind == Kind::Mesh
                         ? !static_cast<MeshRenderer&>(r).mesh
                         : item.kind == Kind::Line && static_cast<LineRenderer&>(r).positions.empty();
        if (!empty)
            for (const Frustum& f : frusta)
                if (f.Intersects(b)) {
                    seen = true;
                    break;
                }
        if (seen != r.IsVisible()) {
            r.SetVisible(seen);
            changes.push_back({&r, seen});
        }
    }
    // Hooks run after the walk: they may switch objects on and off, which edits the lists.
    for (size_t i = 0; i < changes.size(); ++i) {
        Renderer* r = changes[i].renderer;
        if (!r || !r->IsActiveAndEnabled()) continue;
        bool visible = changes[i].visible;
        const auto& comps = r->GetGameObject().GetAllComponents();
        for (size_t k = 0; k < comps.size(); ++k) {
            if (!comps[k]->HasRole(Component::kBehaviour)) continue;
            auto* b = static_cast<Behaviour*>(comps[k].get());
            if (!b->IsActiveAndEnabled()) continue;
            if (visible)
                b->OnBecameVisible();
            else
                b->OnBecameInvisible();
            if (!changes[i].renderer) break;  // the hook switched this renderer off
        }
    }
    changes.clear();
}

void RenderScene::Run(float dt) {
    time += double(dt);
    float now = float(time);
    SortCameras();
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.kind == Kind::Particles) {
            auto& ps = static_cast<ParticleSystem&>(*item.renderer);
            Particles::Simulate(ps, ps.GetTransform().GetLocalToWorld(), dt, rng);
        } else if (item.kind == Kind::Trail) {
            auto& tr = static_cast<TrailRenderer&>(*item.renderer);
            Trails::Record(tr, tr.GetTransform().GetPosition(), now);
        }
        UpdateBounds(item);
    }
    UpdateVisibility();
}

}  // namespace Engine

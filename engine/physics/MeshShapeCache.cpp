#include "engine/physics/MeshShapeCache.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/physics/PhysicsMemory.h"

namespace Engine {

struct MeshShapeCache::Entry {
    const Mesh* source = nullptr;
    std::weak_ptr<Mesh> alive;
    unsigned version = 0;
    Vector3 scale;
    int users = 0;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
};

namespace {

// Copies the triangles scaled, each wound so that its geometric normal agrees with the mesh's
// vertex normals: the edge correction treats that side as the surface's front.
void CopyTriangles(const Mesh& mesh, Vector3 scale, std::vector<btScalar>& vertices,
                   std::vector<int>& indices) {
    const size_t vertexCount = mesh.positions.size();
    vertices.reserve(vertexCount * 3);
    for (const Vector3& p : mesh.positions) {
        vertices.push_back(p.x * scale.x);
        vertices.push_back(p.y * scale.y);
        vertices.push_back(p.z * scale.z);
    }
    const Vector3 normalScale{1 / scale.x, 1 / scale.y, 1 / scale.z};
    const bool hasNormals = mesh.normals.size() == vertexCount;
    const size_t indexCount = mesh.indices.empty() ? vertexCount : mesh.indices.size();
    auto index = [&](size_t i) { return mesh.indices.empty() ? uint32_t(i) : mesh.indices[i]; };
    indices.reserve(indexCount);
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        uint32_t a = index(t), b = index(t + 1), c = index(t + 2);
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        Vector3 pa = Vector3::Scale(mesh.positions[a], scale), pb = Vector3::Scale(mesh.positions[b], scale),
                pc = Vector3::Scale(mesh.positions[c], scale);
        Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        if (face.SqrLength() < 1e-14f) continue;  // degenerate
        if (hasNormals) {
            Vector3 n = Vector3::Scale(mesh.normals[a] + mesh.normals[b] + mesh.normals[c], normalScale);
            if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        }
        indices.push_back(int(a));
        indices.push_back(int(b));
        indices.push_back(int(c));
    }
}

// Convex-versus-mesh manifolds put the mesh second, as the edge utility expects. Mesh colliders
// are scaled meshes; the utility reads the edge data from the object's own shape, so it is
// handed an object that carries the unscaled mesh, with the scaled triangle as given.
bool CorrectInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                          const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    // Convex-versus-mesh manifolds put the mesh second, as the edge utility expects.
    (void)partId0;
    (void)index0;
    const btVector3 onTriangle = cp.m_positionWorldOnB;
    const btVector3 before = cp.m_normalWorldOnB;
    btAdjustInternalEdgeContacts(cp, wrap1, wrap0, partId1, index1);
    if (cp.m_normalWorldOnB == before || wrap0->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
        return true;
    // A corrected normal through a point off the sphere's bottom would let the spin of a rolling
    // ball press that point into the surface and kick the ball up: put the point where the new
    // normal meets the sphere, at the distance to the triangle along it.
    const btVector3& n = cp.m_normalWorldOnB;
    const btScalar radius = static_cast<const btSphereShape*>(wrap0->getCollisionShape())->getRadius();
    const btVector3 centre = wrap0->getWorldTransform().getOrigin();
    cp.m_distance1 = (centre - onTriangle).dot(n) - radius;
    cp.m_positionWorldOnA = centre - n * radius;
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
    cp.m_localPointA = wrap0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = wrap1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return true;
}

}  // namespace

MeshShapeCache::MeshShapeCache() {
    PhysicsMemory::Install();
}
MeshShapeCache::~MeshShapeCache() = default;

MeshShapeCache::Entry* MeshShapeCache::Build(const std::shared_ptr<Mesh>& mesh, Vector3 scale) {
    auto e = std::make_unique<Entry>();
    e->source = mesh.get();
    e->alive = mesh;
    e->version = mesh->version;
    e->scale = scale;
    CopyTriangles(*mesh, scale, e->vertices, e->indices);
    if (e->indices.empty()) return nullptr;
    e->array = std::make_unique<btTriangleIndexVertexArray>(int(e->indices.size() / 3), e->indices.data(),
                                                            int(3 * sizeof(int)), int(e->vertices.size() / 3),
                                                            e->vertices.data(), int(3 * sizeof(btScalar)));
    e->shape = std::make_unique<btBvhTriangleMeshShape>(e->array.get(), true, true);
    // A mesh has no margin by default, so the triangle query misses a ball hovering a hair above
    // the surface and the ball drops for a step. The contact threshold keeps it found; spheres
    // ignore triangle margins otherwise.
    e->shape->setMargin(gContactBreakingThreshold);
    e->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(e->shape.get(), e->edges.get());
    entries.push_back(std::move(e));
    return entries.back().get();
}

bool MeshShapeCache::Refit(Entry& own, const Mesh& mesh, Vector3 scale) {
    scratchVertices.clear();
    scratchIndices.clear();
    CopyTriangles(mesh, scale, scratchVertices, scratchIndices);
    if (scratchIndices != own.indices || scratchVertices.size() != own.vertices.size()) return false;
    std::copy(scratchVertices.begin(), scratchVertices.end(), own.vertices.begin());
    own.scale = scale;
    btBvhTriangleMeshShape* shape = own.shape.get();
    // Built again as a new shape would be: from its own bounds without the margin, which is
    // set after building.
    const btScalar margin = shape->getMargin();
    shape->setMargin(0);
    shape->recalcLocalAabb();
    shape->buildOptimizedBvh();
    shape->setMargin(margin);
    // The edge data is worked out again from fresh records; their keys stay, so nothing grows.
    btTriangleInfoMap& edges = *own.edges;
    for (int i = 0; i < edges.size(); ++i) *edges.getAtIndex(i) = btTriangleInfo();
    shape->setTriangleInfoMap(nullptr);
    btGenerateInternalEdgeInfo(shape, &edges);
    return true;
}

btBvhTriangleMeshShape* MeshShapeCache::Acquire(const std::shared_ptr<Mesh>& mesh, Vector3 scale) {
    if (!mesh) return nullptr;
    // Unused shapes of meshes that are gone can never be asked for again.
    std::erase_if(entries, [](const auto& e) { return e->users == 0 && e->alive.expired(); });
    Entry* unused = nullptr;
    for (auto& e : entries) {
        if (e->source != mesh.get() || e->version != mesh->version || e->alive.expired()) continue;
        if (e->scale == scale) {
            ++e->users;
            return e->shape.get();
        }
        if (e->users == 0 && !unused) unused = e.get();
    }
    // A shape kept from an earlier user of the mesh is refitted rather than a new one built.
    if (unused && Refit(*unused, *mesh, scale)) {
        unused->users = 1;
        return unused->shape.get();
    }
    Entry* e = Build(mesh, scale);
    if (!e) return nullptr;
    e->users = 1;
    return e->shape.get();
}

void MeshShapeCache::Reserve(const std::shared_ptr<Mesh>& mesh, Vector3 scale) {
    if (mesh) Build(mesh, scale);
}

btBvhTriangleMeshShape* MeshShapeCache::Rescale(btBvhTriangleMeshShape* shape,
                                                const std::shared_ptr<Mesh>& mesh, Vector3 scale) {
    if (!shape || !mesh) return nullptr;
    Entry* own = nullptr;
    for (auto& e : entries) {
        if (e->shape.get() == shape)
            own = e.get();
        else if (e->source == mesh.get() && e->version == mesh->version && e->scale == scale &&
                 !e->alive.expired())
            return nullptr;
    }
    if (!own || own->users != 1 || own->source != mesh.get() || own->version != mesh->version ||
        own->alive.expired())
        return nullptr;
    return Refit(*own, *mesh, scale) ? shape : nullptr;
}

void MeshShapeCache::Release(btBvhTriangleMeshShape* shape) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [shape](const auto& e) { return e->shape.get() == shape; });
    if (it == entries.end() || (*it)->users <= 0) return;
    // Kept while its mesh lives, for the next collider that takes the mesh.
    if (--(*it)->users == 0 && (*it)->alive.expired()) entries.erase(it);
}

void InstallInternalEdgeCorrection() {
    gContactAddedCallback = CorrectInternalEdges;
}

}  // namespace Engine

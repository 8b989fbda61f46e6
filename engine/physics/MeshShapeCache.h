#pragma once
// Triangle shapes built from render meshes, shared by every mesh collider that uses the same
// mesh at the same version and scale, with the edge data that keeps rolling contacts smooth.
// The scale is baked into the triangles: Bullet's scaled-mesh wrapper drops contacts on flat
// meshes, and the edge data must describe the triangles as they collide.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btBvhTriangleMeshShape;

namespace Engine {

struct Mesh;

class MeshShapeCache {
public:
    MeshShapeCache();
    ~MeshShapeCache();
    MeshShapeCache(const MeshShapeCache&) = delete;
    MeshShapeCache& operator=(const MeshShapeCache&) = delete;

    // The shape of the mesh as it is now, at the given scale (non-zero on every axis); null
    // when it has no usable triangle. Every non-null result is given back with Release.
    btBvhTriangleMeshShape* Acquire(const std::shared_ptr<Mesh>& mesh, Vector3 scale);
    void Release(btBvhTriangleMeshShape* shape);
    size_t Count() const { return entries.size(); }

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries;
};

// Routes Bullet's contact-added hook to the internal-edge correction. Bullet has exactly one
// such hook for the process; installing it again is harmless.
void InstallInternalEdgeCorrection();

}  // namespace Engine

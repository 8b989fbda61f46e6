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
    // Given back; the shape is kept, unused, while its mesh lives, and refitted to the scale of
    // the next collider that takes the mesh, so pieces coming and going build nothing anew.
    void Release(btBvhTriangleMeshShape* shape);
    // Builds an unused shape of the mesh now, for a collider that will take it later.
    void Reserve(const std::shared_ptr<Mesh>& mesh, Vector3 scale);
    // A shape only its caller uses, given the same mesh at another scale, is rescaled in place:
    // its triangles are rewritten and its tree rebuilt, while its storage and edge records stay.
    // Null (nothing changed) when the shape is shared, another shape has that scale already, or
    // the scaled triangles would not be the same list; then Release and Acquire as usual.
    btBvhTriangleMeshShape* Rescale(btBvhTriangleMeshShape* shape, const std::shared_ptr<Mesh>& mesh,
                                    Vector3 scale);
    // Shapes kept, used or not.
    size_t Count() const { return entries.size(); }

private:
    struct Entry;
    Entry* Build(const std::shared_ptr<Mesh>& mesh, Vector3 scale);
    // Rewrites the entry's triangles at another scale in place; false when they would not be
    // the same list.
    bool Refit(Entry& entry, const Mesh& mesh, Vector3 scale);
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<float> scratchVertices;
    std::vector<int> scratchIndices;
};

// Routes Bullet's contact-added hook to the internal-edge correction. Bullet has exactly one
// such hook for the process; installing it again is harmless.
void InstallInternalEdgeCorrection();

}  // namespace Engine

#pragma once
// Bullet's dynamics world with the one change the engine needs: predictive manifolds told apart and their
// list kept.
#include <btBulletDynamicsCommon.h>

namespace Engine::PhysicsDetail {

// Knows which manifolds are the solver's predictive ones (speculative CCD contacts, not
// touches), and keeps their list's memory from step to step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {
        m_predictiveManifolds.reserve(16);
    }
    // Bullet releases the previous step's predictive manifolds with clear(), which frees the
    // list, so a fast ball would allocate every step; resize(0) keeps it.
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
        if (m_nonStaticRigidBodies.size() > 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(),
                                             timeStep);
    }
    bool IsPredictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }
};

}  // namespace Engine::PhysicsDetail

#include <gtest/gtest.h>

#include "tests/support/Expect.h"

#include "engine/core/Math.h"

using namespace Engine;

TEST(Quaternion, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30},   {0, 0, 90},  {45, 0, 0},
                             {0, 270, 0}, {80, 200, 350}, {350, 10, 5}};
    for (Vector3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Support::ExpectNear(Quaternion::Euler(e).EulerAngles(), e);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // z 90 turns x into y; then y 90 leaves y alone.
    Quaternion q = Quaternion::Euler(0, 90, 90);
    Support::ExpectNear(q * Vector3{1, 0, 0}, {0, 1, 0});
    // Negative and large angles read back wrapped.
    Support::ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), {0, 0, 270});
    Support::ExpectNear(Quaternion::Euler(0, 0, 450).EulerAngles(), {0, 0, 90});
}

TEST(Matrix, InverseUndoesTrs) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, 70), {2, 3, 4});
    Vector3 p{5, -6, 7};
    Support::ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}

TEST(Bounds, TransformedCoversRotatedBox) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    Bounds r = b.Transformed(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 45, 0), Vector3::One()));
    Support::ExpectNear(r.center, {10, 0, 0});
    EXPECT_NEAR(r.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(r.extents.y, 1.0f, 1e-4f);
}

/*
 * Checks how transforms in a parent chain combine, using a root and a child in one world with
 * numbers small enough to work out by hand. Local values are set on either object and world values
 * are read from the child, which covers composition, the inverse conversions and the refreshing of
 * cached results. Further tests cover changing parents, sibling order, turning about a point and a
 * scale of zero.
 */
#include "engine/scene/transform.hpp"

#include <gtest/gtest.h>

#include "engine/math/rotation.hpp"
#include "engine/scene/world.hpp"
#include "vec_near.hpp"

namespace vistaloom {
namespace {

class TransformTest : public testing::Test {
protected:
    World world;
    Transform& root = world.CreateGameObject("root").GetTransform();
    // Needs root as its parent, so it must stay declared after it.
    Transform& child = world.CreateGameObject("child", &root).GetTransform();
};

TEST_F(TransformTest, WorldValuesComposeDownTheChainAndFollowParentChanges) {
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalRotation(Euler({0, 90, 0}));
    root.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by 10 along
    // x.
    ExpectVecNear(child.Position(), {12, 0, 0});
    ExpectVecNear(child.Forward(), {1, 0, 0});
    ExpectVecNear(child.LossyScale(), {2, 2, 2});
    // A change above must reach a child whose values were already read (cached).
    root.SetLocalPosition({0, 5, 0});
    ExpectVecNear(child.Position(), {2, 5, 0});
    ExpectVecNear(child.TransformPoint({0, 0, 1}), {4, 5, 0});
    ExpectVecNear(child.InverseTransformPoint({4, 5, 0}), {0, 0, 1});
    ExpectVecNear(glm::vec3(child.WorldToLocalMatrix() * glm::vec4(4, 5, 0, 1)), {0, 0, 1});
    ExpectVecNear(child.InverseTransformDirection(child.Right()), {1, 0, 0});
    // The matrix and the rotation are cached apart: a change must reach both, whichever was read.
    root.SetLocalRotation(Euler({0, 0, 0}));
    // Only the position is read between the two rotation changes, so the child's cached rotation
    // is still out of date when the second one arrives. That must not stop the second change from
    // reaching the matrix as well.
    ExpectVecNear(child.Position(), {0, 5, 2});
    root.SetLocalRotation(Euler({0, 90, 0}));
    ExpectVecNear(child.Forward(), {1, 0, 0});
    ExpectVecNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, WorldSettersWriteTheMatchingLocalValues) {
    root.SetLocalPosition({1, 1, 1});
    root.SetLocalRotation(Euler({30, 0, 0}));
    child.SetPosition({3, 4, 5});
    child.SetRotation(Euler({0, 0, 45}));
    // Read after SetRotation on purpose: turning the child must not disturb the world position set
    // before it.
    ExpectVecNear(child.Position(), {3, 4, 5});
    EXPECT_LT(Angle(child.Rotation(), Euler({0, 0, 45})), 1e-3f);
    ExpectVecNear(child.EulerAngles(), {0, 0, 45}, 1e-3f);
    child.SetForward({0, 1, 1});
    ExpectVecNear(child.Forward(), glm::normalize(glm::vec3(0, 1, 1)));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAndRefusesCycles) {
    root.SetLocalPosition({5, 0, 0});
    root.SetLocalScale({2, 2, 2});
    Transform& other = world.CreateGameObject("other").GetTransform();
    other.SetLocalPosition({1, 2, 3});
    // Keeps the world values by default, so the local ones become ((1 - 5) / 2, 2 / 2, 3 / 2) =
    // (-2, 1, 1.5) with a local scale of a half.
    other.SetParent(&root);
    ExpectVecNear(other.Position(), {1, 2, 3});
    ExpectVecNear(other.LossyScale(), {1, 1, 1});
    // With false the local values are kept instead, and the object jumps in the world to (-2, 1,
    // 1.5).
    other.SetParent(nullptr, false);
    ExpectVecNear(other.Position(), other.LocalPosition());
    other.SetParent(&child, false);
    ExpectVecNear(other.LocalPosition(), {-2, 1, 1.5f});

    // By now other hangs below child, which hangs below root, so this would close a loop. A
    // refused call returns false and leaves the parent as it was.
    EXPECT_FALSE(root.SetParent(&other));
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_EQ(root.Parent(), nullptr);
    World elsewhere;
    Transform& foreign = elsewhere.CreateGameObject("foreign").GetTransform();
    // A parent from another world is refused too.
    EXPECT_FALSE(foreign.SetParent(&root));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& second = world.CreateGameObject("second", &root).GetTransform();
    Transform& third = world.CreateGameObject("third", &root).GetTransform();
    EXPECT_EQ(third.GetSiblingIndex(), 2u);
    third.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &third);
    EXPECT_EQ(root.GetChild(1), &child);
    // The order goes from third, child, second to third, second, child.
    child.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &child);
    // An index past the end is cut to the last place, giving third, child, second.
    second.SetSiblingIndex(99);
    EXPECT_EQ(root.GetChild(2), &second);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.Find("third"), &third);
    EXPECT_EQ(&child.Root(), &root);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    child.SetPosition({2, 0, 0});
    child.RotateAround({1, 0, 0}, {0, 1, 0}, 90.0f);
    // The offset from the pivot is (1, 0, 0). A quarter turn about y takes it to (0, 0, -1), and
    // the pivot is added back.
    ExpectVecNear(child.Position(), {1, 0, -1});
    ExpectVecNear(child.Forward(), {1, 0, 0});
    // The child's y axis still matches the world's, so this adds a plain second quarter turn.
    child.Rotate({0, 90, 0}, true);
    ExpectVecNear(child.Forward(), {0, 0, -1});
}

TEST_F(TransformTest, ZeroScaleDoesNotPoisonInverses) {
    root.SetLocalScale({0, 1, 1});
    const glm::vec3 local = child.InverseTransformPoint({3, 4, 5});
    EXPECT_FALSE(std::isnan(local.x));
    // The x axis is flattened and 3 cannot be recovered, so that part comes back as 0 while the
    // other two convert normally.
    ExpectVecNear(local, {0, 4, 5});
}

}  // namespace
}  // namespace vistaloom

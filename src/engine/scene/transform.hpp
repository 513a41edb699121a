// Position, rotation and scale of a GameObject relative to its parent, and the parent-child tree.
// World values are derived from the chain of parents and cached until something above changes.
// Children keep sibling order (UI draws and hit-tests in that order).
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace vistaloom {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform belongs to.
    GameObject& GetGameObject() const { return *gameObject; }

    // Local values, relative to the parent.
    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 scale);
    // Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World position.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    // World rotation.
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Product of the scales up the chain (exact without rotated non-uniform scales).
    glm::vec3 LossyScale() const;

    // World direction of local +Z.
    glm::vec3 Forward() const;
    // Turns the object so that its +Z points along `direction` (world), keeping up near +Y.
    void SetForward(glm::vec3 direction);
    // World direction of local +Y.
    glm::vec3 Up() const;
    // World direction of local +X.
    glm::vec3 Right() const;

    // Moves under `parent` (null for the root). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are. Refuses (returns false) a
    // parent that is this transform or one of its descendants, or one in another world.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    // The parent, null at the root.
    Transform* Parent() const { return parent; }
    // Top of this transform's chain.
    Transform& Root();
    // Number of direct children.
    std::size_t ChildCount() const { return children.size(); }
    // Child at sibling index i (0 first).
    Transform* GetChild(std::size_t i) const;
    // The first direct child whose object has this name, or null.
    Transform* Find(const std::string& name) const;
    // True when `ancestor` is this transform or above it.
    bool IsChildOf(const Transform& ancestor) const;
    // Position among the parent's children (0 for a root).
    std::size_t GetSiblingIndex() const;
    // Moves to position `index` among its siblings (clamped to the last).
    void SetSiblingIndex(std::size_t index);
    // Moves to the front (drawn first) or the back (drawn last) of its siblings.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local space to world space.
    const glm::mat4& LocalToWorldMatrix() const;
    // World space to local space.
    glm::mat4 WorldToLocalMatrix() const;
    // A local point in world space.
    glm::vec3 TransformPoint(glm::vec3 point) const;
    // A world point in local space.
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    // A local direction in world space (rotation only).
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    // A world direction in local space (rotation only).
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    // Turns about a world axis through a world point by `degrees`, moving and rotating the object.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Applies Euler angles in degrees, in local space (relativeToWorld false) or world space.
    void Rotate(glm::vec3 degrees, bool relativeToWorld = false);
    // Moves by a world offset.
    void Translate(glm::vec3 offset);

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void DetachFromParent();

    GameObject* gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // World values, recomputed when dirty: the matrix (every drawn object needs it each frame),
    // and apart from it the rotation and scale, which fewer ask for.
    void Refresh() const;
    void RefreshRotation() const;
    mutable glm::mat4 localToWorld{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale{1.0f};
    mutable bool dirty = true;
    mutable bool rotationDirty = true;
};

}  // namespace vistaloom

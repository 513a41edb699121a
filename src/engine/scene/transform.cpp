/*
 * Stores each node's position, rotation and scale relative to its parent and works out the world
 * pose on demand. Local setters flag the node and its subtree through MarkDirty; getters refresh
 * the ancestors first, then cache the result. The matrix has one flag, the world rotation and
 * lossy scale share another, so each is rebuilt only when read. World-space setters convert into
 * the parent's space and end in the local setters. SetParent also has the object refresh its
 * active state.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/math/rotation.hpp"
#include "engine/scene/game_object.hpp"

namespace vistaloom {
namespace {

// Divides per axis and gives 0 where the divisor is 0, so a flattened axis yields no infinity or
// NaN: (2, 2, 2) by (4, 0, 1) is (0.5, 0, 2).
glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b) {
    auto divide = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return glm::vec3(divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z));
}

}  // namespace

void Transform::MarkDirty() {
    // Both flags must be set to stop here. With only one set, the other cache may still be clean
    // further down and has to be flagged too.
    if (dirty && rotationDirty) {
        // Everything below is dirty already: a child is only clean while its parent is.
        return;
    }
    dirty = true;
    rotationDirty = true;
    for (Transform* child : children) {
        child->MarkDirty();
    }
}

void Transform::Refresh() const {
    if (!dirty) {
        return;
    }
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    glm::mat4 local(1.0f);
    local[0] = glm::vec4(r[0] * localScale.x, 0.0f);
    local[1] = glm::vec4(r[1] * localScale.y, 0.0f);
    local[2] = glm::vec4(r[2] * localScale.z, 0.0f);
    local[3] = glm::vec4(localPosition, 1.0f);
    if (parent != nullptr) {
        // The parent's matrix must be current before it is multiplied in; the recursion stops at
        // the first clean ancestor.
        parent->Refresh();
        localToWorld = parent->localToWorld * local;
    } else {
        localToWorld = local;
    }
    dirty = false;
}

// Composes rotation and scale apart from the matrix, since a rotation cannot be read back reliably
// from a matrix with zero or uneven scale. The lossy scale is a plain per-axis product that
// ignores rotations between levels.
void Transform::RefreshRotation() const {
    if (!rotationDirty) {
        return;
    }
    if (parent != nullptr) {
        parent->RefreshRotation();
        // Normalizing at each level keeps rounding errors from building up down a deep chain.
        worldRotation = glm::normalize(parent->worldRotation * localRotation);
        lossyScale = parent->lossyScale * localScale;
    } else {
        worldRotation = localRotation;
        lossyScale = localScale;
    }
    rotationDirty = false;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Other code relies on a unit rotation, for instance when it is turned into a matrix.
    localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return vistaloom::EulerAngles(localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Euler(degrees));
}

glm::vec3 Transform::Position() const {
    Refresh();
    return glm::vec3(localToWorld[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    // A local position is expressed in the parent's space, so this node's own rotation and scale
    // play no part.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    RefreshRotation();
    return worldRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    if (parent != nullptr) {
        // Solves world = parent * local for the local rotation.
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return vistaloom::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    RefreshRotation();
    return lossyScale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

void Transform::SetForward(glm::vec3 direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

// Only unlinks the two nodes; the caller has to mark the caches dirty and refresh the active
// state, as SetParent does.
void Transform::DetachFromParent() {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return true;
    }
    // IsChildOf counts the node itself, so this refuses self-parenting as well as cycles, either
    // of which would make the parent walks endless. Refusal leaves everything unchanged.
    if (newParent != nullptr &&
        (newParent->IsChildOf(*this) ||
         &newParent->GetGameObject().GetWorld() != &GetGameObject().GetWorld())) {
        return false;
    }
    // The world pose is read while the old parent is still linked. Reading it also cleans both
    // caches, so the MarkDirty below cannot stop early at this node.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    DetachFromParent();
    if (newParent != nullptr) {
        parent = newParent;
        newParent->children.push_back(this);
    }
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // With a world scale of 6 under a parent of scale 2, the local scale becomes 3; where the
        // parent's scale is 0 it becomes 0.
        SetLocalScale(parent != nullptr ? SafeDivide(scale, parent->LossyScale()) : scale);
    }
    // Runs last so that handlers triggered by the new parent's active state see the final links
    // and pose.
    GetGameObject().RefreshActiveState();
    return true;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

Transform* Transform::GetChild(std::size_t i) const {
    return i < children.size() ? children[i] : nullptr;
}

// Searches direct children only and returns the first match in sibling order, since names may
// repeat.
Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : children) {
        if (child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Larger
    // values are clamped to the end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent != nullptr) {
        // The size still counts this node, so it is one too high after the removal and gets
        // clamped to the last place.
        SetSiblingIndex(parent->children.size());
    }
}

// Returns a reference to the cache, whose contents change at a refresh after a later move; copy it
// to keep an old pose.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    // Undo the chain step by step: exact for zero scales too, where the inverse matrix is not.
    const glm::vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    // Undoes offset, rotation and scale in the reverse of the order Refresh applies them. With
    // position (10, 0, 0), no rotation and scale 2, the point (14, 0, 0) becomes (2, 0, 0).
    return SafeDivide(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}

// Applies rotation only, so the length is kept and neither scale nor position matters.
glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = AngleAxis(degrees, axis);
    // Turns the offset from the pivot: half a turn about the y axis through (1, 0, 0) takes (3, 0,
    // 0) to (-1, 0, 0). The same turn is then applied to the orientation.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::Rotate(glm::vec3 degrees, bool relativeToWorld) {
    const glm::quat turn = Euler(degrees);
    if (relativeToWorld) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // node's own axes.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(localRotation * turn);
    }
}

// The offset is along world axes, whatever the node's rotation.
void Transform::Translate(glm::vec3 offset) {
    SetPosition(Position() + offset);
}

}  // namespace vistaloom

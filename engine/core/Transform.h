#pragma once
// Position, rotation (degrees about z: the game is flat) and scale, with the object hierarchy.
// A negative x scale mirrors a figure to face left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    /// Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localEulerAngles() const { return {0.0f, 0.0f, localRotation_}; }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = e.z; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotation() const;
    void setRotation(float degrees);
    /// The scale seen in the world (product of the chain).
    Vector3 lossyScale() const;

    /// Local point to world.
    Vector3 TransformPoint(Vector3 local) const;
    /// World point to local.
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { localPosition_ += delta; }

    Transform* parent() const { return parent_; }
    /// Re-parents; keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A direct child by name, or a descendant by path "A/B".
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    std::string_view typeName() const override { return "Transform"; }

private:
    friend class GameObject;
    friend class Runtime;
    Vector3 localPosition_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float localRotation_ = 0.0f;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

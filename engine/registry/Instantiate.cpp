/*
 * Copies an object tree in two passes. Copier first creates each object and component, noting in a
 * shared context which copy stands for which source, and queues the pairs. CopyFields then fills
 * the queued pairs using that context. Copy checks the arguments, runs the passes in that order,
 * applies a position if one was given and activates the root last; the public functions differ
 * only in what they pass to it.
 */
#include "engine/registry/Instantiate.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/registry/ComponentRegistry.h"

namespace engine {

namespace {

struct CopiedComponent {
    Component* dst;
    const Component* src;
    const ComponentType* type;
};

class Copier {
  public:
    explicit Copier(ComponentRegistry& registry) : registry_(registry) {}

    // Creates one object with its components, then recurses into the children. Nothing but names,
    // tags, layers and flags is set here; field values wait until the whole tree has been mapped.
    GameObject* Node(const GameObject* src, GameObject* parent, bool isRoot) {
        const ComponentType* tt = registry_.TypeOf(*src->transform());
        if (!tt || !tt->isTransform()) {
            Log::Warningf("Instantiate: transform type of '{}' is not registered; a plain one is used",
                          src->name());
            tt = registry_.Find(std::type_index(typeid(Transform)));
        }
        // A copy made under an inert parent is created inert too.
        bool inert = parent && parent->isInert();
        GameObject* g = tt && tt->isTransform() ? tt->createObject(src->name(), parent, inert)
                                                : GameObject::Create(src->name(), parent);
        // Held inactive until every field is in place; the root is activated by the caller.
        if (isRoot) {
            g->SetActive(false);
            g->setName(src->name() + "(Clone)");
        } else {
            // A child can take its own flag at once, because the root above it is still inactive.
            g->SetActive(src->activeSelf());
        }
        g->setTag(src->tag());
        g->setLayer(src->layer());
        ctx_.Map(src, g);
        ctx_.Map(src->transform(), g->transform());
        copies_.push_back({g->transform(), src->transform(), tt});

        const auto& comps = src->components();
        // Starts at 1 because the transform was created with the object and is already queued.
        for (std::size_t i = 1; i < comps.size(); ++i) {
            const Component* c = comps[i];
            const ComponentType* t = registry_.TypeOf(*c);
            if (!t || !t->create) {
                Log::Warningf("Instantiate: a component of '{}' has no registered type; left out of the copy",
                              src->name());
                continue;
            }
            Component* d = g->AddComponentInstance(t->create());
            // The enabled flag is carried over separately from the fields, and only where both
            // sides are Behaviours.
            if (auto* sb = dynamic_cast<const Behaviour*>(c))
                if (auto* db = dynamic_cast<Behaviour*>(d)) db->setEnabled(sb->enabled());
            ctx_.Map(c, d);
            copies_.push_back({d, c, t});
        }
        for (Transform* child : src->transform()->children()) Node(child->gameObject(), g, false);
        return g;
    }

    // Must run after Node has returned for the root: a field may refer to an object that comes
    // later in the tree, and its mapping has to exist by then.
    void CopyFields() {
        for (auto& c : copies_) {
            if (c.type && c.type->copyFields) {
                // A transform without a registered field copier still gets its local position,
                // rotation and scale below.
                c.type->copyFields(*c.dst, *c.src, ctx_);
            } else if (auto* t = dynamic_cast<Transform*>(c.dst)) {
                auto* s = static_cast<const Transform*>(c.src);
                t->setLocalPosition(s->localPosition());
                t->setLocalRotation(s->localRotation());
                t->setLocalScale(s->localScale());
            }
        }
    }

  private:
    ComponentRegistry& registry_;
    CopyContext ctx_;
    std::vector<CopiedComponent> copies_;
};

GameObject* Copy(const GameObject* original, GameObject* parent, std::optional<Vector3> position,
                 float rotation, bool activate) {
    if (!original || !Runtime::Get().Lookup(original->id())) {
        Log::Error("Instantiate: the original is missing or destroyed");
        return nullptr;
    }
    if (parent && !Runtime::Get().Lookup(parent->id())) {
        Log::Error("Instantiate: the parent is destroyed");
        return nullptr;
    }
    if (parent && !parent->AcceptsChild("Instantiate", original->name())) return nullptr;
    ComponentRegistry* registry = ComponentRegistry::Current();
    if (!registry) {
        Log::Error("Instantiate: no component registry (engine not booted)");
        return nullptr;
    }
    Copier copier(*registry);
    GameObject* root = copier.Node(original, parent, true);
    copier.CopyFields();
    // Placed after the fields are copied, since the copied local position and rotation would
    // otherwise overwrite it.
    if (position) {
        root->transform()->setPosition(*position);
        root->transform()->setRotation(rotation);
    }
    // An original that is itself switched off gives a copy that stays off.
    if (activate) root->SetActive(original->activeSelf());
    return root;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    return Copy(original, parent, std::nullopt, 0.0f, true);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation, GameObject* parent) {
    return Copy(original, parent, position, rotation, true);
}

GameObject* InstantiateInactive(const GameObject* original, GameObject* parent) {
    return Copy(original, parent, std::nullopt, 0.0f, false);
}

}  // namespace engine

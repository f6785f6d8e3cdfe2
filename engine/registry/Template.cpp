/*
 * Builds an inert object tree from JSON in two passes. Builder's Node creates objects and
 * components recursively and queues each block of fields; ReadFields then decodes the queue
 * against the finished tree. The first failure is kept as the error and ends the build, after
 * which BuildTemplate destroys whatever was made and reports the message. BuildTemplateFromText
 * only parses the text and hands the result on.
 */
#include "engine/registry/Template.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/registry/ComponentRegistry.h"

namespace engine {

namespace {

// The root counts as depth 0, so depth 64 is still accepted and 65 is refused.
constexpr int kMaxTreeDepth = 64;

struct PendingFields {
    Ref<Component> component;
    const ComponentType* type;
    // Points into the caller's JSON, which has to stay alive until ReadFields is done.
    const OrderedJson* fields;
    std::string where;  // "object path (Type)"
};

class Builder {
  public:
    explicit Builder(ComponentRegistry& registry) : registry_(registry) {}

    // Builds one object and its subtree, or returns null once anything in it is refused. The path
    // is the parent's: with path "Panel" and name "Label", messages from here on say
    // "Panel/Label".
    GameObject* Node(const OrderedJson& j, GameObject* parent, const std::string& path, int depth) {
        if (depth > kMaxTreeDepth) return Fail(path, "objects nested too deeply");
        if (!j.is_object()) return Fail(path, "an object must be a JSON object");
        std::string name = "GameObject";
        if (!Text(j, "name", name, path)) return nullptr;
        std::string here = path.empty() ? name : path + "/" + name;

        const OrderedJson* tj = Member(j, "transform");
        if (tj && !tj->is_object()) return Fail(here, "'transform' must be an object");
        std::string transformType = "Transform";
        if (tj && !Text(*tj, "type", transformType, here)) return nullptr;
        const ComponentType* tt = registry_.Find(transformType);
        if (!tt || !tt->isTransform()) return Fail(here, "unknown transform type '" + transformType + "'");
        GameObject* g = tt->createObject(name, parent, true);
        // Noted as soon as the root exists, so that BuildTemplate can destroy a half-built tree
        // even though Node returns null.
        if (!parent) root_ = g;
        // The whole transform object is queued, its "type" entry included, whereas a component
        // queues only its "fields" member.
        if (tj)
            pending_.push_back({Ref<Component>(g->transform()), tt, tj, here + " (" + transformType + ")"});

        // Starts from the tag the new object already has, so a template without one leaves it
        // unchanged.
        std::string tag = g->tag();
        if (!Text(j, "tag", tag, here)) return nullptr;
        g->setTag(tag);
        if (const OrderedJson* l = Member(j, "layer")) {
            if (!l->is_number_integer()) return Fail(here, "'layer' must be a whole number");
            g->setLayer(l->get<int>());
        }
        if (const OrderedJson* a = Member(j, "active")) {
            if (!a->is_boolean()) return Fail(here, "'active' must be true or false");
            g->SetActive(a->get<bool>());
        }
        if (const OrderedJson* comps = Member(j, "components")) {
            if (!comps->is_array()) return Fail(here, "'components' must be a list");
            for (const OrderedJson& cj : *comps)
                if (!AddComponentFrom(cj, g, here)) return nullptr;
        }
        if (const OrderedJson* kids = Member(j, "children")) {
            if (!kids->is_array()) return Fail(here, "'children' must be a list");
            for (const OrderedJson& kj : *kids)
                if (!Node(kj, g, here, depth + 1)) return nullptr;
        }
        return g;
    }

    // Runs in the order of creation and stops at the first component whose fields are refused. It
    // needs the complete tree, because a field may name an object built after its own component.
    bool ReadFields() {
        for (auto& p : pending_) {
            Component* c = p.component.get();
            // A component that no longer exists by now is skipped without an error.
            if (!c) continue;
            if (!p.type->readFields) {
                // A type whose fields the registry cannot see would drop every value quietly.
                if (p.fields->is_object() && !p.fields->empty())
                    Log::Warningf("{}: the type declares no fields; the template's fields are ignored", p.where);
                continue;
            }
            // A fresh context for each component, so the error read below belongs to this one.
            ReadContext ctx;
            ctx.root = root_;
            if (!p.type->readFields(*c, *p.fields, ctx)) {
                Fail(p.where, ctx.error());
                return false;
            }
        }
        return true;
    }

    GameObject* root() const { return root_; }
    const std::string& error() const { return error_; }

  private:
    bool AddComponentFrom(const OrderedJson& cj, GameObject* g, const std::string& here) {
        if (!cj.is_object()) return Fail(here, "a component must be an object");
        std::string typeName;
        if (!Text(cj, "type", typeName, here)) return false;
        const ComponentType* t = registry_.Find(typeName);
        // A type that is registered but has no create function is refused just like an unknown
        // name.
        if (!t || !t->create) return Fail(here, "unknown component type '" + typeName + "'");
        Component* c = g->AddComponentInstance(t->create());
        if (const OrderedJson* e = Member(cj, "enabled")) {
            if (!e->is_boolean()) return Fail(here, "'enabled' of " + typeName + " must be true or false");
            // The flag's JSON type is checked for every component, but the value has an effect
            // only on a Behaviour.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->setEnabled(e->get<bool>());
        }
        if (const OrderedJson* f = Member(cj, "fields"))
            pending_.push_back({Ref<Component>(c), t, f, here + " (" + typeName + ")"});
        return true;
    }

    static const OrderedJson* Member(const OrderedJson& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // Reads an optional text. A missing key counts as success and leaves out as it was, which is
    // how callers supply defaults; a present value that isn't a string, null included, is a
    // failure.
    bool Text(const OrderedJson& j, const char* key, std::string& out, const std::string& here) {
        const OrderedJson* v = Member(j, key);
        if (!v) return true;
        if (!v->is_string()) return Fail(here, std::string("'") + key + "' must be a text");
        out = v->get<std::string>();
        return true;
    }
    // Converts to false or to a null object, so each builder step can return it.
    struct Failed {
        operator bool() const { return false; }
        operator GameObject*() const { return nullptr; }
    };
    Failed Fail(const std::string& where, const std::string& what) {
        // Only the first reason is kept. The place is empty when the root fails before its name is
        // known, giving for example "(root): an object must be a JSON object".
        if (error_.empty()) error_ = (where.empty() ? std::string("(root)") : where) + ": " + what;
        return {};
    }

    ComponentRegistry& registry_;
    GameObject* root_ = nullptr;
    std::vector<PendingFields> pending_;
    std::string error_;
};

}  // namespace

GameObject* BuildTemplate(const OrderedJson& j, std::string_view where, std::string* error) {
    ComponentRegistry* registry = ComponentRegistry::Current();
    if (!registry) {
        Log::Errorf("Template {}: no component registry (engine not booted)", where);
        return nullptr;
    }
    Builder b(*registry);
    GameObject* root = b.Node(j, nullptr, "", 0);
    bool ok = root && b.ReadFields();
    if (!ok) {
        // The root is null here if the failure came before the first object was created.
        if (GameObject* partial = b.root()) Object::DestroyImmediate(partial);
        std::string message = std::string(where) + ": " + b.error();
        if (error)
            *error = message;
        else
            Log::Errorf("Template refused: {}", message);
        return nullptr;
    }
    return root;
}

GameObject* BuildTemplateFromText(std::string_view text, std::string_view where, std::string* error) {
    OrderedJson j;
    std::string why;
    if (!ParseJsonText(text, j, &why)) {
        std::string message = std::string(where) + ": " + why;
        if (error)
            *error = message;
        else
            Log::Errorf("Template refused: {}", message);
        return nullptr;
    }
    return BuildTemplate(j, where, error);
}

}  // namespace engine

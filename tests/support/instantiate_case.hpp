// Checks that World::Instantiate copies every authored setting of a component type. A case builds
// the component twice, once left at its defaults and once with every setting changed, and lists
// its settings as "name=value" lines; the test asks that every line of the authored one differs
// from the default (so the case really exercises each setting) and that the copy's lines equal the
// original's. References are described relative to the object being copied, a path inside its
// tree or the name of something outside it, so a copy that still points into the original's tree
// reads differently from one that points at its own parts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom::testing {

// Where `target` lies seen from `root`: "tree:child/grandchild/", "outside:name" or "null".
inline std::string Where(const GameObject& root, const GameObject* target) {
    if (target == nullptr) {
        return "null";
    }
    std::string path;
    for (const Transform* at = &target->GetTransform(); at != nullptr; at = at->Parent()) {
        if (at == &root.GetTransform()) {
            return "tree:" + path;
        }
        path = at->GetGameObject().Name() + "/" + path;
    }
    return "outside:" + target->Name();
}

class SettingsLines {
public:
    explicit SettingsLines(const GameObject& object) : root(object) {}

    template <class T>
    SettingsLines& Add(const char* name, const T& value) {
        std::ostringstream out;
        Show(out, value);
        lines.push_back(std::string(name) + "=" + out.str());
        return *this;
    }
    // A reference to an object, a transform or a component, by where it lies.
    SettingsLines& Ref(const char* name, const GameObject* target) {
        lines.push_back(std::string(name) + "=" + Where(root, target));
        return *this;
    }
    SettingsLines& Ref(const char* name, const Transform* target) {
        return Ref(name, target != nullptr ? &target->GetGameObject() : nullptr);
    }
    template <class C>
    requires std::is_base_of_v<Component, C> SettingsLines& Ref(const char* name, const C* target) {
        return Ref(name, target != nullptr ? &target->GetGameObject() : nullptr);
    }
    // The enabled flag every component carries.
    SettingsLines& Enabled(const Component& component) {
        return Add("enabled", component.Enabled());
    }

    operator std::vector<std::string>() const { return lines; }

private:
    template <class T>
    static void Show(std::ostream& out, const T& value) {
        if constexpr (std::is_enum_v<T>) {
            out << static_cast<long long>(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            out << (value ? "true" : "false");
        } else {
            out << value;
        }
    }
    static void Show(std::ostream& out, const glm::vec2& v) { out << v.x << "," << v.y; }
    static void Show(std::ostream& out, const glm::vec3& v) {
        out << v.x << "," << v.y << "," << v.z;
    }
    static void Show(std::ostream& out, const glm::vec4& v) {
        out << v.x << "," << v.y << "," << v.z << "," << v.w;
    }
    static void Show(std::ostream& out, const glm::quat& q) {
        out << q.w << "," << q.x << "," << q.y << "," << q.z;
    }
    static void Show(std::ostream& out, const void* pointer) {
        if (pointer == nullptr) {
            out << "null";
        } else {
            out << pointer;
        }
    }
    template <class T>
    static void Show(std::ostream& out, const std::shared_ptr<T>& pointer) {
        Show(out, static_cast<const void*>(pointer.get()));
    }
    template <class T>
    static void Show(std::ostream& out, const std::optional<T>& value) {
        if (value) {
            Show(out, *value);
        } else {
            out << "none";
        }
    }
    template <class T>
    static void Show(std::ostream& out, const std::vector<T>& values) {
        out << "[";
        for (const T& value : values) {
            Show(out, value);
            out << ";";
        }
        out << "]";
    }
    template <class R, class... A>
    static void Show(std::ostream& out, const std::function<R(A...)>& function) {
        out << (function ? "set" : "empty");
    }

    const GameObject& root;
    std::vector<std::string> lines;
};

struct InstantiateCase {
    std::string type;
    // Adds the component to `object`, with the children and outside objects it points at; with
    // `authored`, every setting off its default.
    std::function<void(GameObject& object, bool authored)> build;
    // The settings of the component on `object`, one line each.
    std::function<std::vector<std::string>(const GameObject& object)> settings;
};

// A case for component C: `author` changes every setting (given the component and its object),
// `list` lists them; the enabled flag, which every case switches off, comes first.
template <class C>
InstantiateCase ComponentCase(const char* type, std::function<void(C&, GameObject&)> author,
                              std::function<void(SettingsLines&, const C&)> list) {
    return {type,
            [author](GameObject& object, bool authored) {
                C& component = object.AddComponent<C>();
                if (authored) {
                    component.SetEnabled(false);
                    author(component, object);
                }
            },
            [list](const GameObject& object) -> std::vector<std::string> {
                SettingsLines lines(object);
                const C& component = *object.GetComponent<C>();
                lines.Enabled(component);
                list(lines, component);
                return lines;
            }};
}

// A case for a component whose only setting is the enabled flag.
template <class C>
InstantiateCase FlagOnlyCase(const char* type) {
    return ComponentCase<C>(
        type, [](C&, GameObject&) {}, [](SettingsLines&, const C&) {});
}

// Names the case in test output.
inline void PrintTo(const InstantiateCase& c, std::ostream* out) {
    *out << c.type;
}

// Builds the case's default and authored objects in `world`, instantiates the authored one and
// compares.
inline void ExpectInstantiateCopiesSettings(World& world, const InstantiateCase& c) {
    GameObject& plain = world.CreateGameObject("plain");
    c.build(plain, false);
    GameObject& original = world.CreateGameObject("original");
    c.build(original, true);
    const GameObject& copy = world.Instantiate(original);

    const std::vector<std::string> defaults = c.settings(plain);
    const std::vector<std::string> authored = c.settings(original);
    ASSERT_EQ(authored.size(), defaults.size());
    for (std::size_t i = 0; i < authored.size(); ++i) {
        EXPECT_NE(authored[i], defaults[i]) << "the case leaves this setting at its default";
    }
    EXPECT_EQ(c.settings(copy), authored);
}

}  // namespace vistaloom::testing

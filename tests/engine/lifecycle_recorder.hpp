// A component that writes each lifecycle call it gets to a shared log, as "<tag>.<Call>".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class LifecycleRecorder : public Cloneable<LifecycleRecorder> {
public:
    LifecycleRecorder(std::vector<std::string>& sink, std::string name)
        : log(&sink), tag(std::move(name)) {}

    std::vector<std::string>* log;
    std::string tag;
    LifecycleRecorder* partner = nullptr;  // a reference remapped by Instantiate

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override { Write("Update"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnCloned(const CloneMap& map) override;

private:
    void Write(const std::string& call) { log->push_back(tag + "." + call); }
};

}  // namespace vistaloom

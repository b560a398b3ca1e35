#pragma once

// A component that writes each lifecycle call it gets into a shared journal as "name.Call", so a
// test can compare the whole order at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    std::function<void()> onUpdate;  // runs inside Update, after it is journaled

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_.push_back(name_ + "." + call); }

    Journal& journal_;
    std::string name_;
};

}  // namespace engine::test

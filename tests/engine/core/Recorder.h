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

    // Run inside their call, after it is journaled.
    std::function<void()> onUpdate, onDisable, onDestroy;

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
    void OnDisable() override { NoteAndRun("OnDisable", onDisable); }
    void OnDestroy() override { NoteAndRun("OnDestroy", onDestroy); }

private:
    void Note(const char* call) { journal_.push_back(name_ + "." + call); }
    void NoteAndRun(const char* call, const std::function<void()>& then) {
        Note(call);
        if (then) {
            then();
        }
    }

    Journal& journal_;
    std::string name_;
};

}  // namespace engine::test

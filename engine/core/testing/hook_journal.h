#pragma once
// A component that writes every hook it receives into a shared journal, for tests of the order in
// which the engine calls hooks.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class JournalingComponent : public Component {
 public:
  explicit JournalingComponent(Journal* journal, std::string label = {})
      : journal_(journal), label_(std::move(label)) {}

  // Runs inside OnWake, after the entry is written.
  std::function<void(JournalingComponent&)> onAwake;
  std::function<void(JournalingComponent&)> onUpdate;

  void OnWake() override {
    Note("OnWake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnQuit() override { Note("OnQuit"); }

 private:
  void Note(const char* hook) {
    journal_->push_back((label_.empty() ? sceneObject().name() : label_) + "." + hook);
  }
  Journal* journal_;
  std::string label_;
};

}  // namespace engine::testing

#pragma once
// Window templates for the window tests: each an active object under one inactive holder (as the
// app keeps its templates), and a window naming it. Made under the current engine.

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "interstitials/windows/interstitial_window.h"

namespace pianino::testing {

class WindowTemplates {
 public:
  WindowTemplates() : holder_(engine::SceneObject::Create("window templates")) {
    holder_->SetActiveOwn(false);
  }

  std::shared_ptr<InterstitialWindow> Window(const std::string& id) {
    engine::SceneObject* windowTemplate =
        engine::SceneObject::Create(id + " template", &holder_->node());
    return std::make_shared<InterstitialWindow>(id, windowTemplate);
  }

 private:
  engine::SceneObject* holder_;
};

}  // namespace pianino::testing

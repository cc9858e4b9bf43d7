#pragma once
// InterstitialWindow: one window that interstitials show, made at build time: its id, by which
// windows are matched, and the template of the user interface created when it first opens.
// Records and buttons point at a window that outlives them. Main thread only.

#include <string>

#include "engine/core/scene_object.h"

namespace pianino {

class InterstitialWindow {
 public:
  InterstitialWindow(std::string id, engine::Ref<engine::SceneObject> windowTemplate)
      : id_(std::move(id)), windowTemplate_(windowTemplate) {}

  const std::string& Id() const { return id_; }
  // Null once the template's object is gone.
  engine::SceneObject* windowTemplate() const { return windowTemplate_.get(); }

  // Asks whoever listens to the hub (the window controller) to open (true) or close (false) it.
  void ActivateInterstitialWindow(bool status);

 private:
  std::string id_;
  engine::Ref<engine::SceneObject> windowTemplate_;
};

}  // namespace pianino

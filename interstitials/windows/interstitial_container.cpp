/*
 * Scans the record list in order for an id, and lets a waking container claim the registry only
 * while no living one holds it.
 */
#include "interstitials/windows/interstitial_container.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace pianino {

InterstitialData* InterstitialContainer::operator[](std::string_view id) const {
  // Null entries are skipped, and ids must match in full.
  const auto found = std::find_if(interstitialDatas.begin(), interstitialDatas.end(),
                                  [&](const auto& record) { return record && record->Id() == id; });
  return found == interstitialDatas.end() ? nullptr : *found;
}

void InterstitialContainer::OnWake() {
  if (Instance_) return;
  Instance_ = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
}

}  // namespace pianino

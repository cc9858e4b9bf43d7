/*
 * Shows a window until a stored integer turns 0: Start ties the button to Click, which reads the
 * integer, shows the window and then stores 0.
 */
#include "instrument/open_ai_info.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"

namespace pianino {

void OpenAIInfo::Start() {
  button_ = GetComponent<engine::Button>();
  if (!button_) {
    engine::Log::Error("OpenAIInfo on " + sceneObject().name() +
                       " finds no Button on its object: add the button that opens the "
                       "explanation");
    return;
  }
  click_ = button_->onClick.Add([this] { Click(); });
}

void OpenAIInfo::OnDestroy() {
  if (button_) button_->onClick.Remove(click_);
}

void OpenAIInfo::Click() {
  const std::string key(canOpenPrefs);
  // A key never stored reads as 1, so the first press passes.
  if (engine::SettingsStore::GetInt(key, 1) == 0) return;
  // Returning here leaves the stored value alone, so the one showing is not used up.
  if (!infoAI) {
    engine::Log::Error("OpenAIInfo on " + sceneObject().name() +
                       " has no explanation window to show: set infoAI in the scene");
    return;
  }
  infoAI->ShowView();
  engine::SettingsStore::SetInt(key, 0);
  engine::SettingsStore::Save();
}

}  // namespace pianino

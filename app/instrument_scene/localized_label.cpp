/*
 * Makes a label translatable by attaching CustomLocalizeView to its object and letting its text
 * shrink.
 */
#include "app/instrument_scene/localized_label.h"

#include "engine/core/scene_object.h"
#include "localization/custom_localize_view.h"

namespace pianino {

void LocalizeLabel(engine::Text& label) {
  label.shrinkToFit = true;
  label.sceneObject().AddComponent<CustomLocalizeView>();
}

}  // namespace pianino

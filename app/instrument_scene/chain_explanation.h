#pragma once
// The chord chains' explanation: a window over the chords panel, hidden until the first chain
// is shown, when OpenAIInfo on the chords' unseen info button fades it in. It lies on the panel,
// so it leaves with it and never covers the other panels.

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace pianino {

void BuildChainExplanation(engine::SceneObject& chordsPanel, engine::Button& infoButton);

}  // namespace pianino

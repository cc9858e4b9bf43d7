#pragma once
// What the three slide-in panels are built on: a face filling the panel area, drawn under the
// notices shown over that area, and, for the two lists, a scrolling list inside it.

#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "engine/ui/builders.h"

namespace pianino {

engine::ui::Made<engine::Image> MakePanelFace(const InstrumentScreen& screen,
                                              const std::string& name);

// A scrolling list named `name` filling `panel`; returns its content, renamed `contentName`,
// under which the rows go.
engine::SceneObject& MakePanelList(engine::SceneObject& panel, const std::string& name,
                                   const std::string& contentName, float rowSpacing);

}  // namespace pianino

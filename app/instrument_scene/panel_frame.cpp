/*
 * Builds a panel's face and the scrolling list inside it from the palette's one inset. The face
 * keeps kInset, 16, from the panel area's edges and the list half of that from the panel's, so a
 * list filling such a face lies 24 units inside the area.
 */
#include "app/instrument_scene/panel_frame.h"

#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"

namespace pianino {

engine::ui::Made<engine::Image> MakePanelFace(const InstrumentScreen& screen,
                                              const std::string& name) {
  const auto panel =
      engine::ui::MakeImage(name, screen.panelArea->sceneObject(), palette::kPanelFace);
  panel.rect().Stretch(palette::kInset);
  // Notices shown over the panel area stay above the panels.
  panel->node().MoveFirst();
  return panel;
}

engine::SceneObject& MakePanelList(engine::SceneObject& panel, const std::string& name,
                                   const std::string& contentName, float rowSpacing) {
  const auto list = engine::ui::MakeScrollList(name, panel, rowSpacing);
  list.rect().Stretch(palette::kInset / 2);
  engine::SceneObject& rows = list->content->sceneObject();
  rows.SetName(contentName);
  return rows;
}

}  // namespace pianino

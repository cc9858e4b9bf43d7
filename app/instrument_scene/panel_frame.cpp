#include "app/instrument_scene/panel_frame.h"

#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui_rect.h"

namespace pianino {

engine::Image* MakePanelFace(const InstrumentScreen& screen, const std::string& name) {
  engine::Image* panel = engine::ui::MakeImage(name, *screen.panelArea, palette::kPanelFace);
  static_cast<engine::UiRect&>(panel->transform()).Stretch(palette::kInset);
  // Notices shown over the panel area stay above the panels.
  panel->transform().MoveFirst();
  return panel;
}

engine::SceneObject& MakePanelList(engine::SceneObject& panel, const std::string& name,
                                   const std::string& contentName, float rowSpacing) {
  engine::ScrollRect* list = engine::ui::MakeScrollList(name, panel, rowSpacing);
  static_cast<engine::UiRect&>(list->transform()).Stretch(palette::kInset / 2);
  engine::SceneObject& rows = list->content->sceneObject();
  rows.SetName(contentName);
  return rows;
}

}  // namespace pianino

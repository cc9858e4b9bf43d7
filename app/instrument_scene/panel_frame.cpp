#include "app/instrument_scene/panel_frame.h"

#include "app/instrument_scene/palette.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_transform.h"

namespace pianino {

engine::Image* MakePanelFace(const InstrumentScreen& screen, const std::string& name) {
  engine::Image* panel = engine::ui::MakeImage(name, *screen.panelArea, palette::kPanelFace);
  static_cast<engine::RectTransform&>(panel->transform()).Stretch(palette::kInset);
  // Notices shown over the panel area stay above the panels.
  panel->transform().SetAsFirstSibling();
  return panel;
}

engine::GameObject& MakePanelList(engine::GameObject& panel, const std::string& name,
                                  const std::string& contentName, float rowSpacing) {
  engine::ScrollRect* list = engine::ui::MakeScrollList(name, panel, rowSpacing);
  static_cast<engine::RectTransform&>(list->transform()).Stretch(palette::kInset / 2);
  engine::GameObject& rows = list->content->gameObject();
  rows.SetName(contentName);
  return rows;
}

}  // namespace pianino

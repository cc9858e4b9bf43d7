// The recordings' part of the instrument screen: the panel records_panel over the panel area, with
// core_record, the scrolling list whose content, parenlRecList, receives one
// row per recording (newest on top), the row template, the notice shown while nothing is listed
// and the play button's two pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/instrument_scene/instrument_scene.h"
#include "app/instrument_scene/palette.h"
#include "app/instrument_scene/panel_frame.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_element.h"
#include "recording/core_record.h"
#include "recording/record_state.h"

namespace pianino {

namespace {

using namespace palette;

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

constexpr float kRowHeight = 72;
constexpr float kRowSpacing = 6;
constexpr float kButtonSize = 56;
constexpr float kTimeWidth = 150;
constexpr int kNameSize = 30;
constexpr int kLengthSize = 22;
constexpr Color kHighlight = Color::Rgb(64, 92, 138);  // white text reads on it and beside it
constexpr Color kDiscInk = kPanelFace;                 // the disc's marks in the panel's colour
constexpr Color kPlayingInk = Color::Rgb(200, 40, 48);
constexpr Color kQuiet = Color::Rgb(170, 178, 192);
constexpr Color kHidden = Color::Rgb(255, 255, 255, 0);  // what record_state shows unselected

// A light disc with a dark triangle to play and a red square while playing.
std::shared_ptr<engine::Sprite> PaintPlayPicture(const std::string& name, bool playing) {
  constexpr int kSize = 64;
  constexpr float kRadius = kSize / 2.0f, kMark = 13;
  return engine::Sprite::Paint(name, kSize, kSize, [=](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
    if (std::hypot(dx, dy) > kRadius) return Color::Clear();
    if (playing) return std::max(std::abs(dx), std::abs(dy)) < kMark ? kPlayingInk : kPaper;
    // The triangle's tip points right, its centre of mass near the disc's.
    const float across = dx + kMark / 3;
    const bool inside = across > -kMark && across < kMark && std::abs(dy) < (kMark - across) / 2;
    return inside ? kDiscInk : kPaper;
  });
}

engine::Text* RowLabel(const std::string& name, SceneObject& row, int size, Color color,
                       engine::TextAnchor alignment) {
  engine::Text* label = engine::ui::MakeText(name, row, "", size, color);
  label->alignment = alignment;
  label->wrap = false;
  return label;
}

// Child 0 the name and child 1 the length, one above the other beside the play button; the
// running time at the right. Its own picture is the highlight, hidden until the row is played.
SceneObject* BuildRowTemplate(SceneObject& panel, const std::shared_ptr<engine::Sprite>& play) {
  engine::Image* face =
      engine::ui::MakeImage("record_row_template", panel, kHidden,
                            engine::Sprite::RoundedBox("record_row", 14, kHighlight));
  face->takesPointer = false;  // drags between buttons still scroll the list
  SceneObject& row = face->sceneObject();
  row.AddComponent<engine::LayoutElement>()->preferredHeight = kRowHeight;
  const float textLeft = 2 * kInset + kButtonSize;

  engine::Text* name =
      RowLabel("name", row, kNameSize, Color::White(), engine::TextAnchor::LowerLeft);
  static_cast<UiRect&>(name->transform())
      .SetAnchors({0, 0.45f}, {1, 1}, {textLeft, 0}, {-kTimeWidth, -6});
  engine::Text* length =
      RowLabel("length", row, kLengthSize, kQuiet, engine::TextAnchor::UpperLeft);
  static_cast<UiRect&>(length->transform())
      .SetAnchors({0, 0}, {1, 0.45f}, {textLeft, 6}, {-kTimeWidth, 0});

  engine::Button* button =
      engine::ui::MakeButton(record_state::PLAY_BUTTON, row, "", Color::White(), play);
  static_cast<UiRect&>(button->transform())
      .Place({0, 0.5f}, {kButtonSize, kButtonSize}, {kInset, 0});

  engine::Text* time = RowLabel(record_state::TIME_LABEL, row, kNameSize, Color::White(),
                                engine::TextAnchor::MiddleRight);
  static_cast<UiRect&>(time->transform())
      .SetAnchors({1, 0}, {1, 1}, {-kTimeWidth, 0}, {-kInset, 0});

  row.SetActive(false);
  return &row;
}

SceneObject* BuildNotice(SceneObject& panel) {
  engine::Text* notice = engine::ui::MakeText(
      "alert_no_recs", panel, "No recordings yet: press the record button to make one", 30, kQuiet);
  static_cast<UiRect&>(notice->transform()).Stretch(2 * kInset);
  return &notice->sceneObject();
}

}  // namespace

void BuildRecordsView(const InstrumentScreen& screen) {
  engine::Image* panel = MakePanelFace(screen, "records_panel");
  SceneObject& rows =
      MakePanelList(panel->sceneObject(), "records_list", "parenlRecList", kRowSpacing);

  const std::array<std::shared_ptr<engine::Sprite>, 2> pictures{
      PaintPlayPicture("record_play", false), PaintPlayPicture("record_stop", true)};
  auto* records = panel->sceneObject().AddComponent<core_record>();
  records->recordRowTemplate = BuildRowTemplate(panel->sceneObject(), pictures[0]);
  records->parenlRecList = &rows.transform();
  records->_statePlayBtn = pictures;
  records->alertNoHaveRecs = BuildNotice(panel->sceneObject());
}

}  // namespace pianino

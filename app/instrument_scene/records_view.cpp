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
#include "app/instrument_scene/localized_label.h"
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

constexpr float kRowHeight = 72;
constexpr float kRowSpacing = 6;
constexpr float kButtonSize = 56;
constexpr float kTimeWidth = 150;
constexpr int kNameSize = 30;
constexpr int kLengthSize = 22;
constexpr Color kDiscInk = kPanelFace;  // the disc's marks in the panel's colour

// A light disc with a dark triangle to play and a red square while playing.
std::shared_ptr<engine::Sprite> PaintPlayPicture(const std::string& name, bool playing) {
  constexpr int kSize = 64;
  constexpr float kRadius = kSize / 2.0f, kMark = 13;
  return engine::Sprite::Paint(name, kSize, kSize, [=](int x, int y) {
    const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
    if (std::hypot(dx, dy) > kRadius) return Color::Clear();
    if (playing) return std::max(std::abs(dx), std::abs(dy)) < kMark ? kStopRed : kPaper;
    // The triangle's tip points right, its centre of mass near the disc's.
    const float across = dx + kMark / 3;
    const bool inside = across > -kMark && across < kMark && std::abs(dy) < (kMark - across) / 2;
    return inside ? kDiscInk : kPaper;
  });
}

engine::ui::Made<engine::Text> RowLabel(const std::string& name, SceneObject& row, int size,
                                        Color color, engine::TextAnchor alignment) {
  const auto label = engine::ui::MakeText(name, row, "", size, color);
  label->alignment = alignment;
  label->wrap = false;
  return label;
}

// Child 0 the name and child 1 the length, one above the other beside the play button; the
// running time at the right. Its own picture is the highlight, hidden until the row is played.
SceneObject* BuildRowTemplate(SceneObject& panel, const std::shared_ptr<engine::Sprite>& play) {
  const auto face = engine::ui::MakeImage("record_row_template", panel, kUnlitRow,
                                          engine::Sprite::RoundedBox("record_row", 14, kHighlight));
  face->takesPointer = false;  // drags between buttons still scroll the list
  SceneObject& row = face.object();
  row.AddComponent<engine::LayoutElement>()->preferredHeight = kRowHeight;
  const float textLeft = 2 * kInset + kButtonSize;

  RowLabel("name", row, kNameSize, kLightInk, engine::TextAnchor::LowerLeft)
      .rect()
      .SetAnchors({0, 0.45f}, {1, 1}, {textLeft, 0}, {-kTimeWidth, -6});
  RowLabel("length", row, kLengthSize, kQuietInk, engine::TextAnchor::UpperLeft)
      .rect()
      .SetAnchors({0, 0}, {1, 0.45f}, {textLeft, 6}, {-kTimeWidth, 0});
  engine::ui::MakeButton(record_state::PLAY_BUTTON, row, "", Color::White(), play)
      .rect()
      .Place({0, 0.5f}, {kButtonSize, kButtonSize}, {kInset, 0});
  RowLabel(record_state::TIME_LABEL, row, kNameSize, kLightInk, engine::TextAnchor::MiddleRight)
      .rect()
      .SetAnchors({1, 0}, {1, 1}, {-kTimeWidth, 0}, {-kInset, 0});

  row.SetActive(false);
  return &row;
}

SceneObject* BuildNotice(SceneObject& panel) {
  const auto notice =
      engine::ui::MakeText("alert_no_recs", panel, "[records_empty]", 30, kQuietInk);
  notice.rect().Stretch(2 * kInset);
  LocalizeLabel(*notice);
  return &notice.object();
}

}  // namespace

RecordsView BuildRecordsView(const InstrumentScreen& screen) {
  const auto face = MakePanelFace(screen, "records_panel");
  SceneObject& panel = face.object();
  SceneObject& rows = MakePanelList(panel, "records_list", "parenlRecList", kRowSpacing);

  const std::array<std::shared_ptr<engine::Sprite>, 2> pictures{
      PaintPlayPicture("record_play", false), PaintPlayPicture("record_stop", true)};
  auto* records = panel.AddComponent<core_record>();
  records->recordRowTemplate = BuildRowTemplate(panel, pictures[0]);
  records->parenlRecList = &rows.transform();
  records->_statePlayBtn = pictures;
  records->alertNoHaveRecs = BuildNotice(panel);
  return {&face.rect()};
}

}  // namespace pianino

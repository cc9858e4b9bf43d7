// The recordings' part of the instrument screen: the panel records_panel over the panel area, with
// core_record, the scrolling list whose content, parenlRecList, receives one
// row per recording (newest on top), the row template (with its rename, folder and delete
// buttons and the undo offered after a delete), the notice shown while nothing is listed, the
// play button's two pictures and the window in which a recording's new name is typed.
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
#include "recording/record_actions.h"
#include "recording/record_rename.h"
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
constexpr float kActionSize = 52;  // the rename, folder and delete buttons, right to left
constexpr float kActionGap = 10;
constexpr float kPractiseWidth = 240;  // left of the actions, while the take has its music
constexpr float kActionsWidth = 3 * (kActionSize + kActionGap) + kPractiseWidth + kActionGap;
constexpr float kUndoWidth = 220;
constexpr float kRenameWidth = 900;  // the rename window's box
constexpr float kRenameHeight = 330;
constexpr float kRenameButtonWidth = 320;
constexpr Color kSelectedName = Color::Rgb(150, 190, 255);  // tints the field while selected
constexpr int kNameSize = 30;
constexpr int kLengthSize = 22;
constexpr int kPractiseSize = 28;       // as the panels' tabs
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

// A folder: a tab on the left of its top edge, in the row's light ink.
std::shared_ptr<engine::Sprite> PaintFolderPicture() {
  constexpr int kWidth = 40, kHeight = 32, kTab = 8;
  return engine::Sprite::Paint("record_folder", kWidth, kHeight, [=](int x, int y) {
    const bool tab = y < kTab && x < kWidth / 2 - (y < kTab / 2 ? 0 : -2);
    return tab || y >= kTab - 2 ? kLightInk : Color::Clear();
  });
}

engine::ui::Made<engine::Text> RowLabel(const std::string& name, SceneObject& row, int size,
                                        Color color, engine::TextAnchor alignment) {
  const auto label = engine::ui::MakeText(name, row, "", size, color);
  label->alignment = alignment;
  label->wrap = false;
  label->richText = false;  // a name the player typed shows as typed
  return label;
}

// Left of the time label: "Practise this", rename, the folder and delete, and in their place
// after a delete the undo button.
void BuildRowActions(SceneObject& row) {
  const auto place = [](engine::UiRect& rect, int slot) {
    rect.Place({1, 0.5f}, {kActionSize, kActionSize},
               {-kTimeWidth - slot * (kActionSize + kActionGap), 0});
  };
  const auto button = [&row](const char* name, const char* label) {
    const auto made =
        engine::ui::MakeButton(name, row, label, kControlFace,
                               engine::Sprite::RoundedBox("record_action", 10, Color::White()));
    made.label()->color = kLightInk;
    return made;
  };
  place(button(record_actions::DELETE_BUTTON, "\u00D7").rect(), 0);
  const auto folder = button(record_actions::FOLDER_BUTTON, "");
  place(folder.rect(), 1);
  engine::ui::MakeImage("icon", folder.object(), Color::White(), PaintFolderPicture())
      .rect()
      .Place({0.5f, 0.5f}, {30, 24}, {0, 0});
  place(button(record_actions::RENAME_BUTTON, "\u270E").rect(), 2);
  const auto practise = button(record_actions::PRACTISE_BUTTON, "[record_practise]");
  practise.rect().Place({1, 0.5f}, {kPractiseWidth, kActionSize},
                        {-kTimeWidth - 3 * (kActionSize + kActionGap), 0});
  practise.label()->fontSize = kPractiseSize;
  LocalizeLabel(*practise.label());

  const auto undo = button(record_actions::UNDO_BUTTON, "[record_undo]");
  undo.rect().Place({1, 0.5f}, {kUndoWidth, kActionSize}, {-kTimeWidth, 0});
  undo.label()->color = kInk;
  undo.image()->color = kAccent;
  LocalizeLabel(*undo.label());
  undo.object().SetActiveOwn(false);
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

  RowLabel("name", row, kNameSize, kLightInk, engine::TextAnchor::BottomLeft)
      .rect()
      .SetAnchors({0, 0.45f}, {1, 1}, {textLeft, 0}, {-kTimeWidth - kActionsWidth, -6});
  RowLabel("length", row, kLengthSize, kQuietInk, engine::TextAnchor::TopLeft)
      .rect()
      .SetAnchors({0, 0}, {1, 0.45f}, {textLeft, 6}, {-kTimeWidth - kActionsWidth, 0});
  engine::ui::MakeButton(record_state::PLAY_BUTTON, row, "", Color::White(), play)
      .rect()
      .Place({0, 0.5f}, {kButtonSize, kButtonSize}, {kInset, 0});
  RowLabel(record_state::TIME_LABEL, row, kNameSize, kLightInk, engine::TextAnchor::MiddleRight)
      .rect()
      .SetAnchors({1, 0}, {1, 1}, {-kTimeWidth, 0}, {-kInset, 0});
  BuildRowActions(row);

  row.SetActiveOwn(false);
  return &row;
}

SceneObject* BuildNotice(SceneObject& panel) {
  const auto notice =
      engine::ui::MakeText("alert_no_recs", panel, "[records_empty]", 30, kQuietInk);
  notice.rect().Stretch(2 * kInset);
  LocalizeLabel(*notice);
  return &notice.object();
}

// Over the whole panel, so that the list takes no clicks while a name is typed: the title, the
// name being typed, OK and Cancel.
record_rename* BuildRenameWindow(SceneObject& panel) {
  const auto shade = engine::ui::MakeImage("rename_window", panel, Color::Rgb(0, 0, 0, 150));
  shade.rect().Stretch(0);
  SceneObject& window = shade.object();
  const auto box =
      engine::ui::MakeImage("rename_box", window, kWindowFace,
                            engine::Sprite::RoundedBox("rename_box", 18, Color::White()));
  box.rect().Place({0.5f, 0.5f}, {kRenameWidth, kRenameHeight}, {0, 0});

  const auto title = engine::ui::MakeText("rename_title", box.object(), "[record_rename_title]",
                                          kNameSize, kLightInk);
  title.rect().SetAnchors({0, 1}, {1, 1}, {2 * kInset, -90}, {-2 * kInset, -2 * kInset});
  LocalizeLabel(*title);

  const auto field =
      engine::ui::MakeImage("rename_field_box", box.object(), kPaper,
                            engine::Sprite::RoundedBox("rename_field", 10, Color::White()));
  field.rect().SetAnchors({0, 0.5f}, {1, 0.5f}, {2 * kInset, -35}, {-2 * kInset, 45});
  const auto typed =
      RowLabel("rename_field", field.object(), kNameSize, kInk, engine::TextAnchor::MiddleLeft);
  typed.rect().Stretch(kInset);

  auto* rename = window.AddComponent<record_rename>();
  rename->nameField = typed;
  rename->fieldBox = field;
  rename->selectedTint = kSelectedName;
  const auto button = [&box](const char* name, const char* label, float side, Color face) {
    const auto made =
        engine::ui::MakeButton(name, box.object(), label, face,
                               engine::Sprite::RoundedBox("rename_button", 12, Color::White()));
    made.rect().Place({side, 0}, {kRenameButtonWidth, 70},
                      {(side < 0.5f ? 2 : -2) * kInset, 2 * kInset});
    made.label()->color = kInk;
    LocalizeLabel(*made.label());
    return made;
  };
  rename->cancelButton = button("rename_cancel", "[record_rename_cancel]", 0, kPaper);
  rename->okButton = button("rename_ok", "[record_rename_ok]", 1, kAccent);
  window.SetActiveOwn(false);
  return rename;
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
  records->parenlRecList = &rows.node();
  records->_statePlayBtn = pictures;
  records->alertNoHaveRecs = BuildNotice(panel);
  records->renameWindow = BuildRenameWindow(panel);
  return {&face.rect()};
}

}  // namespace pianino

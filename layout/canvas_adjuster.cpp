/*
 * Fits the canvas's scaler to the screen's class: Start fills in the missing resolutions,
 * SetCanvas picks a row, and Set writes it and tells the listeners. canvasType carries the state
 * between calls and makes a repeated SetCanvas for the same type do nothing. Without a
 * ScreenScaler an error is logged and canvasType stays as it was.
 */
#include "layout/canvas_adjuster.h"

#include "engine/platform/log.h"
#include "engine/ui/screen_scaler.h"
#include "layout/device_type.h"

namespace pianino {

namespace {

using Device = DeviceType::Device;

}  // namespace

bool CanvasAdjuster::IsIpad() {
  return DeviceType::GetDeviceType() == Device::Ipad;
}

bool CanvasAdjuster::IsIphoneX() {
  return DeviceType::GetDeviceType() == Device::IphoneX;
}

bool CanvasAdjuster::IsOther() {
  return !IsIpad() && !IsIphoneX();
}

engine::ScreenScaler* CanvasAdjuster::Scaler() {
  auto* scaler = GetComponent<engine::ScreenScaler>();
  if (scaler == nullptr) {
    engine::Log::Error("CanvasAdjuster on " + sceneObject().name() +
                       " adjusts nothing: its object needs a ScreenScaler");
  }
  return scaler;
}

void CanvasAdjuster::Start() {
  const engine::ScreenScaler* scaler = Scaler();
  if (scaler == nullptr) return;
  for (engine::Point* reference :
       {&referenceResolutionIphone, &referenceResolutionIpad, &referenceResolutionIphoneX}) {
    // Must come before SetCanvas, which overwrites the scaler's resolution; filled in later, a
    // zero would take the last class's value instead of the scene's.
    if (*reference == engine::Point{}) *reference = scaler->referenceResolution;
  }
  SetCanvas();
}

void CanvasAdjuster::SetCanvas() {
  const Device device = DeviceType::GetDeviceType();
  // A type already set fails its own branch on canvasType and the others on device, so nothing is
  // written or raised.
  if (canvasType != CanvasType::Ipad && device == Device::Ipad) {
    Set(CanvasType::Ipad, referenceResolutionIpad, matchWOHIpad);
  } else if (canvasType != CanvasType::IphoneX && device == Device::IphoneX) {
    Set(CanvasType::IphoneX, referenceResolutionIphoneX, matchWOHIphoneX);
  } else if (canvasType != CanvasType::Other && device != Device::Ipad &&
             device != Device::IphoneX) {
    Set(CanvasType::Other, referenceResolutionIphone, matchWOHIphone);
  }
}

void CanvasAdjuster::Set(CanvasType type, engine::Point reference, float match) {
  engine::ScreenScaler* scaler = Scaler();
  if (scaler == nullptr) return;
  canvasType = type;
  scaler->referenceResolution = reference;
  scaler->heightWeight = match;
  // Raised last, so a listener finds canvasType and the scaler already holding the new values.
  OnAspectChange.Invoke(type);
}

}  // namespace pianino

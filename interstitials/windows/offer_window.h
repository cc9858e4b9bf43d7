#pragma once
// The offer window: the window of every interstitial record that has none of its own kind (the
// video ad and the cross-promotion have theirs), one per record. A dimmed screen that takes every
// pointer, and over it a box with a title, a text and a close button; the button closes the
// window and starts the cooldown with its record's pause. Main thread only.

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "interstitials/config/interstitial_data.h"
#include "interstitials/windows/interstitial_assets.h"

namespace pianino {

// Gives the close button's label its text; by default the localized "[offer_close]".
using CloseCaption = std::function<void(engine::Text& label, const InterstitialData& record)>;

// Builds the window "<record id>_window", owned by `assets`, with its template under `templates`
// (kept inactive), and makes it the window of `record`.
void BuildOfferWindow(engine::SceneObject& templates, InterstitialAssets& assets,
                      InterstitialData& record, const CloseCaption& closeCaption = {});

}  // namespace pianino

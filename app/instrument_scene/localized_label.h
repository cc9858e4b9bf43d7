#pragma once
// The screen's fixed captions in the player's language: a label built with a bracketed key
// ("[tab_songs]") shows the key's text once the tables are loaded, made smaller where a language
// needs more room than the caption's box.

#include "engine/ui/text.h"

namespace pianino {

void LocalizeLabel(engine::Text& label);

}  // namespace pianino

/*
 * Remembers the current and previous effect names; a change arms one report, which SendAnalytics
 * sends and disarms.
 */
#include "instrument/piano_effect_handler.h"

#include "analytics/analitics_bridge.h"

namespace pianino {

PianoEffectHandler& PianoEffectHandler::Shared() {
  static PianoEffectHandler shared;
  return shared;
}

void PianoEffectHandler::SetEffectName(const std::string& name) {
  if (effectName == name) return;
  canSendAnalytics = true;
  prevEffectName = effectName;
  effectName = name;
}

void PianoEffectHandler::SendAnalytics() {
  // Both names start empty, so nothing goes out before a name is set.
  if (!canSendAnalytics || effectName == prevEffectName) return;
  AnaliticsBridge::LogEventWithWord(eventName, eventKey, effectName);
  canSendAnalytics = false;
}

}  // namespace pianino

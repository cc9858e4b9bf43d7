#pragma once
// AnaliticsBridge: the analytics entry the instrument calls. Statically it hands events to the
// logger in force (the forwarding logger to the event manager, chosen on first use); placed in a
// scene it opens and closes the session.

#include <memory>
#include <string>

#include "analytics/analytics_logger.h"
#include "engine/core/component.h"

namespace pianino {

class AnaliticsBridge : public engine::Component {
 public:
  static void LogEvent(const std::string& eventName);
  static void LogEventWithData(const std::string& eventName, const DataMap& data);
  // The pattern of every sender of a one-word event: store the word, then send the event with
  // it as its data (left out when blank).
  static void LogEventWithWord(const std::string& eventName, const std::string& key,
                               const std::string& word);
  static IAnalyticsLogger& analyticsLogger();

  std::string apiKey;  // set in the scene, not read
  bool isInited = false;

  void OnWake() override;
  void OnQuit() override;
};

}  // namespace pianino

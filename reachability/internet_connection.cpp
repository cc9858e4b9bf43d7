/*
 * Loads the connection-check page and reports whether any answer came back. Each check runs as a
 * routine on the single probe, whose url is fixed when it is made.
 */
#include "reachability/internet_connection.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/net/web_request.h"
#include "reachability/connection_check_page.h"

namespace pianino::RilNetworkReachability {

InternetConnection::InternetConnection() : url(ConnectionCheckPage()) {}

InternetConnection& InternetConnection::GetChecking() {
  // The reference reads as empty once the probe is destroyed, and the next call makes a new one.
  if (InternetConnection* probe = controlInternetAccessibility.get()) return *probe;
  engine::SceneObject* object = engine::SceneObject::Create(std::string(OBJECT_NAME));
  engine::Object::KeepAcrossScenes(object);
  controlInternetAccessibility = object->AddComponent<InternetConnection>();
  return *controlInternetAccessibility;
}

void InternetConnection::CheckInternetConnection(std::function<void(bool)> result_action) {
  StartRoutine(Probe(std::move(result_action)));
}

engine::Routine InternetConnection::Probe(std::function<void(bool)> result_action) {
  auto request = engine::WebRequest::Get(url);
  request->Send();
  co_await *request;
  // Stored before the callback runs, so lastResult() already agrees with the value passed to it.
  lastResult_ = request->result() != engine::WebRequest::Result::ConnectionError;
  if (result_action) result_action(lastResult_);
}

}  // namespace pianino::RilNetworkReachability

#include "reachability/internet_checker.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "reachability/connection_check_page.h"
#include "reachability/desktop/os_network_state.h"

namespace pianino::RilNetworkReachability {

namespace {

InternetChecker::ReachabilityQuery reachabilityQuery = &OsNetworkReachability;

// Runs `callback` after clearing it, so that a callback that checks again keeps its successor.
void RunAndClear(InternetChecker::Callback& callback) {
  InternetChecker::Callback ran = std::exchange(callback, nullptr);
  // Empty when it has already run or was given as null; then nothing happens.
  if (ran) ran();
}

}  // namespace

InternetChecker::InternetChecker() : url(ConnectionCheckPage()) {}

bool InternetChecker::IsInternetEnabled() {
  return reachabilityQuery() != NetworkReachability::NoConnection;
}

void InternetChecker::SetReachabilityQuery(ReachabilityQuery query) {
  reachabilityQuery = query != nullptr ? query : &OsNetworkReachability;
}

void InternetChecker::Check(Callback Success, Callback Fail) {
  InternetChecker& checker = Instance();
  // Both are replaced, but only the one that runs is cleared; the other stays set until it runs or
  // is replaced.
  checker.OnSuccess = std::move(Success);
  checker.OnFail = std::move(Fail);
  if (IsInternetEnabled()) {
    checker.InternetAvailable();
  } else {
    checker.InternetIsNotAvailable();
  }
}

InternetChecker& InternetChecker::Instance() {
  if (InternetChecker* registered = Instance_.get()) return *registered;
  // A checker may already be in the scene without having registered itself; it is used before a
  // new one is made.
  for (engine::SceneObject* root : engine::Engine::Current().Roots()) {
    auto* found = root->FindInChildren<InternetChecker>();
    if (found != nullptr && found->isLive()) return *found;
  }
  return *engine::SceneObject::Create("InternetChecker")->AddComponent<InternetChecker>();
}

void InternetChecker::OnWake() {
  if (Instance_ && Instance_.get() != this) {
    // Destroys the whole object, not just this component, and returns before Instance_ could be
    // changed.
    engine::Object::Destroy(&sceneObject());
    return;
  }
  Instance_ = this;
  engine::Object::KeepAcrossScenes(&sceneObject());
}

void InternetChecker::InternetAvailable() {
  RunAndClear(OnSuccess);
}

void InternetChecker::InternetIsNotAvailable() {
  RunAndClear(OnFail);
}

void InternetChecker::CheckInternetConnection() {
  // The routine is stopped before its request is aborted, so the abort cannot lead it to report a
  // failure for a replaced check.
  StopRoutine(running_);
  if (request_) request_->Abort();
  running_ = StartRoutine(Load());
}

engine::Routine InternetChecker::Load() {
  auto request = engine::WebRequest::Get(url);
  // The local pointer keeps the request alive through the wait; this one lets a later check abort
  // it.
  request_ = request;
  request->SetTimeout(maxLoadTime);
  request->Send();
  co_await *request;
  // Cleared before the callbacks: one of them may start a new check, whose request must not be
  // dropped here.
  request_.reset();
  const bool failed = request->result() != engine::WebRequest::Result::Success ||
                      request->responseCode() == 400 || request->responseCode() >= 502 ||
                      request->text().empty();
  if (failed) {
    InternetIsNotAvailable();
  } else {
    InternetAvailable();
  }
}

}  // namespace pianino::RilNetworkReachability

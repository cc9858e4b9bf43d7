/*
 * Two static events join callers, manager and views: CallBlock reaches an enabled BlockManager,
 * whose routine raises OnActivateBlock with true, waits, then raises it with false.
 */
#include "interstitials/windows/block_manager.h"

namespace pianino {

void BlockManager::CallBlock() {
  if (OnCallBlockOnDuration.Count() > 0) OnCallBlockOnDuration.Invoke();
}

void BlockManager::ActivateBlock(bool status) {
  if (OnActivateBlock.Count() > 0) OnActivateBlock.Invoke(status);
}

void BlockManager::OnEnable() {
  subscription_ = OnCallBlockOnDuration.Add([this] { BlockOnDuration(); });
}

void BlockManager::OnDisable() {
  OnCallBlockOnDuration.Remove(subscription_);
}

void BlockManager::BlockOnDuration() {
  // Without this the earlier wait would hide the overlay too soon: calls at 0 s and 3 s must hide
  // it at 8 s, not 5 s.
  StopAllRoutines();
  StartRoutine(Block());
}

engine::Routine BlockManager::Block() {
  ActivateBlock(true);
  co_await engine::WaitRealSeconds{duration};
  ActivateBlock(false);
}

void BlockView::OnEnable() {
  subscription_ = BlockManager::OnActivateBlock.Add([this](bool status) {
    if (view) view->SetActiveOwn(status);
  });
}

void BlockView::OnDisable() {
  BlockManager::OnActivateBlock.Remove(subscription_);
}

}  // namespace pianino

#pragma once
// ExtensionAwait: lets a routine wait for an engine operation that it holds by shared pointer.
//
//   co_await ExtensionAwait::GetAwaiter(request);   // resumes on the main thread once done
//
// The awaiter holds the operation, so it stays alive however the caller's pointer fares.

#include <memory>
#include <utility>

#include "engine/core/routine.h"

namespace pianino {

class ExtensionAwait {
 public:
  template <engine::AsyncOperation Operation>
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<Operation> operation) : operation_(std::move(operation)) {}
    bool isDone() const { return operation_->isDone(); }

   private:
    std::shared_ptr<Operation> operation_;
  };

  template <engine::AsyncOperation Operation>
  static Awaiter<Operation> GetAwaiter(std::shared_ptr<Operation> operation) {
    return Awaiter<Operation>(std::move(operation));
  }
};

}  // namespace pianino

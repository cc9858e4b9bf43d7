/*
 * Keeps one shared arrival for each effect and changes it in place, so whoever holds the pointer
 * from Fetch sees the bank come or fail without asking again.
 */
#pragma once
// FakeBankFetcher: banks that come when the test says. Installed as the fetcher in force, it
// holds every bank on its way until Arrive or Fail, except those made present at once.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "instrument/bank_fetcher.h"

namespace pianino::testing {

class FakeBankFetcher : public BankFetcher {
 public:
  // The reference is taken before ownership moves to BankFetcher::Set, and is good only while the
  // fetcher lives there.
  static FakeBankFetcher& Install() {
    auto fetcher = std::make_unique<FakeBankFetcher>();
    FakeBankFetcher& installed = *fetcher;
    BankFetcher::Set(std::move(fetcher));
    return installed;
  }

  std::shared_ptr<const BankArrival> Fetch(std::string_view effect) override {
    ++asked_[std::string(effect)];
    std::shared_ptr<BankArrival>& arrival = arrivals_[std::string(effect)];
    // A failed arrival is replaced, not reset: asking again starts afresh, while earlier holders
    // keep the failure.
    if (!arrival || arrival->state == BankArrival::State::kFailed) {
      arrival = std::make_shared<BankArrival>();
      if (present_.contains(std::string(effect))) arrival->state = BankArrival::State::kPresent;
    }
    return arrival;
  }

  bool DecodesBesideFrames() const override { return decodesBesideFrames; }
  bool decodesBesideFrames = false;

  // Read only when Fetch makes a new arrival, so call it before the first Fetch; one already on
  // its way stays so.
  void PresentAtOnce(std::string_view effect) { present_.insert(std::string(effect)); }
  void Arrive(std::string_view effect) { Settle(effect, BankArrival::State::kPresent, {}); }
  void Fail(std::string_view effect, std::string error) {
    Settle(effect, BankArrival::State::kFailed, std::move(error));
  }
  int Asked(std::string_view effect) const {
    const auto found = asked_.find(std::string(effect));
    return found == asked_.end() ? 0 : found->second;
  }

 private:
  void Settle(std::string_view effect, BankArrival::State state, std::string error) {
    // at() throws for an effect never fetched, so Arrive and Fail must come after its Fetch.
    BankArrival& arrival = *arrivals_.at(std::string(effect));
    arrival.state = state;
    arrival.error = std::move(error);
  }

  std::set<std::string> present_;
  std::map<std::string, std::shared_ptr<BankArrival>> arrivals_;
  std::map<std::string, int> asked_;
};

}  // namespace pianino::testing

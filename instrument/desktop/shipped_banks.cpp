// The desktop's banks ship with the program: every one is there when asked for.

#include "instrument/bank_fetcher.h"

namespace pianino {

namespace {

class ShippedBanks final : public BankFetcher {
 public:
  std::shared_ptr<const BankArrival> Fetch(std::string_view) override { return present_; }

 private:
  std::shared_ptr<const BankArrival> present_ =
      std::make_shared<const BankArrival>(BankArrival{BankArrival::State::kPresent, {}});
};

}  // namespace

std::unique_ptr<BankFetcher> MakePlatformBankFetcher() {
  return std::make_unique<ShippedBanks>();
}

}  // namespace pianino

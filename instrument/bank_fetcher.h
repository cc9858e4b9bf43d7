#pragma once
// BankFetcher: brings a bank's sample files among the resources before the keyboard decodes it.
// On the desktop they ship with the program and are there at once (desktop/); a page fetches
// each bank when its sound is first chosen (web/). Main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace pianino {

// Where one bank's files stand. It changes once, on the main thread, from kOnItsWay.
struct BankArrival {
  enum class State { kOnItsWay, kPresent, kFailed };
  State state = State::kOnItsWay;
  std::string error;  // why it failed
};

class BankFetcher {
 public:
  virtual ~BankFetcher() = default;
  // Asks for `effect`'s bank. Asking again for one on its way or present gives the same arrival;
  // one that failed is asked for afresh.
  virtual std::shared_ptr<const BankArrival> Fetch(std::string_view effect) = 0;
  // Whether a bank whose files are there is decoded beside the frames too, the keys playing the
  // previous one meanwhile: where decoding a bank takes many frames (a page's, over a second).
  virtual bool DecodesBesideFrames() const { return false; }

  // The one in force: the platform's unless another was set.
  static BankFetcher& Current();
  // Null puts the platform's back.
  static void Set(std::unique_ptr<BankFetcher> fetcher);
};

// The platform's own (desktop/ or web/).
std::unique_ptr<BankFetcher> MakePlatformBankFetcher();

}  // namespace pianino

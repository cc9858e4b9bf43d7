/*
 * Holds the one fetcher in force, made for the platform on first use and again after Set was given
 * null.
 */
#include "instrument/bank_fetcher.h"

namespace pianino {

namespace {

std::unique_ptr<BankFetcher>& InForce() {
  static std::unique_ptr<BankFetcher> fetcher;
  return fetcher;
}

}  // namespace

BankFetcher& BankFetcher::Current() {
  if (!InForce()) InForce() = MakePlatformBankFetcher();
  return *InForce();
}

void BankFetcher::Set(std::unique_ptr<BankFetcher> fetcher) {
  // Destroys the previous fetcher, so a reference from Current() must not be kept across this
  // call.
  InForce() = std::move(fetcher);
}

}  // namespace pianino

#pragma once
// The five effect banks, each made from the dry bank ("classic") by a SoX effect chain.

#include <string>
#include <vector>

#include "tools/banks/sox_effects.h"

namespace banks {

inline constexpr const char* kDryBankName = "classic";

struct EffectBank {
  std::string name;  // the sample folder and the label the keyboard shows
  std::vector<SoxEffect> chain;
  float gain;  // one gain for every note of the bank, to sit level with the dry sound
};

// In the order the keyboard steps through them after "classic".
const std::vector<EffectBank>& EffectBanks();

}  // namespace banks

// web_data NOTES OUT [QUALITY]: the page's sample banks (web_banks.h), with each bank's size as
// WAV and as Ogg Vorbis on standard output.

#include <cstdlib>
#include <exception>
#include <iomanip>
#include <iostream>
#include <string>

#include "tools/web_data/ogg_vorbis.h"
#include "tools/web_data/web_banks.h"

namespace {

// Decimal megabytes: 2500000 bytes give 2.5, not the 2.38 of a division by 1024 * 1024.
double Megabytes(std::uintmax_t bytes) {
  return static_cast<double>(bytes) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program's name too, so 3 or 4 means two or three arguments. Wrong usage exits
  // with 2, a failed run with 1.
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: web_data NOTES OUT [QUALITY]\n"
                 "  encodes each bank folder of NOTES (Notes/<effect>/*.wav) as Ogg Vorbis into\n"
                 "  OUT/<effect>/*.ogg; QUALITY 0..1, "
              << web_data::kDefaultQuality << " unless given\n";
    return 2;
  }
  double quality = web_data::kDefaultQuality;
  try {
    // Inside the try block because std::stod throws on text that is no number, which then ends in
    // the message and exit code below.
    if (argc == 4) quality = std::stod(argv[3]);
    std::uintmax_t wav = 0, ogg = 0;
    std::cout << std::fixed << std::setprecision(2);
    // The banks are all encoded before the first line is printed, so a failure while encoding
    // leaves standard output empty.
    for (const web_data::BankSize& bank : web_data::WriteWebBanks(argv[1], argv[2], quality)) {
      std::cout << bank.effect << ": " << bank.notes << " notes, " << Megabytes(bank.wavBytes)
                << " MB as WAV, " << Megabytes(bank.oggBytes) << " MB as Ogg Vorbis\n";
      wav += bank.wavBytes;
      ogg += bank.oggBytes;
    }
    std::cout << "all banks: " << Megabytes(wav) << " MB as WAV, " << Megabytes(ogg)
              << " MB as Ogg Vorbis (quality " << quality << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "web_data: " << error.what() << "\n";
    return 1;
  }
  return EXIT_SUCCESS;
}

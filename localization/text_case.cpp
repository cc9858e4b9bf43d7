/*
 * Applies the case options by decoding UTF-8 into wide characters, mapping them one at a time and
 * encoding the result again. Apply keeps a Utf8Scope alive over all three steps, since the
 * conversions and the case mapping follow the calling thread's current locale.
 */
#include "localization/text_case.h"

#include <locale.h>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>

namespace pianino {

namespace {

// Case mapping needs a UTF-8 character type whatever the process locale is; the C.UTF-8 locale
// is built into the C library.
class Utf8Scope {
 public:
  Utf8Scope() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
    if (utf8_ != nullptr) previous_ = uselocale(utf8_);
  }
  ~Utf8Scope() {
    if (utf8_ == nullptr) return;
    // The previous locale goes back first, because a locale still in use must not be freed.
    uselocale(previous_);
    freelocale(utf8_);
  }
  Utf8Scope(const Utf8Scope&) = delete;
  Utf8Scope& operator=(const Utf8Scope&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = nullptr;
};

std::wstring Decoded(const std::string& text) {
  std::wstring wide;
  std::mbstate_t state{};
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    wchar_t c = 0;
    const std::size_t used = std::mbrtowc(&c, at, end - at, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      c = static_cast<unsigned char>(*at);  // a stray byte stays as it is
      state = {};
      ++at;
    } else {
      // A decoded NUL reports length 0 yet takes one byte; without the 1 the loop would never
      // advance.
      at += used == 0 ? 1 : used;
    }
    wide.push_back(c);
  }
  return wide;
}

std::string Encoded(const std::wstring& wide) {
  std::string text;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (wchar_t c : wide) {
    const std::size_t length = std::wcrtomb(buffer, c, &state);
    if (length != static_cast<std::size_t>(-1)) text.append(buffer, length);
  }
  return text;
}

}  // namespace

std::string Apply(const TextCase& options, std::string text) {
  if (!options.upperText && !options.firstToUpper) return text;
  Utf8Scope utf8;
  std::wstring wide = Decoded(text);
  if (options.upperText) {
    for (wchar_t& c : wide) c = static_cast<wchar_t>(std::towupper(c));
  }
  // Runs after upperText and lowers everything first, so with both set "LOUD WORDS" ends as "Loud
  // words".
  if (options.firstToUpper) {
    for (wchar_t& c : wide) c = static_cast<wchar_t>(std::towlower(c));
    if (!wide.empty()) wide.front() = static_cast<wchar_t>(std::towupper(wide.front()));
  }
  return Encoded(wide);
}

}  // namespace pianino

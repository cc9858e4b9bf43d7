// Localization's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "localization/localizator.h"

namespace {

using pianino::Localizator;

// The constant exists for its initializer, which makes the call during static initialization,
// without any test having to ask for it.
const bool kept = pianino::testing::KeepInitialValues(
    Localizator::strings, Localizator::languageTags, Localizator::AvailableLanguages,
    Localizator::languages, Localizator::DefaultLanguage, Localizator::DebugLanguage,
    Localizator::DefLangLoaded, Localizator::isInited, Localizator::DebugMode,
    Localizator::basic_filename, Localizator::ext_filenames, Localizator::DebugLanguageEntry,
    Localizator::EditorDebugEntry);
// The event is emptied before each case, so that a handler left by one is not called in the next.
const bool cleared =
    pianino::testing::ResetBeforeEveryCase([] { Localizator::onInitedEvent.Clear(); });

}  // namespace

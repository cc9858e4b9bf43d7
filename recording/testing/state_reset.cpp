// Recording's class-wide state as a fresh process holds it (testing/state_reset.h).
#include "testing/state_reset.h"
#include "recording/audio_listener_recorder.h"
#include "recording/recordings_list.h"
#include "recording/save_wav.h"

namespace {

const bool kept = pianino::testing::KeepInitialValues(pianino::RecordingsList::numNewRec,
                                                      pianino::AudioListenerRecorder::StartStopRec,
                                                      pianino::SaveWav::progress);

}  // namespace

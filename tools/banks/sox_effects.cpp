#include "tools/banks/sox_effects.h"

#include <sox.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace banks {
namespace {

// Full scale of SoX's 32-bit integer samples.
constexpr double kSoxFullScale = SOX_SAMPLE_MAX + 1.0;
// The chain runs 6 dB under the audio's level, so effects that add energy (echo, reverb) have
// room before SoX's integers saturate; the gain is given back on the way out.
constexpr double kChainHeadroom = 0.5;

void InitSoxOnce() {
  static const int status = sox_init();
  if (status != SOX_SUCCESS) throw std::runtime_error("sox effects: libsox failed to initialise");
}

// The chain's first effect: hands out the input audio.
struct Source {
  const StereoAudio* audio;
  std::size_t position;  // samples handed out so far
};

int SourceDrain(sox_effect_t* effect, sox_sample_t* out, size_t* outCount) {
  auto* source = static_cast<Source*>(effect->priv);
  const auto& samples = source->audio->samples;
  std::size_t count = std::min(*outCount, samples.size() - source->position);
  count -= count % StereoAudio::kChannels;
  for (std::size_t i = 0; i < count; ++i) {
    out[i] =
        static_cast<sox_sample_t>(samples[source->position + i] * kChainHeadroom * kSoxFullScale);
  }
  source->position += count;
  *outCount = count;
  return count > 0 ? SOX_SUCCESS : SOX_EOF;
}

// The chain's last effect: collects the processed audio.
struct Sink {
  StereoAudio* audio;
};

int SinkFlow(sox_effect_t* effect, const sox_sample_t* in, sox_sample_t*, size_t* inCount,
             size_t* outCount) {
  auto* sink = static_cast<Sink*>(effect->priv);
  for (std::size_t i = 0; i < *inCount; ++i) {
    sink->audio->samples.push_back(static_cast<float>(in[i] / kSoxFullScale / kChainHeadroom));
  }
  *outCount = 0;
  return SOX_SUCCESS;
}

const sox_effect_handler_t kSourceHandler = {
    "pianino_source", nullptr,     SOX_EFF_MCHAN, nullptr, nullptr,
    nullptr,          SourceDrain, nullptr,       nullptr, sizeof(Source)};
const sox_effect_handler_t kSinkHandler = {"pianino_sink", nullptr,     SOX_EFF_MCHAN, nullptr,
                                           nullptr,        SinkFlow,    nullptr,       nullptr,
                                           nullptr,        sizeof(Sink)};

struct ChainDeleter {
  void operator()(sox_effects_chain_t* chain) const { sox_delete_effects_chain(chain); }
};

// Adds one effect; SoX copies what `effect` holds, so it is freed here either way.
void AddEffect(sox_effects_chain_t* chain, sox_effect_t* effect, sox_signalinfo_t* signal,
               const std::string& name) {
  int status = sox_add_effect(chain, effect, signal, signal);
  std::free(effect);
  if (status != SOX_SUCCESS) {
    throw std::runtime_error("sox effects: " + name + " does not accept the audio's format");
  }
}

sox_effect_t* CreateEffect(const SoxEffect& wanted) {
  const sox_effect_handler_t* handler = sox_find_effect(wanted.name.c_str());
  if (handler == nullptr) throw std::runtime_error("sox effects: no effect named " + wanted.name);
  sox_effect_t* effect = sox_create_effect(handler);
  std::vector<char*> argv;
  for (const std::string& argument : wanted.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  if (sox_effect_options(effect, static_cast<int>(argv.size()), argv.data()) != SOX_SUCCESS) {
    std::free(effect);
    throw std::runtime_error("sox effects: " + wanted.name +
                             " rejects its arguments; see `man sox` for what it takes");
  }
  return effect;
}

}  // namespace

StereoAudio ApplySoxEffects(const StereoAudio& audio, const std::vector<SoxEffect>& effects) {
  // libsox keeps global state in its effects and is not safe to run from several threads at
  // once: concurrent chains corrupted the heap. One chain at a time.
  static std::mutex sox_in_use;
  std::lock_guard lock(sox_in_use);
  InitSoxOnce();
  sox_encodinginfo_t encoding{};
  encoding.encoding = SOX_ENCODING_SIGN2;
  encoding.bits_per_sample = 32;
  std::unique_ptr<sox_effects_chain_t, ChainDeleter> chain(
      sox_create_effects_chain(&encoding, &encoding));
  if (!chain) throw std::runtime_error("sox effects: out of memory creating a chain");

  sox_signalinfo_t signal{};
  signal.rate = audio.sampleRate;
  signal.channels = StereoAudio::kChannels;
  signal.precision = 32;
  signal.length = audio.samples.size();

  StereoAudio result;
  result.sampleRate = audio.sampleRate;

  sox_effect_t* source = sox_create_effect(&kSourceHandler);
  *static_cast<Source*>(source->priv) = Source{&audio, 0};
  AddEffect(chain.get(), source, &signal, kSourceHandler.name);
  for (const SoxEffect& wanted : effects) {
    AddEffect(chain.get(), CreateEffect(wanted), &signal, wanted.name);
  }
  sox_effect_t* sink = sox_create_effect(&kSinkHandler);
  *static_cast<Sink*>(sink->priv) = Sink{&result};
  AddEffect(chain.get(), sink, &signal, kSinkHandler.name);

  sox_flow_effects(chain.get(), nullptr, nullptr);
  if (sox_effects_clips(chain.get()) != 0) {
    throw std::runtime_error("sox effects: the chain clipped; lower the effect's gains");
  }
  if (static_cast<int>(signal.rate) != audio.sampleRate || signal.channels != 2) {
    throw std::runtime_error("sox effects: the chain changed the rate or channel count");
  }
  return result;
}

}  // namespace banks

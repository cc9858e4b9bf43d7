#include "engine/audio/internal/resampled_stereo.h"

#if defined(__SSE2__)
// GCC 12's AVX-512 intrinsics start their results from a self-initialised "undefined" value,
// which its own uninitialised-use check then reports at every call.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

// Every form computes each sample as gain * (now + weight * (next - now)), in that order and
// without fused multiply-adds (this file is built with -ffp-contract=off, as the AVX-512 target
// has them), and each weight and gain as WeightOf and StretchGain do, so that all of them give
// the same bits. The vector forms keep each value twice, once for each side ("pair form":
// {a, a, b, b, ...}).

// The AVX2 and AVX-512 forms are built beside the baseline one and chosen when the program first
// mixes; the rest of the program assumes no more than the x86-64 baseline.
#if defined(__x86_64__) && defined(__GNUC__)
#define PIANINO_HAS_X86_FORMS 1
#define PIANINO_AVX2 [[gnu::target("avx2")]]
#define PIANINO_AVX512 [[gnu::target("avx512f")]]
#endif

namespace engine::internal {
namespace {

// Frames `first` to `frames`; `position` is frame `first`'s.
template <typename Sample, bool kGlide>
void AddFrames(const Sample* __restrict samples, std::uint64_t position, std::uint64_t step,
               const StretchGain<kGlide>& gain, float* __restrict out, int first, int frames) {
  for (int i = first; i < frames; ++i, position += step) {
    const Sample* frame = samples + 2 * (position >> kFractionBits);
    const float weight = WeightOf(position);
    const float g = gain.At(i);
    const float left = Value(frame[0]), right = Value(frame[1]);
    out[2 * i] += g * (left + weight * (Value(frame[2]) - left));
    out[2 * i + 1] += g * (right + weight * (Value(frame[3]) - right));
  }
}

template <typename Sample, bool kGlide>
void AddScalar(const Sample* samples, std::uint64_t position, std::uint64_t step,
               const StretchGain<kGlide>& gain, float* out, int frames) {
  AddFrames(samples, position, step, gain, out, 0, frames);
}

#if defined(__SSE2__)
// A frame and its next: four adjacent samples, {left, right, next left, next right}.
inline __m128 LoadFramePair(const float* from) {
  return _mm_loadu_ps(from);
}
inline __m128 LoadFramePair(const std::int16_t* from) {
  const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
  // Each value doubled into a 32-bit lane, then shifted down with its sign: SSE2 has no
  // sign-extending load.
  const __m128i wide = _mm_srai_epi32(_mm_unpacklo_epi16(packed, packed), 16);
  return _mm_cvtepi32_ps(wide);
}

// The weights of positions' low words, as WeightOf gives them.
inline __m128 WeightsOf(__m128i fractions) {
  return _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(fractions, kWeightShift)),
                    _mm_set1_ps(kWeightScale));
}

// Two frames a step, `fractions` and `countdown` (the glide's frames to go) in pair form.
template <typename Sample, bool kGlide>
void AddSse2(const Sample* samples, std::uint64_t position, std::uint64_t step,
             const StretchGain<kGlide>& gain, float* out, int frames) {
  const auto s = static_cast<std::uint32_t>(step);
  const auto fraction = [&](int k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) + k * s);
  };
  __m128i fractions = _mm_setr_epi32(fraction(0), fraction(0), fraction(1), fraction(1));
  __m128i countdown = _mm_setr_epi32(gain.last, gain.last, gain.last - 1, gain.last - 1);
  int i = 0;
  for (; i + 2 <= frames; i += 2) {
    const __m128 first = LoadFramePair(samples + 2 * (position >> kFractionBits));
    const __m128 second = LoadFramePair(samples + 2 * ((position + step) >> kFractionBits));
    position += 2 * step;
    const __m128 now = _mm_movelh_ps(first, second);
    const __m128 next = _mm_movehl_ps(second, first);
    const __m128 mixed = _mm_add_ps(now, _mm_mul_ps(WeightsOf(fractions), _mm_sub_ps(next, now)));
    __m128 gains = _mm_set1_ps(gain.value);
    if constexpr (kGlide) {
      gains = _mm_sub_ps(_mm_set1_ps(gain.target),
                         _mm_mul_ps(_mm_set1_ps(gain.delta), _mm_cvtepi32_ps(countdown)));
      countdown = _mm_sub_epi32(countdown, _mm_set1_epi32(2));
    }
    _mm_storeu_ps(out + 2 * i, _mm_add_ps(_mm_loadu_ps(out + 2 * i), _mm_mul_ps(gains, mixed)));
    fractions = _mm_add_epi32(fractions, _mm_set1_epi32(static_cast<std::int32_t>(2 * s)));
  }
  AddFrames(samples, position, step, gain, out, i, frames);
}
#endif

#if PIANINO_HAS_X86_FORMS
// Two frame pairs, `low`'s in the low half and `high`'s in the high one.
PIANINO_AVX2 inline __m256 LoadFramePairs(const float* low, const float* high) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}
// A frame pair widened as it is loaded: one instruction, where gathering two pairs first and
// widening them together takes three.
PIANINO_AVX2 inline __m128i WidenedFramePair(const std::int16_t* from) {
  return _mm_cvtepi16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)));
}
PIANINO_AVX2 inline __m256 LoadFramePairs(const std::int16_t* low, const std::int16_t* high) {
  return _mm256_cvtepi32_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(WidenedFramePair(low)),
                                                    WidenedFramePair(high), 1));
}

PIANINO_AVX2 inline __m256 WeightsOf(__m256i fractions) {
  return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(fractions, kWeightShift)),
                       _mm256_set1_ps(kWeightScale));
}

// Four frames a step from frame `i` (`position` is its), for as long as four are left; gives the
// frame it stopped at, `position` moved there. Frames i and i + 2 are loaded into one register and
// i + 1 and i + 3 into the other, so that one in-lane shuffle puts the four in output order.
template <typename Sample, bool kGlide>
PIANINO_AVX2 int AddAvx2Steps(const Sample* samples, std::uint64_t& position, std::uint64_t step,
                              const StretchGain<kGlide>& gain, float* out, int i, int frames) {
  const auto s = static_cast<std::uint32_t>(step);
  const auto fraction = [&](int k) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) + k * s);
  };
  __m256i fractions = _mm256_setr_epi32(fraction(0), fraction(0), fraction(1), fraction(1),
                                        fraction(2), fraction(2), fraction(3), fraction(3));
  const int last = gain.last - i;
  __m256i countdown =
      _mm256_setr_epi32(last, last, last - 1, last - 1, last - 2, last - 2, last - 3, last - 3);
  const __m256 held = _mm256_set1_ps(gain.value);
  const auto frame = [&](int k) { return samples + 2 * ((position + k * step) >> kFractionBits); };
  // Two steps an iteration: the loop's own counting is a fair share of so short a body.
#pragma GCC unroll 2
  for (; i + 4 <= frames; i += 4) {
    const __m256 even = LoadFramePairs(frame(0), frame(2));
    const __m256 odd = LoadFramePairs(frame(1), frame(3));
    position += 4 * step;
    const __m256 now = _mm256_shuffle_ps(even, odd, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 next = _mm256_shuffle_ps(even, odd, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 mixed =
        _mm256_add_ps(now, _mm256_mul_ps(WeightsOf(fractions), _mm256_sub_ps(next, now)));
    __m256 gains = held;
    if constexpr (kGlide) {
      gains =
          _mm256_sub_ps(_mm256_set1_ps(gain.target),
                        _mm256_mul_ps(_mm256_set1_ps(gain.delta), _mm256_cvtepi32_ps(countdown)));
      countdown = _mm256_sub_epi32(countdown, _mm256_set1_epi32(4));
    }
    _mm256_storeu_ps(out + 2 * i,
                     _mm256_add_ps(_mm256_loadu_ps(out + 2 * i), _mm256_mul_ps(gains, mixed)));
    fractions = _mm256_add_epi32(fractions, _mm256_set1_epi32(static_cast<std::int32_t>(4 * s)));
  }
  return i;
}

template <typename Sample, bool kGlide>
PIANINO_AVX2 void AddAvx2(const Sample* samples, std::uint64_t position, std::uint64_t step,
                          const StretchGain<kGlide>& gain, float* out, int frames) {
  const int i = AddAvx2Steps(samples, position, step, gain, out, 0, frames);
  // The compiler leaves the upper halves in use before the call to the baseline code of the
  // last frames, whose every instruction then pays for it; clearing them here is free.
  _mm256_zeroupper();
  AddFrames(samples, position, step, gain, out, i, frames);
}

// Eight frames, widened to floats.
PIANINO_AVX512 inline __m512 LoadEightFrames(const float* from) {
  return _mm512_loadu_ps(from);
}
PIANINO_AVX512 inline __m512 LoadEightFrames(const std::int16_t* from) {
  return _mm512_cvtepi32_ps(
      _mm512_cvtepi16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from))));
}
// One frame, in the two lowest lanes.
PIANINO_AVX512 inline __m512 LoadOneFrame(const float* from) {
  return _mm512_castps128_ps512(
      _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from))));
}
PIANINO_AVX512 inline __m512 LoadOneFrame(const std::int16_t* from) {
  return _mm512_castps128_ps512(_mm_cvtepi32_ps(_mm_cvtepi16_epi32(_mm_loadu_si32(from))));
}

PIANINO_AVX512 inline __m512 WeightsOf(__m512i fractions) {
  return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_srli_epi32(fractions, kWeightShift)),
                       _mm512_set1_ps(kWeightScale));
}

// Eight frames a step, for a clip read at less than a frame a frame (a lower rate than the
// device's): a step's frames and their next then lie among the nine clip frames from its first
// one, which two loads bring in and one permutation across both picks from, where gathering
// frame by frame takes twice the shuffles. Frame k of a step reads the frame whole(k) + carry
// after the first, whole(k) being the whole frames in k steps and carry 1 where its fraction
// has wrapped past the first frame's. Gives the frame it stopped at, `position` moved there.
template <typename Sample, bool kGlide>
PIANINO_AVX512 int AddWindowSteps(const Sample* samples, std::uint64_t& position,
                                  std::uint64_t step, const StretchGain<kGlide>& gain, float* out,
                                  int frames) {
  constexpr int kLanes = 16;
  // The caller vouches for each frame's next only: no step's window goes past the last of those.
  const std::uint64_t lastReadable =
      ((position + step * static_cast<std::uint64_t>(frames - 1)) >> kFractionBits) + 1;
  alignas(64) std::int32_t fractions[kLanes], uncarried[kLanes], countdown[kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    const std::uint64_t ahead = step * static_cast<std::uint64_t>(lane / 2);
    fractions[lane] = static_cast<std::int32_t>(static_cast<std::uint32_t>(position + ahead));
    uncarried[lane] = static_cast<std::int32_t>(2 * (ahead >> kFractionBits)) + lane % 2;
    countdown[lane] = gain.last - lane / 2;
  }
  __m512i fraction = _mm512_load_si512(fractions);
  const __m512i window = _mm512_load_si512(uncarried);  // each lane's place in the window
  __m512i frameCountdown = _mm512_load_si512(countdown);
  const __m512i two = _mm512_set1_epi32(2);
  const __m512i advance =
      _mm512_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint32_t>(8 * step)));
  const __m512 held = _mm512_set1_ps(gain.value);
  int i = 0;
  for (; i + 8 <= frames && (position >> kFractionBits) + 8 <= lastReadable; i += 8) {
    const Sample* first = samples + 2 * (position >> kFractionBits);
    const __m512 eight = LoadEightFrames(first);
    const __m512 ninth = LoadOneFrame(first + 16);
    position += 8 * step;
    const __mmask16 carried = _mm512_cmplt_epu32_mask(
        fraction, _mm512_permutexvar_epi32(_mm512_setzero_si512(), fraction));
    const __m512i at = _mm512_mask_add_epi32(window, carried, window, two);
    const __m512 now = _mm512_permutex2var_ps(eight, at, ninth);
    const __m512 next = _mm512_permutex2var_ps(eight, _mm512_add_epi32(at, two), ninth);
    const __m512 mixed =
        _mm512_add_ps(now, _mm512_mul_ps(WeightsOf(fraction), _mm512_sub_ps(next, now)));
    __m512 gains = held;
    if constexpr (kGlide) {
      gains = _mm512_sub_ps(
          _mm512_set1_ps(gain.target),
          _mm512_mul_ps(_mm512_set1_ps(gain.delta), _mm512_cvtepi32_ps(frameCountdown)));
      frameCountdown = _mm512_sub_epi32(frameCountdown, _mm512_set1_epi32(8));
    }
    _mm512_storeu_ps(out + 2 * i,
                     _mm512_add_ps(_mm512_loadu_ps(out + 2 * i), _mm512_mul_ps(gains, mixed)));
    fraction = _mm512_add_epi32(fraction, advance);
  }
  return i;
}

// The window where it applies, then AVX2 steps and the last frames.
template <typename Sample, bool kGlide>
PIANINO_AVX512 void AddAvx512(const Sample* samples, std::uint64_t position, std::uint64_t step,
                              const StretchGain<kGlide>& gain, float* out, int frames) {
  int i = step < kOneFrame ? AddWindowSteps(samples, position, step, gain, out, frames) : 0;
  i = AddAvx2Steps(samples, position, step, gain, out, i, frames);
  _mm256_zeroupper();
  AddFrames(samples, position, step, gain, out, i, frames);
}
#endif

template <typename Sample, bool kGlide>
constexpr ResampledStereoAdder<Sample, kGlide> kForms[] = {
    &AddScalar<Sample, kGlide>,
#if defined(__SSE2__)
    &AddSse2<Sample, kGlide>,
#endif
#if PIANINO_HAS_X86_FORMS
    &AddAvx2<Sample, kGlide>,
    &AddAvx512<Sample, kGlide>,
#endif
};

}  // namespace

template <typename Sample, bool kGlide>
std::span<const ResampledStereoAdder<Sample, kGlide>> ResampledStereoForms() {
  std::span<const ResampledStereoAdder<Sample, kGlide>> forms = kForms<Sample, kGlide>;
#if PIANINO_HAS_X86_FORMS
  // Each form's instructions include those of the form before it.
  if (!__builtin_cpu_supports("avx512f")) forms = forms.first(forms.size() - 1);
  if (!__builtin_cpu_supports("avx2")) forms = forms.first(forms.size() - 1);
#endif
  return forms;
}

template std::span<const ResampledStereoAdder<float, false>> ResampledStereoForms();
template std::span<const ResampledStereoAdder<float, true>> ResampledStereoForms();
template std::span<const ResampledStereoAdder<std::int16_t, false>> ResampledStereoForms();
template std::span<const ResampledStereoAdder<std::int16_t, true>> ResampledStereoForms();

}  // namespace engine::internal

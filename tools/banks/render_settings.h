#pragma once
// How the dry piano notes are played and written. Changing any of these re-renders the banks.

namespace banks {

inline constexpr int kSampleRate = 48000;     // frames per second, the engine's mixing rate
inline constexpr int kProgram = 0;            // General MIDI acoustic grand piano
inline constexpr int kVelocity = 100;         // a firm mezzo-forte touch
inline constexpr double kHoldSeconds = 1.5;   // note-on to note-off
inline constexpr double kMaxSeconds = 4.0;    // longest note, release tail included
inline constexpr double kTailFloorDb = 60.0;  // a tail ends this far under the note's peak
inline constexpr double kDryPeakDbfs = -3.0;  // loudest dry note; one gain for the whole bank

// The part of a note whose pitch is measured: after the hammer noise, before the release.
inline constexpr double kSustainStartSeconds = 0.15;
inline constexpr double kSustainEndSeconds = kHoldSeconds - 0.05;

}  // namespace banks

/*
 * Measures a sound and writes it as a WAV file. Save builds the whole file in memory with
 * EncodeWav before writing it. The channels are walked in step by the length of the first, so none
 * may be shorter. Samples are not limited on encoding and have to lie within full scale already.
 */
#include "tools/synth/sound.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace synth {
namespace {

constexpr size_t LEVEL_WINDOW = SAMPLE_RATE / 10;
constexpr size_t SAMPLE_BYTES = sizeof(int16_t);

// `T` sets only how many bytes are written: 0x1234 as a uint16_t becomes 34 12.
template <class T>
void AppendLittleEndian(std::string& bytes, std::integral auto value) {
  for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

std::string EncodeWav(const Sound& sound) {
  const size_t frameBytes = sound.channels.size() * SAMPLE_BYTES;
  const size_t dataBytes = sound.length() * frameBytes;

  std::string bytes = "RIFF";
  // The 36 bytes are "WAVE" (4), the format chunk with its header (8 + 16) and the header of the
  // data (8).
  AppendLittleEndian<uint32_t>(bytes, 36 + dataBytes);  // All that follows this field.
  bytes += "WAVEfmt ";
  AppendLittleEndian<uint32_t>(bytes, 16);  // The size of the format chunk.
  AppendLittleEndian<uint16_t>(bytes, 1);   // Plain PCM.
  AppendLittleEndian<uint16_t>(bytes, sound.channels.size());
  AppendLittleEndian<uint32_t>(bytes, SAMPLE_RATE);
  AppendLittleEndian<uint32_t>(bytes, SAMPLE_RATE * frameBytes);
  AppendLittleEndian<uint16_t>(bytes, frameBytes);
  AppendLittleEndian<uint16_t>(bytes, 8 * SAMPLE_BYTES);
  bytes += "data";
  AppendLittleEndian<uint32_t>(bytes, dataBytes);
  for (size_t i = 0; i < sound.length(); ++i) {
    for (const Signal& channel : sound.channels) {
      AppendLittleEndian<int16_t>(bytes, std::lround(channel[i] * INT16_MAX));
    }
  }
  return bytes;
}

}  // namespace

double Sound::Peak() const {
  float peak = 0;
  for (const Signal& channel : channels) {
    for (const float sample : channel) peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

double Sound::Level() const {
  double energy = 0;
  double loudest = 0;
  for (size_t i = 0; i < length(); ++i) {
    for (const Signal& channel : channels) {
      energy += channel[i] * channel[i];
      // Dropping the sample that leaves the window keeps a running sum, so no window is summed
      // afresh.
      if (i >= LEVEL_WINDOW) energy -= channel[i - LEVEL_WINDOW] * channel[i - LEVEL_WINDOW];
    }
    loudest = std::max(loudest, energy);
  }
  // The divisor is always a full window, so a shorter sound measures quieter: a constant 1 for
  // half a window gives about 0.71.
  return std::sqrt(loudest / static_cast<double>(LEVEL_WINDOW * channels.size()));
}

void Sound::Save(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary);
  stream << EncodeWav(*this);
  // Closing flushes the buffer, so the check below also sees a write that fails only then.
  stream.close();
  if (!stream) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

}  // namespace synth

// Writes small PCM WAV files for the audio tests, with an optional extra chunk before the data
// (as editors leave them) to exercise the chunk walk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tunas::test {

inline void PutLE(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 16-bit PCM silence of `frames` sample frames.
inline std::string WriteWav(const std::filesystem::path& file, int rate, int channels, std::uint32_t frames,
                            bool extraChunk = false) {
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t block = 2u * channels;
  const std::uint32_t data = frames * block;
  const std::uint32_t extra = extraChunk ? 8 + 5 + 1 : 0;  // odd size, padded
  out.write("RIFF", 4);
  PutLE(out, 4 + (8 + 16) + extra + (8 + data), 4);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, channels, 2);
  PutLE(out, rate, 4);
  PutLE(out, rate * block, 4);
  PutLE(out, block, 2);
  PutLE(out, 16, 2);
  if (extraChunk) {
    out.write("LIST", 4);
    PutLE(out, 5, 4);
    out.write("abcde\0", 6);
  }
  out.write("data", 4);
  PutLE(out, data, 4);
  for (std::uint32_t i = 0; i < data; ++i) out.put(0);
  return file.string();
}

}  // namespace tunas::test

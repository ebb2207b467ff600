// Mono sounds to and from WAV files: the family's recordings are kept as 16-bit PCM WAV, which
// every mixer plays and a parent's computer opens. Decoding checks the whole file, so a recording
// that was damaged on the disk is found before it is played.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tunas {

class WavCodec {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Sound {
    std::vector<float> samples;  // mono, -1..1
    int rate = 0;
  };

  // 16-bit PCM, one channel; samples beyond -1..1 are clipped.
  static Bytes Encode(const std::vector<float>& samples, int rate);
  // PCM of 8, 16, 24 or 32 bits or 32-bit float, any number of channels (mixed down to one).
  // nullopt, with the reason, for anything else, or for a file whose data is cut short.
  static std::optional<Sound> Decode(const Bytes& file, std::string& error);
};

}  // namespace tunas

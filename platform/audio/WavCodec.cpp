/*
 * Turns mono float samples into the bytes of a WAV file and back, in memory only and with no state
 * kept between calls. Encode writes a fixed 44-byte header and then the samples, every number
 * passing through Put with its lowest byte first. Decode walks the chunks to find the format and
 * the data, refuses what it cannot read with the reason in error, and then averages the channels
 * of each frame, read through SampleAt.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tunas {
namespace {

void Put(WavCodec::Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void Put(WavCodec::Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::uint32_t Get(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

// One sample of `bits` at p as -1..1.
float SampleAt(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    std::uint32_t u = Get(p, 4);
    float f;
    std::memcpy(&f, &u, 4);
    return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
  }
  // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
  if (bits == 8) return (static_cast<float>(p[0]) - 128.f) / 128.f;
  // A 16-bit 0x8000 becomes 0x80000000, the lowest signed 32-bit number, and so -1. One division
  // then serves 16, 24 and 32 bits.
  std::uint32_t u = Get(p, bits / 8) << (32 - bits);  // sign in the top bit
  return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.f;
}

}  // namespace

WavCodec::Bytes WavCodec::Encode(const std::vector<float>& samples, int rate) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  Bytes out;
  out.reserve(44 + data);
  Put(out, "RIFF");
  // The RIFF size leaves out the 8 bytes up to and including itself: 100 samples make 200 bytes of
  // data and a size of 236.
  Put(out, 36 + data, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, data, 4);
  for (float s : samples) {
    float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    auto v = static_cast<std::int16_t>(std::lround(c * 32767.f));
    Put(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

std::optional<WavCodec::Sound> WavCodec::Decode(const Bytes& in, std::string& error) {
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) || std::memcmp(in.data() + 8, "WAVE", 4)) {
    error = "not a WAV file";
    return std::nullopt;
  }
  const std::uint8_t* fmt = nullptr;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // The walk ends at the first data chunk, so a format chunk that comes after it is not seen and
  // the file counts as having no format.
  for (std::size_t at = 12; at + 8 <= in.size() && !data;) {
    std::size_t size = Get(&in[at + 4], 4);
    std::size_t body = at + 8;
    // Body is at most in.size() here, so the subtraction cannot wrap, while body + size could
    // where size_t has 32 bits.
    if (size > in.size() - body) {
      error = "the WAV file is cut short";
      return std::nullopt;
    }
    if (!std::memcmp(&in[at], "fmt ", 4) && size >= 16) fmt = &in[body];
    if (!std::memcmp(&in[at], "data", 4)) {
      data = &in[body];
      dataSize = size;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by one byte of padding.
    at = body + size + (size & 1);
  }
  if (!fmt || !data) {
    error = fmt ? "the WAV file has no data" : "the WAV file has no format";
    return std::nullopt;
  }
  const std::uint32_t format = Get(fmt, 2), channels = Get(fmt + 2, 2), rate = Get(fmt + 4, 4);
  const std::uint32_t block = Get(fmt + 12, 2), bits = Get(fmt + 14, 2);
  const bool isFloat = format == 3 && bits == 32;
  const bool isPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  // The block check ties the frame's stride to the sample offsets used below (stereo at 16 bits
  // must say 4) and rules out a division by zero.
  if (!(isFloat || isPcm) || channels == 0 || rate == 0 || rate > 384000 || block != channels * bits / 8) {
    error = "the WAV format (" + std::to_string(format) + ", " + std::to_string(bits) + " bits, " +
            std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz) is not one that is read";
    return std::nullopt;
  }
  Sound sound;
  sound.rate = static_cast<int>(rate);
  // Rounds down, so an unfinished last frame is dropped.
  const std::size_t frames = dataSize / block;
  sound.samples.reserve(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (std::uint32_t c = 0; c < channels; ++c)
      sum += SampleAt(data + f * block + c * (bits / 8), static_cast<int>(bits), isFloat);
    sound.samples.push_back(sum / static_cast<float>(channels));
  }
  return sound;
}

}  // namespace tunas

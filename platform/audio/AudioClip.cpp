/*
 * Reads a sound file's rate, channels and length from its headers alone, without decoding any
 * audio. Load fetches the whole file, tells the kind by its first bytes rather than its extension,
 * and hands it to ReadWav or ReadOgg; either returns an Info, or nothing with the reason in
 * `error`, which Load logs. Both go through ReadAt, which clamps to the file, so a header cut
 * short comes back short and is caught by a size check.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/services/ShippedFiles.h"

namespace tunas {
namespace {

using Bytes = ShippedFiles::Bytes;

// Both formats store numbers with the low byte first; building them byte by byte works on any host
// and at any alignment. The bytes 34 12 read as 0x1234.
std::uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32); }

struct Info {
  int frequency = 0;
  int channels = 0;
  std::int64_t samples = 0;
};

// The `count` bytes at `offset`; fewer at the end of the file.
Bytes ReadAt(const Bytes& file, std::int64_t offset, std::int64_t count) {
  const auto size = static_cast<std::int64_t>(file.size());
  std::int64_t from = std::clamp<std::int64_t>(offset, 0, size);
  std::int64_t to = std::clamp<std::int64_t>(from + std::max<std::int64_t>(0, count), from, size);
  return Bytes(file.begin() + from, file.begin() + to);
}

// RIFF/WAVE: walk the chunks for "fmt " and "data" (and "fact", which compressed formats need).
std::optional<Info> ReadWav(const Bytes& in, std::int64_t fileSize, std::string& error) {
  constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
  std::optional<Bytes> fmt;
  std::optional<std::int64_t> dataSize, factSamples;
  // The first chunk follows the 12 bytes of "RIFF", a size and "WAVE".
  std::int64_t at = 12;
  // Stops once both chunks are found, so a "fact" chunk is seen only when it comes before the
  // later of the two.
  while (at + 8 <= fileSize && !(fmt && dataSize)) {
    Bytes head = ReadAt(in, at, 8);
    if (head.size() < 8) break;
    std::int64_t size = U32(head.data() + 4);
    std::int64_t body = at + 8;
    if (!std::memcmp(head.data(), "fmt ", 4)) {
      // The fields used below lie in the first 16 bytes; the cap of 40 keeps a false size from
      // copying the rest of the file.
      fmt = ReadAt(in, body, std::min<std::int64_t>(size, 40));
    } else if (!std::memcmp(head.data(), "data", 4)) {
      dataSize = std::min(size, fileSize - body);  // a file cut short plays what it holds
    } else if (!std::memcmp(head.data(), "fact", 4) && size >= 4) {
      Bytes f = ReadAt(in, body, 4);
      if (f.size() == 4) factSamples = U32(f.data());
    }
    // Chunk bodies are padded to an even length and the pad byte is not counted in the size: a
    // 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  if (!fmt || fmt->size() < 16) {
    error = "the WAV file has no format chunk";
    return std::nullopt;
  }
  if (!dataSize) {
    error = "the WAV file has no data chunk";
    return std::nullopt;
  }
  const unsigned char* f = fmt->data();
  std::uint32_t format = U16(f);
  Info info;
  info.channels = static_cast<int>(U16(f + 2));
  info.frequency = static_cast<int>(U32(f + 4));
  std::uint32_t blockAlign = U16(f + 12);
  if (info.frequency <= 0 || info.channels <= 0 || blockAlign == 0) {
    error = "the WAV format chunk gives no rate, channels or frame size";
    return std::nullopt;
  }
  // In these formats blockAlign is the size of one sample frame over all channels: 176400 bytes of
  // 16-bit stereo, 4 bytes a frame, are 44100 frames. A compressed block holds many frames, so
  // there the count has to come from "fact".
  if (format == kPcm || format == kFloat || format == kExtensible)
    info.samples = *dataSize / blockAlign;
  else if (factSamples)
    info.samples = *factSamples;
  else {
    error = "the WAV file is compressed (format " + std::to_string(format) + ") and gives no sample count";
    return std::nullopt;
  }
  return info;
}

// One Ogg page header at `p` (with `left` bytes available): its granule position and serial.
struct OggPage {
  std::int64_t granule = 0;
  std::uint32_t serial = 0;
};
// Nothing unless a version 0 page header begins at `p`; 27 bytes is its fixed part. The granule is
// read as signed because Ogg writes -1 on a page where no packet ends.
std::optional<OggPage> PageAt(const unsigned char* p, size_t left) {
  if (left < 27 || std::memcmp(p, "OggS", 4) || p[4] != 0) return std::nullopt;
  return OggPage{static_cast<std::int64_t>(U64(p + 6)), U32(p + 14)};
}

// Ogg Vorbis: the rate from the identification header of the first page, the length from the
// granule position (the sample count at its end) of the stream's last page.
std::optional<Info> ReadOgg(const Bytes& in, std::int64_t fileSize, std::string& error) {
  // The longest page header, 27 bytes and up to 255 segment sizes, plus the 30 bytes of a Vorbis
  // identification header: one read holds both wherever the packet starts.
  Bytes first = ReadAt(in, 0, 27 + 255 + 30);
  auto page = PageAt(first.data(), first.size());
  if (!page) {
    error = "the Ogg file does not start with a page";
    return std::nullopt;
  }
  size_t segments = first[26];
  size_t packet = 27 + segments;
  // Packet type 1 is the identification header. The 16 bytes asked for reach to the end of the
  // rate: type 1, "vorbis" 6, version 4, channels 1, rate 4.
  if (first.size() < packet + 16 || first[packet] != 1 || std::memcmp(&first[packet + 1], "vorbis", 6)) {
    error = "the Ogg file does not hold Vorbis audio";
    return std::nullopt;
  }
  Info info;
  info.channels = first[packet + 11];
  info.frequency = static_cast<int>(U32(&first[packet + 12]));
  if (info.frequency <= 0 || info.channels <= 0) {
    error = "the Vorbis header gives no rate or channels";
    return std::nullopt;
  }
  // Search back from the end, widening the window, for the stream's last page with a granule.
  for (std::int64_t window = 64 * 1024;; window *= 4) {
    // The window goes from 64 KiB to 256 KiB, 1 MiB and so on, so the whole file is scanned only
    // when no page turns up nearer the end.
    std::int64_t from = std::max<std::int64_t>(0, fileSize - window);
    Bytes tail = ReadAt(in, from, fileSize - from);
    // Starts at the last offset where 27 bytes still fit and counts down to 0 without the unsigned
    // index wrapping: a tail of 100 bytes is tried from 73 to 0.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
      auto last = PageAt(&tail[i], tail.size() - i);
      // The serial passes over pages of other streams in the same file, the sign those that carry
      // no position.
      if (last && last->serial == page->serial && last->granule >= 0) {
        info.samples = last->granule;
        return info;
      }
    }
    if (from == 0) break;
  }
  error = "the Ogg file has no page with a sample position";
  return std::nullopt;
}

// Only the last dot counts, and a leading one is part of the name: "a/b.c.ogg" gives "b.c", ".ogg"
// stays ".ogg".
std::string StemOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

// Rounded to the nearest microsecond: 1000 samples at 44100 Hz are 22676. A clip without a rate
// has length 0, which AudioSource treats as empty.
std::int64_t AudioClip::lengthUs() const {
  if (frequency <= 0) return 0;
  return static_cast<std::int64_t>(std::llround(static_cast<double>(samples) * 1e6 / frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::string why;
  auto file = ShippedFiles::ReadBytes(path, &why);
  if (!file) {
    Log::Error("AudioClip: cannot open " + path + ": " + why);
    return nullptr;
  }
  const Bytes& in = *file;
  const auto fileSize = static_cast<std::int64_t>(in.size());
  Bytes magic = ReadAt(in, 0, 12);
  // Stands when neither signature matches; a reader that fails replaces it with its own reason.
  std::string error = "not a WAV or Ogg Vorbis file";
  std::optional<Info> info;
  if (magic.size() >= 12 && !std::memcmp(magic.data(), "RIFF", 4) && !std::memcmp(magic.data() + 8, "WAVE", 4))
    info = ReadWav(in, fileSize, error);
  else if (magic.size() >= 4 && !std::memcmp(magic.data(), "OggS", 4))
    info = ReadOgg(in, fileSize, error);
  if (!info) {
    Log::Error("AudioClip: cannot read " + path + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = StemOf(path);
  clip->path = path;
  clip->frequency = info->frequency;
  clip->channels = info->channels;
  clip->samples = info->samples;
  // Both readers refuse a rate of 0 or less, so the divisor is positive here.
  clip->length = static_cast<float>(static_cast<double>(info->samples) / info->frequency);
  return clip;
}

void AudioClip::Register(Registry& reg) {
  reg.asset<AudioClip>("AudioClip", {"voice", "sfx", "music"}, &AudioClip::Load);
}

}  // namespace tunas

// The family's own recordings of the game's voices, kept in the current child's data folder as
// suara_keluarga/NAME-N.wav (N counts up with each take kept, so a new take never has the file
// name of one a mixer may still hold). Wherever voice:NAME is resolved, a recording of NAME plays
// in place of the built-in voice. A recording that cannot be read is moved aside with a log line
// and the built-in voice plays. Takes waiting for a grown-up's "keep" are in suara_keluarga/cubaan/.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tunas {

class FamilyVoices {
 public:
  static constexpr const char* kFolder = "suara_keluarga";
  static constexpr const char* kTrialFolder = "suara_keluarga/cubaan";

  // Makes the recordings the override of voice: assets.
  static void Install();
  // The file of NAME's recording when there is one that can be read.
  static std::optional<std::string> Find(std::string_view name);
  static bool Has(std::string_view name) { return Find(name).has_value(); }
  // Changes whenever a recording is kept, reset or found damaged, or the data folder changes.
  static std::uint64_t stamp();

  // Writes a take (mono, -1..1) atomically as NAME's recording; the one before goes. False, with
  // the reason, when it cannot be written; the recording before then stays.
  static bool Keep(const std::string& name, const std::vector<float>& samples, int rate, std::string& error);
  // Back to the built-in voice: NAME's recording is deleted.
  static bool Reset(const std::string& name, std::string& error);
  // A take to hear before it is kept: its file, or "" with the reason.
  static std::string WriteTrial(const std::string& name, const std::vector<float>& samples, int rate, std::string& error);
  static void DropTrial(const std::string& file);
};

}  // namespace tunas

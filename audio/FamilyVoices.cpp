/*
 * Keeps an index of the recordings in the current data folder and answers voice lookups from it.
 * The public calls that need the index go through Current, which scans the folder on first use and
 * again when the data folder changes. A recording is decoded once, at its first lookup, to prove
 * it readable. The stamp rises with each change to the index, so whoever holds an earlier answer
 * can tell that it is out of date.
 */
#include "audio/FamilyVoices.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/audio/WavCodec.h"
#include "platform/content/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/services/Files.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

struct Recording {
  std::string file;
  // Takes are numbered from 1, so 0 means that no file has been found yet.
  int version = 0;
  bool checked = false;  // read once and found sound
};

struct Index {
  bool scanned = false;
  std::string folder;  // the data folder it was read from
  // The transparent std::less<> lets Find search by string_view without building a string.
  std::map<std::string, Recording, std::less<>> recordings;
  std::uint64_t stamp = 1;
};
Index& State() {
  static Index index;
  return index;
}

// Letters, digits and underscores only, so a name can hold no path separator, and no dash to be
// confused with the one before the version.
bool PlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// "huruf_a-3.wav" as huruf_a, 3.
bool ParseFile(const std::string& file, std::string& name, int& version) {
  // Seven characters is the shortest possible name, as in "a-1.wav".
  if (file.size() < 7 || file.compare(file.size() - 4, 4, ".wav")) return false;
  std::string stem = file.substr(0, file.size() - 4);
  size_t dash = stem.rfind('-');
  // Allows at most eight digits after the dash, so std::stoi below cannot overflow an int.
  if (dash == std::string::npos || dash + 1 == stem.size() || stem.size() - dash > 9) return false;
  for (size_t i = dash + 1; i < stem.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return false;
  name = stem.substr(0, dash);
  version = std::stoi(stem.substr(dash + 1));
  return PlainName(name);
}

// Reads the folder again when the data folder is another (a child switched profile). Takes of a
// name older than its newest (left by a kill between writing one and deleting the other) and
// takes never kept go.
Index& Current() {
  Index& index = State();
  std::string folder = DataFolder::path();
  if (index.scanned && folder == index.folder) return index;
  index.scanned = true;
  index.folder = folder;
  index.recordings.clear();
  // Raised, not reset, so the stamp differs from the one given out for the folder before.
  ++index.stamp;
  if (folder.empty()) return index;
  std::error_code ec;
  const fs::path voices = fs::path(folder) / FamilyVoices::kFolder;
  std::vector<fs::path> older;
  // A missing voices folder sets ec and the loop does not run, which leaves an empty index.
  for (fs::directory_iterator it(voices, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name;
    int version = 0;
    if (!it->is_regular_file(ec) || !ParseFile(it->path().filename().string(), name, version)) continue;
    Recording& r = index.recordings[name];
    // Works in whichever order the files are listed: of a-2 and a-3, a-3 ends up in the index and
    // a-2 in the list to delete.
    if (version > r.version) {
      if (!r.file.empty()) older.push_back(r.file);
      r = {it->path().string(), version, false};
    } else {
      older.push_back(it->path());
    }
  }
  // Deleted after the loop, so the folder is not changed while it is being read.
  for (const fs::path& p : older) Files::Remove(p.string());
  fs::remove_all(fs::path(folder) / FamilyVoices::kTrialFolder, ec);
  return index;
}

// On nullopt the file may already have been moved aside, so the caller must drop the entry from
// the index.
std::optional<std::string> Check(Recording& r, std::string_view name) {
  if (r.checked) return r.file;
  std::string why;
  auto bytes = Files::ReadBytes(r.file, &why);
  std::optional<WavCodec::Sound> sound;
  if (bytes) sound = WavCodec::Decode(*bytes, why);
  if (sound && sound->samples.empty()) why = "it holds no sound";
  if (sound && !sound->samples.empty()) {
    r.checked = true;
    return r.file;
  }
  std::string aside = Files::MoveAside(r.file, "rosak");
  Log::Error("FamilyVoices: the recording of " + std::string(name) + " cannot be read (" + why +
             "); the built-in voice plays" + (aside.empty() ? "" : ", the file is kept as " + aside));
  return std::nullopt;
}

}  // namespace

void FamilyVoices::Install() {
  // Forces a fresh scan at the next use, even if the folder is the same.
  State().scanned = false;
  AssetLibrary::SetOverride("voice", {[](std::string_view name) { return Find(name); }, [] { return stamp(); }});
}

// Goes through Current, so just asking for the stamp notices a change of data folder.
std::uint64_t FamilyVoices::stamp() { return Current().stamp; }

std::optional<std::string> FamilyVoices::Find(std::string_view name) {
  Index& index = Current();
  auto it = index.recordings.find(name);
  if (it == index.recordings.end()) return std::nullopt;
  if (auto file = Check(it->second, name)) return file;
  index.recordings.erase(it);
  // A damaged recording changes the answer for this name, so the stamp has to rise here as well.
  ++index.stamp;
  return std::nullopt;
}

bool FamilyVoices::Keep(const std::string& name, const std::vector<float>& samples, int rate, std::string& error) {
  if (!PlainName(name)) {
    error = "'" + name + "' is not a voice's name";
    return false;
  }
  if (samples.empty() || rate <= 0) {
    error = "the take holds no sound";
    return false;
  }
  Index& index = Current();
  auto old = index.recordings.find(name);
  // The first take is 1; after version 3 comes 4.
  const int version = old == index.recordings.end() ? 1 : old->second.version + 1;
  std::string file = DataFolder::File(std::string(kFolder) + "/" + name + "-" + std::to_string(version) + ".wav", &error);
  if (file.empty() || !Files::WriteAtomic(file, WavCodec::Encode(samples, rate), &error)) return false;
  // The old take goes only once the new one is written. If the program stops in between, both
  // files remain and the next scan keeps the higher version.
  if (old != index.recordings.end()) Files::Remove(old->second.file);
  // Marked as checked, so a take just encoded here is not decoded again at its first lookup.
  index.recordings[name] = {file, version, true};
  ++index.stamp;
  Log::Info("FamilyVoices: kept the recording of " + name + " as " + file);
  return true;
}

bool FamilyVoices::Reset(const std::string& name, std::string& error) {
  Index& index = Current();
  auto it = index.recordings.find(name);
  // Having no recording counts as success, since the built-in voice already plays.
  if (it == index.recordings.end()) return true;
  // If the file cannot be deleted the entry stays, so the index still matches the folder.
  if (!Files::Remove(it->second.file, &error)) return false;
  index.recordings.erase(it);
  ++index.stamp;
  Log::Info("FamilyVoices: " + name + " has the built-in voice again");
  return true;
}

std::string FamilyVoices::WriteTrial(const std::string& name, const std::vector<float>& samples, int rate,
                                     std::string& error) {
  // A name of its own for every take, since the mixer keeps what it decoded by file name.
  static int next = 0;
  if (!PlainName(name)) {
    error = "'" + name + "' is not a voice's name";
    return "";
  }
  // Any pending scan must run before the take is written, because a scan empties the trial folder
  // and would delete the new file. The take is not entered in the index, so Find does not return
  // it.
  Current();
  std::string file = DataFolder::File(std::string(kTrialFolder) + "/cubaan-" + name + "-" + std::to_string(++next) + ".wav", &error);
  if (file.empty() || !Files::WriteAtomic(file, WavCodec::Encode(samples, rate), &error)) return "";
  return file;
}

void FamilyVoices::DropTrial(const std::string& file) {
  if (!file.empty()) Files::Remove(file);
}

}  // namespace tunas

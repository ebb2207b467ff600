/*
 * Keeps several children's profiles on one device, each in a folder named by its id that holds
 * profile.txt and the child's own preference store. Open reads the folders into one shared list,
 * turning older data into the first profile when there is none. Use must then pick a profile
 * before its store is live, and carries the shared keys across. Add, Update and Remove change the
 * disk first and the list after it, so a failed write leaves the list as it was. New folders are
 * filled under a staging name and renamed to a plain number last.
 */
#include "platform/prefs/ProfileStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Files.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

// The folder a first profile is gathered in before it gets its name; kept across a kill, so an
// interrupted upgrade goes on at the next start.
constexpr const char* kUpgradeFolder = "1.new";
// Device-wide files that stay in the data folder itself.
constexpr const char* kDeviceFiles[] = {"analytics.jsonl"};

struct StoreState {
  bool open = false;
  fs::path root;
  std::vector<Profile> profiles;
  // 0 while no profile is chosen. Real ids start at 1, so current() then finds nothing and returns
  // null.
  int current = 0;
  PreferenceStore::Journal journal = PreferenceStore::Journal::Wal;
};

// Held apart from StoreState, so registered keys survive Close, which resets the whole of that
// struct.
std::vector<std::string>& SharedKeys() {
  static std::vector<std::string> keys;
  return keys;
}

// The whole text must be a number that fits: "120" gives 120, while "", "12x" and an overflowing
// value give 0. Use relies on this, as a key missing from a store reads as "" and so counts as 0.
long long NumberIn(const std::string& text) {
  long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

StoreState& State() {
  static StoreState s;
  return s;
}

fs::path Folder() { return State().root / ProfileStore::kFolder; }

// A profile folder's id: its name in digits, 0 for anything else.
int IdOf(const std::string& name) {
  // from_chars stops at the first character that is no digit, and the end check then refuses the
  // name: "12" gives 12, "12.adding" gives 0.
  int id = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  return ec == std::errc() && end == name.data() + name.size() && id > 0 ? id : 0;
}

// The highest id any entry of the profiles folder uses, removed ones included, so an id is never
// given twice.
int HighestId() {
  int high = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    std::string name = entry.path().filename().string();
    // Cut at the first dot, so "7.adding" still counts as 7. A name without a dot is taken whole,
    // as find returns npos.
    high = std::max(high, IdOf(name.substr(0, name.find('.'))));
  }
  return high;
}

// ParseInfo reads this back, so a field added here needs a branch there. Nothing is escaped: a
// line break inside a value would split it, and CheckName and IsChoiceName are what keep one out.
std::string InfoText(const Profile& p) {
  return "# A child of Tunas: written by the game, kept beside the child's own store.\nname=" + p.name +
         "\npicture=" + p.picture + "\ncolour=" + p.colour + "\nlimit=" + std::to_string(p.limitMinutes) + "\n";
}

bool WriteInfo(const fs::path& folder, const Profile& p, std::string& error) {
  return Files::WriteAtomic((folder / ProfileStore::kInfoFile).string(), InfoText(p), &error);
}

// Pictures and colours are kept by the name of the content's choice: a plain word.
bool IsChoiceName(const std::string& c) {
  // An empty name passes too, as all_of holds for an empty range; "picture=" with nothing after it
  // is therefore valid. The cast is needed because isalnum is undefined for negative char values.
  return c.size() <= 32 &&
         std::all_of(c.begin(), c.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// Reads profile.txt; false when something in it cannot be used (the caller keeps the file aside).
bool ParseInfo(const std::string& text, Profile& p) {
  // One bad line clears this flag but does not end the reading: its field keeps the value p came
  // with and later lines still count. With "limit=abc" between a good name and a good colour, both
  // of those are taken. Unknown keys are passed over without clearing it.
  bool sound = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.empty() || line[0] == '#') continue;
    // Split at the first '=', so a name may hold one itself: "name=A=B" reads as "A=B".
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      sound = false;
      continue;
    }
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "name") {
      // -1 turns off the check for a name already in use, since ReadAll is still filling the list
      // at this point.
      if (ProfileStore::CheckName(value, -1).empty())
        p.name = ProfileStore::Trimmed(value);
      else
        sound = false;
    } else if (key == "picture" || key == "colour") {
      if (IsChoiceName(value))
        (key == "picture" ? p.picture : p.colour) = value;
      else
        sound = false;
    } else if (key == "limit") {
      int minutes = 0;
      auto [e, ec] = std::from_chars(value.data(), value.data() + value.size(), minutes);
      if (ec == std::errc() && e == value.data() + value.size() && minutes >= 0 &&
          minutes <= ProfileStore::kMaxLimitMinutes)
        p.limitMinutes = minutes;
      else
        sound = false;
    }
  }
  return sound;
}

Profile DefaultProfile(int id) {
  Profile p;
  p.id = id;
  p.name = "Anak " + std::to_string(id);
  return p;
}

// A profile folder's details; what cannot be read is kept aside and replaced by defaults.
Profile ReadProfile(int id, const fs::path& folder) {
  Profile p = DefaultProfile(id);
  const std::string file = (folder / ProfileStore::kInfoFile).string();
  std::string why;
  std::optional<std::string> text = Files::ReadText(file, &why);
  // ParseInfo fills p even when it returns false, so the file written again below keeps every
  // value that could be read and falls back to the default for the rest.
  bool sound = text && ParseInfo(*text, p);
  if (sound) return p;
  if (text) {
    std::string aside = Files::MoveAside(file, "damaged", &why);
    if (aside.empty()) {
      // Never written over: the defaults hold for this session only.
      Log::Error("ProfileStore: " + file + " could not be read whole nor kept aside (" + why + ")");
      return p;
    }
    Log::Error("ProfileStore: " + file + " could not be read whole; kept it as " + aside + " and wrote it again");
  } else {
    Log::Error("ProfileStore: " + file + " is missing (" + why + "); wrote it again as '" + p.name + "'");
  }
  if (!WriteInfo(folder, p, why)) Log::Error("ProfileStore: " + why);
  return p;
}

// The profiles folder counts as a device file because MakeFirstProfile would otherwise try to move
// it into its own subfolder.
bool IsDeviceFile(const std::string& name) {
  return name == ProfileStore::kFolder ||
         std::find(std::begin(kDeviceFiles), std::end(kDeviceFiles), name) != std::end(kDeviceFiles);
}

// Moves what an older game kept in the data folder into the first profile's folder and names it.
// Each move is a rename, so a kill leaves every file in one place or the other; the next start goes
// on from there.
bool MakeFirstProfile() {
  auto& s = State();
  const fs::path staged = Folder() / kUpgradeFolder;
  std::error_code ec;
  fs::create_directories(staged, ec);
  if (ec) {
    Log::Error("ProfileStore: cannot make " + staged.string() + " (" + ec.message() + ")");
    return false;
  }
  int moved = 0;
  for (const auto& entry : fs::directory_iterator(s.root, ec)) {
    std::string name = entry.path().filename().string();
    if (IsDeviceFile(name)) continue;
    std::string why;
    if (!Files::Move(entry.path().string(), (staged / name).string(), &why)) {
      Log::Error("ProfileStore: " + why + "; the data folder stays as it is");
      return false;
    }
    ++moved;
  }
  // A folder that cannot be opened makes the loop run zero times. Without this check that would
  // pass for an empty data folder, and a first profile would be made beside the unmoved files.
  if (ec) {
    Log::Error("ProfileStore: cannot read " + s.root.string() + " (" + ec.message() + ")");
    return false;
  }
  std::string why;
  Profile first = DefaultProfile(1);
  first.name = ProfileStore::kFirstName;
  // An info file already there, from an interrupted run or moved in with the rest, is kept as it
  // is.
  if (!Files::Exists((staged / ProfileStore::kInfoFile).string()) && !WriteInfo(staged, first, why)) {
    Log::Error("ProfileStore: " + why);
    return false;
  }
  // Last on purpose: IdOf gives 0 for "1.new", so after a kill before this rename the next Open
  // finds no profile and comes back here.
  if (!Files::Move(staged.string(), (Folder() / "1").string(), &why)) {
    Log::Error("ProfileStore: " + why);
    return false;
  }
  Log::Info(moved > 0 ? "ProfileStore: the data folder from before profiles is now profile 1 (" + first.name +
                            "), " + std::to_string(moved) + " entries kept"
                      : "ProfileStore: made the first profile (" + first.name + ")");
  return true;
}

void ReadAll() {
  auto& s = State();
  s.profiles.clear();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    std::string name = entry.path().filename().string();
    std::error_code dirEc;
    if (!entry.is_directory(dirEc)) continue;
    if (int id = IdOf(name)) {
      s.profiles.push_back(ReadProfile(id, entry.path()));
    } else if (name.ends_with(".adding")) {
      // An Add cut short: the folder holds nothing but the new name.
      fs::remove_all(entry.path(), dirEc);
    }
  }
  // Directory order is unspecified. Sorting by number puts 10 after 9, and Remove takes the front
  // entry as the profile to go on with.
  std::sort(s.profiles.begin(), s.profiles.end(), [](const Profile& a, const Profile& b) { return a.id < b.id; });
}

Profile* FindMutable(int id) {
  for (Profile& p : State().profiles)
    if (p.id == id) return &p;
  return nullptr;
}

bool IsRefused(char32_t cp) {
  bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
  bool bidi = (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
              cp == 0x061C;
  bool lineBreak = cp == 0x2028 || cp == 0x2029;
  return control || bidi || lineBreak;
}

}  // namespace

bool ProfileStore::Open(const std::string& dataDir, PreferenceStore::Journal journal) {
  // Runs before any check, so a failed Open also leaves no earlier profile behind. The reference
  // taken next stays valid, as Close assigns into the same static object.
  Close();
  auto& s = State();
  s.journal = journal;
  if (dataDir.empty()) return false;
  s.root = dataDir;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  if (ec) {
    Log::Error("ProfileStore: cannot make " + Folder().string() + " (" + ec.message() + ")");
    return false;
  }
  ReadAll();
  if (s.profiles.empty()) {
    if (!MakeFirstProfile()) return false;
    ReadAll();
  }
  s.open = !s.profiles.empty();
  return s.open;
}

void ProfileStore::Close() {
  auto& s = State();
  // A zero current means Use has opened no store, so PreferenceStore is left alone.
  if (s.current) PreferenceStore::Close();
  s = StoreState{};
}

bool ProfileStore::isOpen() { return State().open; }
const std::vector<Profile>& ProfileStore::all() { return State().profiles; }

// Points into the profile list, as current() does: Open, Close, Add and Remove can leave it
// dangling.
const Profile* ProfileStore::Find(int id) { return FindMutable(id); }
const Profile* ProfileStore::current() { return FindMutable(State().current); }

void ProfileStore::ShareLatest(std::string key) {
  if (std::find(SharedKeys().begin(), SharedKeys().end(), key) == SharedKeys().end())
    SharedKeys().push_back(std::move(key));
}

std::string ProfileStore::FolderOf(int id) { return (Folder() / std::to_string(id)).string(); }

bool ProfileStore::Use(int id) {
  const Profile* p = Find(id);
  if (!p) {
    Log::Error("ProfileStore: no profile " + std::to_string(id));
    return false;
  }
  // Read before PreferenceStore::Open switches files, because afterwards the same keys answer from
  // the new profile's store.
  std::vector<std::string> carried;
  for (const std::string& key : SharedKeys()) carried.push_back(PreferenceStore::GetString(key));
  PreferenceStore::Open(FolderOf(id), State().journal);
  // The larger number wins: a carried "120" replaces "90" or a missing key, while a carried "90"
  // leaves "120" alone. carried[i] belongs to SharedKeys()[i], so the key list must not change in
  // between.
  for (size_t i = 0; i < carried.size(); ++i)
    if (NumberIn(carried[i]) > NumberIn(PreferenceStore::GetString(SharedKeys()[i])))
      PreferenceStore::SetString(SharedKeys()[i], carried[i]);
  State().current = id;
  Log::Info("ProfileStore: playing as '" + p->name + "' (profile " + std::to_string(id) + ")");
  return true;
}

std::string ProfileStore::Trimmed(const std::string& name) {
  size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = name.find_last_not_of(" \t");
  return name.substr(first, last - first + 1);
}

// Returns the message to show the child's parent, or an empty string when the name is fine.
std::string ProfileStore::CheckName(const std::string& raw, int exceptId) {
  std::string name = Trimmed(raw);
  if (name.empty()) return "Tulis nama anak dahulu.";
  // Counts code points, not bytes, so an accented letter of two bytes uses up one place.
  int count = 0;
  for (size_t i = 0; i < name.size();) {
    char32_t cp = 0;
    size_t n = Utf8::Decode(name, i, cp);
    if (n == 0) return "Nama ini ada huruf yang rosak. Tulis semula.";
    if (IsRefused(cp)) return "Nama tidak boleh ada aksara kawalan.";
    i += n;
    ++count;
  }
  if (count > kMaxNameLength) return "Nama terlalu panjang: paling banyak 20 huruf.";
  // The comparison is exact, so "Ali" and "ali" are two names. Update passes the profile's own id,
  // which lets it keep its name.
  if (exceptId >= 0)
    for (const Profile& p : all())
      if (p.id != exceptId && p.name == name) return "Nama ini sudah ada.";
  return "";
}

int ProfileStore::Add(const std::string& name, const std::string& picture, const std::string& colour,
                      std::string& error) {
  auto& s = State();
  if (!s.open) {
    error = "Profil tidak dapat disimpan pada peranti ini.";
    return 0;
  }
  if (static_cast<int>(s.profiles.size()) >= kMaxProfiles) {
    error = "Sudah ada enam profil.";
    return 0;
  }
  error = CheckName(name);
  if (!error.empty()) return 0;
  // Counting on from the highest id on disk, not in the list, keeps a new profile off the folder
  // of a removed one.
  Profile p = DefaultProfile(HighestId() + 1);
  p.name = Trimmed(name);
  if (IsChoiceName(picture)) p.picture = picture;
  if (IsChoiceName(colour)) p.colour = colour;
  const fs::path staged = Folder() / (std::to_string(p.id) + ".adding");
  std::string why;
  if (!WriteInfo(staged, p, why) || !Files::Move(staged.string(), FolderOf(p.id), &why)) {
    Log::Error("ProfileStore: cannot add '" + p.name + "': " + why);
    error = "Profil tidak dapat disimpan. Cuba lagi.";
    return 0;
  }
  // The new id is the highest, so appending keeps the list sorted.
  s.profiles.push_back(p);
  Log::Info("ProfileStore: added '" + p.name + "' (profile " + std::to_string(p.id) + ")");
  return p.id;
}

bool ProfileStore::Update(const Profile& changed, std::string& error) {
  Profile* p = FindMutable(changed.id);
  if (!p) {
    error = "Profil ini tiada lagi.";
    return false;
  }
  error = CheckName(changed.name, changed.id);
  if (!error.empty()) return false;
  Profile next = changed;
  next.name = Trimmed(changed.name);
  // An unusable choice keeps the old one instead of failing the update; an empty one is valid and
  // clears it.
  if (!IsChoiceName(next.picture)) next.picture = p->picture;
  if (!IsChoiceName(next.colour)) next.colour = p->colour;
  next.limitMinutes = std::clamp(next.limitMinutes, 0, kMaxLimitMinutes);
  std::string why;
  if (!WriteInfo(FolderOf(next.id), next, why)) {
    Log::Error("ProfileStore: " + why);
    error = "Profil tidak dapat disimpan. Cuba lagi.";
    return false;
  }
  *p = next;
  return true;
}

bool ProfileStore::Remove(int id, std::string& error) {
  auto& s = State();
  if (!FindMutable(id)) {
    error = "Profil ini tiada lagi.";
    return false;
  }
  if (s.profiles.size() <= 1) {
    error = "Profil terakhir tidak boleh dibuang.";
    return false;
  }
  bool wasCurrent = s.current == id;
  if (wasCurrent) PreferenceStore::Close();  // the folder moves: nothing may still write into it
  std::string why, aside = Files::MoveAside(FolderOf(id), "removed", &why);
  if (aside.empty()) {
    Log::Error("ProfileStore: cannot remove profile " + std::to_string(id) + ": " + why);
    // The folder did not move, so its store is opened again; otherwise the session would go on in
    // the empty in-memory store.
    if (wasCurrent) Use(id);
    error = "Profil tidak dapat dibuang. Cuba lagi.";
    return false;
  }
  std::erase_if(s.profiles, [id](const Profile& p) { return p.id == id; });
  Log::Info("ProfileStore: profile " + std::to_string(id) + " removed; its folder is kept as " + aside);
  if (wasCurrent) {
    // Cleared first, so current never names the erased profile. The size check above guarantees
    // that a front entry is left.
    s.current = 0;
    Use(s.profiles.front().id);
  }
  return true;
}

}  // namespace tunas

/*
 * Reads whole files into memory and changes files and folders on disk. Both WriteAtomic forms go
 * through one Write, which fills a temporary file, syncs it, renames it over the target, syncs the
 * folder and then calls StorageSync::Written. Move and Remove end with the same folder sync and
 * notice. The temporary names made in Write are the ones RemoveStaleTemporaries looks for, so the
 * two must change together.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

#include "platform/services/StorageSync.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// Callers may pass no error string, so failure paths report through here without checking.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Reads errno as it stands, so it must run before another system call can overwrite it.
std::string Reason() { return std::strerror(errno); }

template <class Out>
std::optional<Out> ReadWhole(const std::string& path, std::string* error) {
  std::error_code ec;
  // Opening a folder can succeed on POSIX and fail only at the first read, so the kind is checked
  // first.
  if (!fs::is_regular_file(path, ec)) {
    SetError(error, path + (fs::exists(path, ec) ? " is not a file" : " does not exist"));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path + ": " + Reason());
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives an empty value, not nullopt.
  Out out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    SetError(error, "cannot read " + path + ": " + Reason());
    return std::nullopt;
  }
  return out;
}

// Writes all of `size` bytes, through interruptions and short writes.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without progress.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename itself is only durable once the folder's entry is on the disk too.
void SyncFolder(const fs::path& folder) {
  // An empty folder means the path had no parent part, so its entry is in the current directory.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Best effort: the rename or delete has already happened, so it is not reported as failed.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Write(const std::string& path, const char* data, size_t size, std::string* error) {
  fs::path target(path);
  fs::path folder = target.parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
    SetError(error, "cannot make the folder " + folder.string() + ": " + ec.message());
    return false;
  }
  // A name of this process's own, so that two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  // The temporary sits beside the target because a rename is atomic only within one file system.
  // For "a.json" in process 4321 the first name is "a.json.tmp-4321-0".
  std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  // O_EXCL makes an existing file of this name an error instead of emptying it.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot write " + path + ": " + Reason());
    return false;
  }
  // The bytes must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  // Kept now, because close and unlink may change errno.
  std::string reason = ok ? "" : Reason();
  // Close can report a late write error; an earlier failure keeps its own reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = Reason();
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = Reason();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, "cannot write " + path + ": " + reason);
    return false;
  }
  SyncFolder(folder);
  StorageSync::Written();
  return true;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
  return ReadWhole<std::string>(path, error);
}

std::optional<Files::Bytes> Files::ReadBytes(const std::string& path, std::string* error) {
  return ReadWhole<Bytes>(path, error);
}

bool Files::WriteAtomic(const std::string& path, std::string_view data, std::string* error) {
  return Write(path, data.data(), data.size(), error);
}

bool Files::WriteAtomic(const std::string& path, const Bytes& data, std::string* error) {
  return Write(path, reinterpret_cast<const char*>(data.data()), data.size(), error);
}

bool Files::Move(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  // A POSIX rename silently replaces an existing file, so the target is checked first.
  if (fs::exists(to, ec)) {
    SetError(error, "cannot move " + from + " to " + to + ": something is there already");
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) {
    SetError(error, "cannot move " + from + " to " + to + ": " + ec.message());
    return false;
  }
  SyncFolder(fs::path(to).parent_path());
  SyncFolder(fs::path(from).parent_path());
  StorageSync::Written();
  return true;
}

bool Files::Remove(const std::string& path, std::string* error) {
  std::error_code ec;
  // remove returns false both for a missing file and for a failure; only ec tells them apart.
  if (!fs::remove(path, ec) && ec) {
    SetError(error, "cannot delete " + path + ": " + ec.message());
    return false;
  }
  SyncFolder(fs::path(path).parent_path());
  StorageSync::Written();
  return true;
}

}  // namespace tunas

namespace tunas {

std::string Files::Within(const std::string& root, const std::string& relative, std::string* error) {
  fs::path rel(relative);
  bool escapes = false;
  // Whole parts are compared, so "a..b" passes while "a/../b" is refused even though it would stay
  // inside.
  for (const fs::path& part : rel) escapes |= part == "..";
  if (root.empty() || relative.empty() || rel.has_root_name() || rel.has_root_directory() || escapes) {
    SetError(error, "'" + relative + "' is not a path inside the data folder");
    return "";
  }
  return (fs::path(root) / rel).lexically_normal().string();
}

std::string Files::MoveAside(const std::string& path, const std::string& tag, std::string* error) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const std::string base = path + "." + tag + "-" + stamp;
  std::string aside = base;
  std::error_code ec;
  // Tries base, then base-2, base-3 and so on, for several files set aside within one second.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    SetError(error, ec.message());
    return "";
  }
  SyncFolder(fs::path(path).parent_path());
  return aside;
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
  static const std::regex kTemporary(R"(.*\.tmp-(\d+)-\d+)");
  int removed = 0;
  std::error_code ec;
  // A missing folder sets ec at once, so the walk is skipped and the result is 0.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::smatch m;
    std::string name = it->path().filename().string();
    if (!it->is_regular_file(ec) || !std::regex_match(name, m, kTemporary)) continue;
    // A number that names a running program other than this one is a write still going on.
    long pid = std::strtol(m[1].str().c_str(), nullptr, 10);
    // Signal 0 only asks whether the process exists; EPERM means it does but belongs to another
    // user. This process's own number counts as stale, since numbers are reused after a restart,
    // so call this while no write of its own is under way.
    bool running = pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    std::error_code gone;
    if (!running && fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace tunas

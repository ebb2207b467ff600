// A font file (TTF or OTF). The backend opens it at each pixel size texts are drawn at.
// Scene fields take it as `font:NAME` (`font:andika`, `font:andika_bold`).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tunas {

class Registry;

class Font {
 public:
  explicit Font(std::string path);
  // nullptr, with a log line, when the file does not exist.
  static std::shared_ptr<Font> Load(const std::string& path);
  static void Register(Registry& reg);

  const std::string& path() const { return path_; }
  std::uint64_t id() const { return id_; }

 private:
  std::string path_;
  std::uint64_t id_;
};

}  // namespace tunas

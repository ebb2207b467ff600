#include "platform/colouring/PageConfig.h"

#include <filesystem>

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Files.h"
#include "platform/services/PngCodec.h"
#include "platform/world/Picture.h"

namespace tunas {

std::string PageConfig::DataFile(const std::string& relative) {
  const std::string& store = PreferenceStore::path();
  if (store.empty() || relative.empty()) return "";
  return (std::filesystem::path(store).parent_path() / relative).string();
}

std::string PageConfig::workFile() const {
  if (thumbnailPath.empty()) return "";
  std::filesystem::path p(thumbnailPath);
  return DataFile((p.parent_path() / (p.stem().string() + "_work.png")).string());
}

std::shared_ptr<Picture> PageConfig::LoadThumbnail() const {
  std::string file = thumbnailFile();
  if (name.empty() || file.empty() || !Files::Exists(file)) return nullptr;
  return PngCodec::Load(file);
}

}  // namespace tunas

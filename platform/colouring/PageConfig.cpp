/*
 * Works out where a page's files lie, reads its thumbnail and erases kept pictures. Both file
 * names come from thumbnailPath and pass through DataFile, so a missing or refused path ends as an
 * empty string, meaning that nothing is kept.
 */
#include "platform/colouring/PageConfig.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/services/FileWriter.h"
#include "platform/services/Files.h"
#include "platform/world/PngCodec.h"
#include "platform/world/Picture.h"

namespace tunas {

std::string PageConfig::DataFile(const std::string& relative) {
  if (DataFolder::path().empty() || relative.empty()) return "";
  std::string error;
  std::string file = DataFolder::File(relative, &error);
  if (file.empty()) Log::Error("PageConfig: " + error + "; the page's work is not kept");
  return file;
}

// The kit's files are the PNG pictures (and their kept-aside copies, "NAME.png.damaged-...").
int PageConfig::EraseAllWork() {
  std::string root = DataFolder::path();
  if (root.empty()) return 0;
  int erased = 0;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    // Separate from ec, so a file that cannot be removed is left uncounted and the walk goes on;
    // an error in the walk itself ends it with the count so far.
    std::error_code gone;
    if (it->is_regular_file(gone) && it->path().filename().string().find(".png") != std::string::npos &&
        std::filesystem::remove(it->path(), gone))
      ++erased;
  }
  return erased;
}

std::string PageConfig::workFile() const {
  if (thumbnailPath.empty()) return "";
  std::filesystem::path p(thumbnailPath);
  // "book/cat.png" gives "book/cat_work.png", in the same folder.
  return DataFile((p.parent_path() / (p.stem().string() + "_work.png")).string());
}

std::shared_ptr<Picture> PageConfig::LoadThumbnail() const {
  FileWriter::Flush();  // the page's last change may still be on its way to the file
  std::string file = thumbnailFile();
  if (name.empty() || file.empty() || !Files::Exists(file)) return nullptr;
  return PngCodec::Load(file);
}

}  // namespace tunas

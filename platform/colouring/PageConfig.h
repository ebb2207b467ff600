// One page of a colouring or writing book: its name, whether it is a blank page (free drawing or a
// letter to trace on white) or an outline to colour, and where the canvas keeps a thumbnail of the
// child's work on it. Paths are relative to the data folder (the preference store's folder); the
// work itself is kept beside the thumbnail.
#pragma once
#include <memory>
#include <string>

namespace tunas {

class Picture;
class VectorPicture;

struct PageConfig {
  std::string name;
  bool blank = false;
  std::string thumbnailPath;
  // The page's lines, the name of the build's rasterised outline (outline:NAME): its dark, opaque
  // pixels. Read when the page opens, so a menu of icons decodes none. Empty: a white page.
  std::string outline;
  std::shared_ptr<VectorPicture> icon;  // drawn on the page's menu icon
  std::string guide;  // a letter to trace, shown faintly over a writing page

  // Empty while the store is in memory (tests, a store that could not open): nothing is kept. A
  // path that would leave the data folder ("..", absolute) is refused with an error: empty too.
  static std::string DataFile(const std::string& relative);
  // Deletes every painting and thumbnail kept in the data folder, with the copies of damaged ones;
  // returns how many files went.
  static int EraseAllWork();
  std::string thumbnailFile() const { return DataFile(thumbnailPath); }
  std::string workFile() const;
  // The child's work on this page as last kept, or nullptr (never painted, or the file is unreadable).
  std::shared_ptr<Picture> LoadThumbnail() const;
};

}  // namespace tunas

// Where the data folder lives in memory and is copied to persistent storage by the host (a browser's
// IndexedDB), the host asks to hear of each durable write: a committed preference, a painting
// replaced. Elsewhere nobody listens and the files are already on disk.
#pragma once
#include <functional>

namespace tunas {

class StorageSync {
 public:
  // nullptr: nobody listens.
  static void SetHook(std::function<void()> hook);
  // Said by the writer after the write is complete on the file.
  static void Written();
};

}  // namespace tunas

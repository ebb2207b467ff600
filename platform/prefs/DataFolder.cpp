/*
 * Works out the data folder from the store's path on each call, caching nothing, and leaves
 * confining a relative name to Files::Within; without a folder it stops before that and gives the
 * reason.
 */
#include "platform/prefs/DataFolder.h"

#include <filesystem>

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Files.h"

namespace tunas {

std::string DataFolder::path() {
  const std::string& store = PreferenceStore::path();
  return store.empty() ? "" : std::filesystem::path(store).parent_path().string();
}

std::string DataFolder::File(const std::string& relative, std::string* error) {
  std::string folder = path();
  if (folder.empty()) {
    if (error) *error = "the store is in memory, so there is no data folder";
    return "";
  }
  return Files::Within(folder, relative, error);
}

}  // namespace tunas

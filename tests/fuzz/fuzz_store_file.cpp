// The store file: any bytes where store.sqlite3 should be give a store the game can play with,
// either the file's own values or defaults with the file set aside under a new name, and one
// line at most; the store it leaves opens cleanly the next time.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sqlite/open_store.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    // Memory, where there is such a folder: every store is synced to disk several times.
    std::error_code ignored;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "rungs-fuzz-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = Folder();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  std::ofstream(folder + "/store.sqlite3", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    platform::OpenedStore opened = platform::OpenStore(folder);
    if (!opened.store || opened.messages.size() > 1) std::abort();
    if (!opened.persistent) std::abort();  // the folder is writable: the game keeps its progress
    for (const auto& [key, value] : opened.store->All()) {
      opened.store->SetInt(key + ".seen", 1);
    }
    opened.store->SetInt("credits", 7);
    opened.store->Flush();
  }
  platform::OpenedStore again = platform::OpenStore(folder);
  if (!again.messages.empty() || again.store->GetInt("credits", 0) != 7) std::abort();
  platform::OpenedStore read = platform::OpenStoreForReading(folder);
  if (!read.messages.empty() || read.store->GetInt("credits", 0) != 7) std::abort();
  return 0;
}

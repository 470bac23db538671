// Size: the program as built, stripped, and the assets folder it reads.
//
//   bench_size PROGRAM STRIPPED_PROGRAM ASSETS_DIR

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Measures a program, its stripped copy and an assets folder, and prints their sizes beside a 5 MB
// target. Sizes stay byte counts until they are printed or compared; a folder's is the sum of the
// regular files at any depth below it. A file whose size cannot be read counts as 0 bytes. A
// missed target changes only the printed word, not the exit code.
std::uintmax_t FileBytes(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  return error ? 0 : bytes;
}

std::uintmax_t FolderBytes(const std::filesystem::path& folder, int* files) {
  std::uintmax_t bytes = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    bytes += FileBytes(entry.path());
    ++*files;
  }
  return bytes;
}

double Megabytes(std::uintmax_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_size PROGRAM STRIPPED_PROGRAM ASSETS_DIR\n");
    return 2;
  }
  const std::uintmax_t program = FileBytes(argv[1]);
  const std::uintmax_t stripped = FileBytes(argv[2]);
  int files = 0;
  const std::uintmax_t assets = FolderBytes(argv[3], &files);
  // A stripped size of 0 falls back to the program as built: 6 MB built, 0 stripped and 1 MB of
  // assets total 7 MB.
  const std::uintmax_t total = (stripped > 0 ? stripped : program) + assets;
  std::printf("\nSize (Release)\n");
  std::printf("  rungs as built                       %8.2f MB\n", Megabytes(program));
  std::printf("  rungs stripped                       %8.2f MB\n", Megabytes(stripped));
  std::printf("  assets/                              %8.2f MB in %d files\n", Megabytes(assets),
              files);
  std::printf("  stripped program plus assets         %8.2f MB   target <= 5 MB   %s\n",
              Megabytes(total), Megabytes(total) <= 5.0 ? "met" : "MISSED");
  std::printf("  (the DejaVu fonts come with the system and are not counted)\n");
  return 0;
}

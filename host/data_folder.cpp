#include "host/data_folder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace host {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  const fs::path dir = error ? fs::current_path() : exe.parent_path();
  if (fs::is_directory(dir / "data")) return dir / "data";
  return dir.parent_path() / "share" / "grammar-course" / "data";
}

std::optional<std::vector<std::uint8_t>> ReadDataFileIn(const fs::path& folder,
                                                        const std::string& name,
                                                        std::size_t limit) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const fs::path path = folder / name;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) return std::nullopt;
  // One byte past the limit shows the caller that the file is longer.
  const std::size_t wanted = limit == SIZE_MAX ? limit : limit + 1;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, wanted)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace host

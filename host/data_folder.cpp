#include "host/data_folder.h"

#include <fstream>
#include <iterator>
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
                                                        const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const fs::path path = folder / name;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

}  // namespace host

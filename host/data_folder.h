// Where the programs' data files lie, and how a host reads one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The data folder the build lays beside the executables ("data" next to them), or the one an
// install lays in the share folder.
std::filesystem::path DefaultDataFolder();

// The bytes of the file of exactly that name in `folder`, at most `limit` + 1 of them; nothing
// when it is not there or cannot be read. A name is a plain file name: one holding a path
// separator or naming "." or ".." is never opened.
std::optional<std::vector<std::uint8_t>> ReadDataFileIn(const std::filesystem::path& folder,
                                                        const std::string& name,
                                                        std::size_t limit = SIZE_MAX);

}  // namespace host

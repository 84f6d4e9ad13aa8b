/*
 * Locates the asset folder from the executable's path and checks it against its own list.
 * findResourceRoot returns its fallback without looking whether it exists, so checkResourceRoot
 * has to judge the result before use.
 */
#include "exe/resource_root.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

std::string findResourceRoot(const std::string& executable) {
    const fs::path bin = fs::path(executable).parent_path();
    std::error_code ec;
    const fs::path beside = bin / "resources";
    if (fs::is_directory(beside, ec)) return beside.string();
    // For /usr/bin/zintrel, bin is /usr/bin and the result /usr/share/zintrel.
    return (bin.parent_path() / "share" / "zintrel").lexically_normal().string();
}

std::optional<std::string> checkResourceRoot(const std::string& root) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return "the game's assets are missing: " + root + " does not exist";
    if (!fs::is_directory(root, ec)) return "the game's assets are missing: " + root + " is not a folder";
    std::ifstream list(fs::path(root) / kAssetListName);
    if (!list) return "the asset folder " + root + " is incomplete: it has no " + kAssetListName;
    std::vector<std::string> missing;
    std::size_t listed = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++listed;
        if (!fs::is_regular_file(fs::path(root) / line, ec)) missing.push_back(line);
    }
    // Without this test a list of blanks and comments would pass as complete, since nothing would
    // be missing.
    if (listed == 0)
        return "the asset folder " + root + " is incomplete: its " + kAssetListName + " names no file";
    if (missing.empty()) return std::nullopt;
    std::string text = "the asset folder " + root + " is incomplete: " + std::to_string(missing.size()) +
                       " of " + std::to_string(listed) + " files are missing (";
    // The count covers every missing file but the names stop at three: with five missing, three
    // are named and an ellipsis follows.
    constexpr std::size_t kShown = 3;
    for (std::size_t i = 0; i < missing.size() && i < kShown; ++i) text += (i ? ", " : "") + missing[i];
    if (missing.size() > kShown) text += ", …";
    return text + ")";
}

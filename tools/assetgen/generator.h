#pragma once
// One full generation: everything the manifest names, into one folder.
#include <map>
#include <string>

namespace assetgen {

struct GeneratorOptions {
    std::string sources;                          // resources/ of the source tree
    std::string out;                              // the resource root to fill
    std::map<std::string, std::string> fonts;     // key -> TrueType file
    std::map<std::string, std::string> licenses;  // key -> licence text to ship
};

// Throws std::runtime_error on any bad description, or when something the
// manifest names was not made (or something was made that it does not name).
void generateAll(const GeneratorOptions& options);

}  // namespace assetgen

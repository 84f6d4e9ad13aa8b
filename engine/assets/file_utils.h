#pragma once
// Resource paths. Asset names in the game are relative ("fonts/wordzq.fnt");
// the backend decides where they live by setting the resource root once at
// start-up. An absolute path is taken as it is. The files themselves come
// from the host (asset_files.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace zen {

// Larger files are refused: no asset of the game comes near it, and a bound
// keeps a corrupt or hostile file from exhausting memory.
inline constexpr std::size_t kMaxResourceFileBytes = 64u * 1024u * 1024u;

// Thread-safe. An empty root means the current directory; a relative one
// is made absolute by the host's files when it is set.
void setResourceRoot(std::string dir);
std::string resourceRoot();

// "a/b.png" -> "<root>/a/b.png"; "/x/y.png" stays as it is.
std::string fullPathFor(std::string_view path);
bool isAbsolutePath(std::string_view path);
bool resourceExists(std::string_view path);

// Reads a whole file, resolved through fullPathFor. Never logs: the caller
// knows what the file was meant to be and says so in its own line. The
// error is a word for that line: "not found" (kind NotFound), "too large"
// or "unreadable".
Result<std::vector<std::uint8_t>> readFile(std::string_view path,
                                           std::size_t maxBytes = kMaxResourceFileBytes);
Result<std::string> readTextFile(std::string_view path, std::size_t maxBytes = kMaxResourceFileBytes);

// Path helpers on '/'-separated names. directoryOf("a/b/c.plist") == "a/b/",
// directoryOf("c.plist") == "".
std::string directoryOf(std::string_view path);
// Relative names are taken relative to base's folder; absolute ones stay.
std::string siblingPath(std::string_view base, std::string_view name);
std::string replaceExtension(std::string_view path, std::string_view newExtension);

}  // namespace zen

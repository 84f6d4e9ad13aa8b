#pragma once
// Resource paths. Asset names in the game are relative ("fonts/wordzq.fnt");
// the backend decides where they live by setting the resource root once at
// start-up. An absolute path is taken as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Larger files are refused: no asset of the game comes near it, and a bound
// keeps a corrupt or hostile file from exhausting memory.
inline constexpr std::size_t kMaxResourceFileBytes = 64u * 1024u * 1024u;

enum class FileError { None, NotFound, TooLarge, ReadFailed };

// Thread-safe. An empty root means the current directory; a relative one
// is taken from the current directory when it is set.
void setResourceRoot(std::string dir);
std::string resourceRoot();

// "a/b.png" -> "<root>/a/b.png"; "/x/y.png" stays as it is.
std::string fullPathFor(std::string_view path);
bool isAbsolutePath(std::string_view path);
bool resourceExists(std::string_view path);

// Reads a whole file, resolved through fullPathFor. Never logs: the caller
// knows what the file was meant to be and says so in its own line.
std::optional<std::vector<std::uint8_t>> readFile(std::string_view path, FileError* error = nullptr,
                                                  std::size_t maxBytes = kMaxResourceFileBytes);
std::optional<std::string> readTextFile(std::string_view path, FileError* error = nullptr,
                                        std::size_t maxBytes = kMaxResourceFileBytes);

// Words for log lines: "not found", "too large", "unreadable".
const char* describe(FileError error);

// Path helpers on '/'-separated names. directoryOf("a/b/c.plist") == "a/b/",
// directoryOf("c.plist") == "".
std::string directoryOf(std::string_view path);
// Relative names are taken relative to base's folder; absolute ones stay.
std::string siblingPath(std::string_view base, std::string_view name);
std::string replaceExtension(std::string_view path, std::string_view newExtension);

}  // namespace zen

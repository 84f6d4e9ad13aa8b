#pragma once
// File operations of the data folder on a POSIX system, each one either
// complete or without effect, so that a crash at any moment leaves a
// readable state.

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace zen {

// Reads the whole file. Fails with kind NotFound when nothing is there,
// NotAFile when something else than a regular file is, and Other when the
// system refused to open or read it (permissions, I/O: its contents may be
// fine); the message says why.
Result<std::string> readWholeFile(const std::string& path);

// Replaces the file's contents: writes `path.tmp`, fsyncs it, renames it over
// `path` and fsyncs the folder. On failure the old contents are untouched,
// the temporary file is removed and the error says which step failed. When
// `path` is a symbolic link, the file it leads to is written this way (its
// `.tmp` beside it) and the link stays.
Result<void> writeFileDurably(const std::string& path, std::string_view data);

// Where `path` leads when its last part is a symbolic link (followed link by
// link, relative ones from their own folder); `path` itself otherwise. The
// file there need not exist.
Result<std::string> linkTarget(const std::string& path);

// The temporary file writeFileDurably uses for `path`.
std::string temporaryPathFor(const std::string& path);

// Renames `path` to `path<suffix>N` with the first N >= 1 that is free, and
// returns the new name.
Result<std::string> moveAside(const std::string& path, std::string_view suffix);

}  // namespace zen

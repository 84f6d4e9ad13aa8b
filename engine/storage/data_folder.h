#pragma once
// The folder the player's data lives in, and the file operations the
// settings store needs there. The host provides them: a POSIX folder on the
// desktop, the app's own folder on a phone, the page's persistent folder in
// a browser. Paths are the host's own (the folder joined with a name).
//
// Frame thread only.

#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace zen {

class DataFolder {
public:
    virtual ~DataFolder() = default;

    // Where the host keeps the player's data; the `--data-dir` option, when
    // given, replaces it (the caller applies it). Empty where there is none.
    virtual std::string defaultPath() = 0;
    // Creates the folder and its missing parents (the last level for the
    // player alone). Succeeds when the folder exists afterwards; otherwise
    // the error says which part failed and why.
    virtual Result<void> create(const std::string& path) = 0;

    // The whole file. Fails with kind NotFound when nothing is there,
    // NotAFile when something else than a file is, and Other when the system
    // refused to open or read it (its contents may be fine); the message
    // says why.
    virtual Result<std::string> read(const std::string& path) = 0;
    // Replaces the file's contents, durably: a crash at any moment leaves
    // either the old or the new contents. On failure the old contents are
    // untouched and the error says which step failed.
    virtual Result<void> writeDurably(const std::string& path, std::string_view data) = 0;
    // Forgets what a write that a crash interrupted left behind; the file
    // itself still holds the last complete state.
    virtual void discardUnfinishedWrite(const std::string& path) = 0;
    // Renames `path` to `path<suffix>N` with the first N >= 1 that is free,
    // and returns the new name.
    virtual Result<std::string> moveAside(const std::string& path, std::string_view suffix) = 0;
};

// The installed folder. Never null: until a host installs one, there is no
// folder and every file operation fails.
DataFolder& dataFolder();
// The installer keeps ownership. Returns the folder installed before (null
// for the default).
DataFolder* installDataFolder(DataFolder* folder);

}  // namespace zen

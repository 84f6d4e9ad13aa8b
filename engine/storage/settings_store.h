#pragma once
// The persistent key-value settings store: typed int, bool and string values.
//
// Without a file the store lives in memory only. With a file (`open`), every
// change is on disk by the end of the frame in which it was made
// (`endFrame`), and `flush` is durable when it returns. Writes go through
// the host's data folder (data_folder.h), durably: a crash at any moment
// leaves either the old or the new contents. A damaged file is moved aside, never overwritten, and the
// store starts from defaults; one the system will not let us read is left
// alone. A failed write is a notice (log.h) and is retried every frame. The format is in
// docs/settings.md.
//
// Frame thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zen {

enum class SettingType { Int, Bool, String };

// The alternative's index is its SettingType.
using SettingValue = std::variant<std::int32_t, bool, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

inline SettingType settingTypeOf(const SettingValue& v) {
    return static_cast<SettingType>(v.index());
}
const char* settingTypeName(SettingType type);  // "int", "bool", "string"

// What an observer hears: a write of one value, or a flush.
struct SettingEvent {
    enum class Kind { Write, Flush } kind = Kind::Write;
    std::string key;  // empty for a flush
    SettingType type = SettingType::Int;
    SettingValue value;
};

class SettingsStore {
public:
    using Value = SettingValue;
    using Observer = std::function<void(const SettingEvent&)>;

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Writes pending changes.
    ~SettingsStore();

    // Binds the store to a file and loads it. A missing file is an empty
    // store. Returns false when the file existed but could not be used:
    // - one the system will not let us read (permissions, I/O errors) is left
    //   as it is and the store keeps its values in memory only for the run,
    //   said once as a notice (log.h: the log, stderr and the screen);
    // - one whose contents are damaged is moved aside (one log line naming
    //   both paths) and the store starts from defaults. Values set while the store was memory-only
    // are newer than the file and are kept over it (and written at the end of
    // the frame). A store already bound to another file writes its pending
    // changes there first and then forgets its values.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }
    // True when changes reach a file: open, and the file was not left in
    // place because it could not be read (or, damaged, not moved aside).
    bool persistent() const { return !path_.empty() && !detached_; }

    // A value stored under another type than the one asked for reads as the
    // fallback.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool contains(std::string_view key) const;
    const SettingValues& values() const { return values_; }

    // Keys and strings are UTF-8 text; invalid sequences are replaced by
    // U+FFFD (with a log line) so that the file always stays readable.
    void setInt(std::string_view key, std::int32_t value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);

    // Writes pending changes and makes them durable.
    void flush();
    // Called by the frame loop at the end of every frame: writes pending changes.
    void endFrame();
    bool hasPendingChanges() const { return dirty_; }
    // True from a failed write until the next one that succeeds.
    bool saveFailing() const { return writeFailing_; }

    // Drops every value; the file follows at the end of the frame.
    void clear();

    // A profile in memory (a replay plays): from holdInMemory() on, writes
    // stay in memory and nothing reaches the file; release() brings back the
    // values and pending changes as they were. Not nested.
    void holdInMemory();
    void release();
    bool heldInMemory() const { return held_.has_value(); }

    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    void set(std::string key, Value value);
    bool writeFile();

    SettingValues values_;
    std::string path_;
    bool dirty_ = false;
    bool detached_ = false;
    struct Held {
        SettingValues values;
        bool dirty;
    };
    std::optional<Held> held_;
    // Reported once per failing streak, not once per frame.
    bool writeFailing_ = false;
    Observer observer_;
};

// The process-wide store the game uses. Backends open it on the data folder
// and flush it on shutdown; it is never destroyed, so nothing runs in it
// during static destruction.
SettingsStore& settings();

}  // namespace zen

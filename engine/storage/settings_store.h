#pragma once
// The persistent key-value settings store: typed int, bool and string values.
//
// Without a file the store lives in memory only. With a file (`open`), every
// change is on disk by the end of the frame in which it was made
// (`endFrame`), and `flush` is durable when it returns. Writes go to a
// temporary file that is fsynced and renamed over the real one, then the
// folder is fsynced, so a crash at any moment leaves either the old or the
// new contents. A file that cannot be read is moved aside, never
// overwritten, and the store starts empty. The format is in docs/settings.md.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zen {

enum class SettingType { Int, Bool, String };

// What an observer hears: a write of one value, or a flush.
struct SettingEvent {
    enum class Kind { Write, Flush } kind = Kind::Write;
    std::string key;
    SettingType type = SettingType::Int;
    std::variant<std::int32_t, bool, std::string> value;
};

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, bool, std::string>;
    using Observer = std::function<void(const SettingEvent&)>;

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // Binds the store to a file and loads it. Returns false (with a log line)
    // when the file existed but could not be read; it has then been moved aside
    // and the store is empty.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }

    // A value stored under another type than the one asked for reads as the
    // default.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool contains(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);

    // Writes pending changes and makes them durable.
    void flush();
    // Called by the frame loop at the end of every frame: writes pending changes.
    void endFrame();

    // Drops every value (memory only until the next write).
    void clear();

    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    void set(std::string_view key, SettingType type, Value value);
    bool writeFile();

    std::map<std::string, std::pair<SettingType, Value>, std::less<>> values_;
    std::string path_;
    bool dirty_ = false;
    Observer observer_;
};

// The process-wide store the game uses. Backends open it on the data folder.
SettingsStore& settings();

}  // namespace zen

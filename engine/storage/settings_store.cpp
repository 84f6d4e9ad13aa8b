#include "engine/storage/settings_store.h"

#include <cassert>

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_format.h"

namespace zen {
namespace {

constexpr const char* kNotKeptBrief = "Cannot read your saved progress; not saving";
constexpr const char* kNotSavedBrief = "Your progress cannot be saved right now";

// Text is sanitised on the way in so that the file written later always
// parses: a store that wrote an unreadable file would move it aside on the
// next start and lose everything in it.
std::string validKey(std::string_view key) {
    // Valid text is the usual case and is copied unchanged, without a log line.
    if (isValidUtf8(key)) return std::string(key);
    std::string fixed = sanitizeUtf8(key);
    log("settings: key \"%s\" is not valid UTF-8; stored with replacement characters",
        printableText(fixed).c_str());
    return fixed;
}

// The key only names the value in the log line; setString passes it after validKey has already
// cleaned it.
std::string validValue(std::string_view value, const std::string& key) {
    if (isValidUtf8(value)) return std::string(value);
    log("settings: value of \"%s\" is not valid UTF-8; stored with replacement characters",
        printableText(key).c_str());
    return sanitizeUtf8(value);
}

}  // namespace

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Bool:
            return "bool";
        case SettingType::String:
            return "string";
    }
    // Reached only by a number cast to the enum that matches none of its members.
    return "?";
}

// The last attempt for pending changes: no later frame follows to retry a failed write. The
// observer is not told.
SettingsStore::~SettingsStore() {
    if (dirty_ && persistent()) writeFile();
}

bool SettingsStore::open(const std::string& path) {
    assert(!path.empty() && "settings: open needs a file path");
    SettingValues newer;
    if (!path_.empty()) {
        if (dirty_ && persistent()) writeFile();
    } else {
        newer = std::move(values_);
    }
    values_.clear();
    dirty_ = false;
    detached_ = false;
    writeFailing_ = false;
    path_ = path;

    // A temporary file is only ever the unfinished half of a write that a
    // crash interrupted; the real file still holds the last complete state.
    DataFolder& folder = dataFolder();
    folder.discardUnfinishedWrite(path_);

    bool ok = true;
    const Result<std::string> text = folder.read(path_);
    std::string reason = text.error();
    // Damaged: something is there whose contents are no settings file.
    bool damaged = text.errorKind() == ErrorKind::NotAFile;
    if (text) {
        if (Result<SettingValues> parsed = parseSettings(*text)) {
            values_ = std::move(*parsed);
        } else {
            reason = parsed.error();
            damaged = true;
        }
    } else if (text.errorKind() == ErrorKind::Other) {
        // The file may be perfectly good (a permission problem, a failing
        // disk): moving or replacing it could lose the player's progress.
        ok = false;
        detached_ = true;
        notice(kNotKeptBrief,
               "settings: cannot read \"%s\" (%s); it is left as it is, and progress is kept in "
               "memory only for this run",
               path_.c_str(), reason.c_str());
    }
    if (damaged) {
        ok = false;
        values_.clear();
        const Result<std::string> aside = folder.moveAside(path_, ".corrupt-");
        if (aside) {
            log("settings: \"%s\" is unreadable (%s); moved it to \"%s\" and started from "
                "defaults",
                path_.c_str(), reason.c_str(), aside->c_str());
        } else {
            // Never write over a file we could not read: it may still be
            // the player's only copy.
            detached_ = true;
            notice(kNotKeptBrief,
                   "settings: \"%s\" is unreadable (%s) and could not be moved aside to \"%s\" "
                   "(%s); started from defaults, kept in memory only",
                   path_.c_str(), reason.c_str(), (path_ + ".corrupt-N").c_str(), aside.error().c_str());
        }
    }

    for (auto& [key, value] : newer) {
        values_.insert_or_assign(key, std::move(value));
        dirty_ = true;
    }
    return ok;
}

// Types are not converted: a stored true read through getInt gives the fallback, not 1.
std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : fallback;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<bool>(&it->second);
    return v ? *v : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Returns a copy, so the caller's string stays valid when the setting changes or is
        // cleared.
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(fallback);
}

bool SettingsStore::contains(std::string_view key) const {
    return values_.count(key) != 0;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    set(validKey(key), value);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    set(validKey(key), value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    std::string k = validKey(key);
    std::string v = validValue(value, k);
    set(std::move(k), std::move(v));
}

// The shared end of the three setters; the key must already be valid UTF-8. Storing an equal value
// leaves dirty_ alone and so causes no disk write, but the observer still hears of it.
void SettingsStore::set(std::string key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // Key and value are copied into the map because the event below takes the originals.
        it = values_.emplace(key, value).first;
        dirty_ = true;
    } else if (it->second != value) {
        // Variants of different types compare unequal, so replacing int 1 with bool true counts as
        // a change.
        it->second = value;
        dirty_ = true;
    }
    if (observer_) {
        // Braced initialisers are evaluated left to right, so the type is read before the value is
        // moved away.
        observer_(
            SettingEvent{SettingEvent::Kind::Write, std::move(key), settingTypeOf(value), std::move(value)});
    }
}

void SettingsStore::flush() {
    if (dirty_ && persistent() && !held_) writeFile();
    if (observer_) observer_(SettingEvent{SettingEvent::Kind::Flush, {}, SettingType::Int, 0});
}

void SettingsStore::endFrame() {
    if (dirty_ && persistent() && !held_) writeFile();
}

void SettingsStore::holdInMemory() {
    if (!held_) held_ = Held{values_, dirty_};
}

void SettingsStore::release() {
    if (!held_) return;
    values_ = std::move(held_->values);
    dirty_ = held_->dirty;
    held_.reset();
}

void SettingsStore::clear() {
    // An already empty store is not marked dirty, so clearing it causes no write. The observer is
    // not told of a clear.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::writeFile() {
    const Result<void> written = dataFolder().writeDurably(path_, serializeSettings(values_));
    if (!written) {
        // Changes stay pending and are retried at the end of every frame.
        if (!writeFailing_)
            notice(kNotSavedBrief, "settings: could not save \"%s\": %s", path_.c_str(),
                   written.error().c_str());
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) log("settings: saved \"%s\" again", path_.c_str());
    writeFailing_ = false;
    dirty_ = false;
    return true;
}

SettingsStore& settings() {
    // Created on the first call and never deleted, so the destructor's final write does not happen
    // for this store; changes must reach the file through endFrame or flush.
    static SettingsStore* store = new SettingsStore;
    return *store;
}

}  // namespace zen

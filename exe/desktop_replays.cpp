#include "exe/desktop_replays.h"

#include <ctime>

#include "engine/backend/sdl/desktop_options.h"
#include "engine/base/log.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/scene/director.h"
#include "engine/storage/data_folder.h"
#include "game/app/ScreenTable.h"

namespace {

constexpr const char* kLineFont = "fonts/wordzq.fnt";
constexpr float kLineY = 14.0f;
constexpr float kLineScale = 0.6f;
// How long a keep's note stays.
constexpr int kNoteFrames = 120;

// round-<score>-<date>-<time>.zrp: sorted by date, never the same twice a
// second for one score.
std::string keptName(std::int64_t score) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return "round-" + std::to_string(score) + "-" + stamp + ".zrp";
}

}  // namespace

DesktopReplays::DesktopReplays(zen::DeviceInput& mapping, std::string folder)
    : mapping_(mapping), replays_(replay::Recorder::Desktop, std::move(folder)) {}

DesktopReplays::~DesktopReplays() {
    finish();
}

void DesktopReplays::attach(zen::DesktopOptions& options) {
    options.devices = this;
    options.frameStep = [this](float measured) { return frameStep(measured); };
    options.pointerHeld = [this] { return replays_.watching(); };
    options.heldBackKey = [this] { replays_.stopWatching(); };
}

void DesktopReplays::finish() {
    replays_.finish();
    showLine("");
}

float DesktopReplays::frameStep(float measured) {
    if (noteFrames_ > 0 && --noteFrames_ == 0) note_.clear();
    const float dt = replays_.frameStep(measured);
    if (replays_.watching()) {
        showLine("replay  -  Esc stops");
    } else if (replays_.offering()) {
        showLine(note_.empty() ? "R  watch this round again      K  keep it" : note_);
    } else {
        showLine("");
    }
    return dt;
}

void DesktopReplays::watchLast() {
    mapping_.allReleased();
    replays_.watch(*replays_.lastRound());
}

void DesktopReplays::keep() {
    const std::optional<replay::Replay>& round = replays_.lastRound();
    if (!round) return;
    if (replays_.folder().empty()) {
        note_ = "no data folder: the round cannot be kept";
    } else {
        const std::string path = replays_.folder() + "/" + keptName(round->claimedScore);
        if (const zen::Result<void> written =
                zen::dataFolder().writeDurably(path, replay::encodeReplay(*round))) {
            note_ = "kept: " + path;
            zen::log("replay: the round is kept in %s", path.c_str());
        } else {
            note_ = "the round could not be kept";
            zen::log("replay: cannot keep the round: %s", written.error().c_str());
        }
    }
    noteFrames_ = kNoteFrames;
}

void DesktopReplays::showLine(const std::string& text) {
    zen::Node* overlay = zen::Director::instance().overlay();
    if (text.empty() || !overlay) {
        if (line_ && line_->parent()) line_->removeFromParent();
        return;
    }
    if (!line_) {
        line_ = zen::Ref<zen::LabelBMFont>(zen::LabelBMFont::create(text, kLineFont));
        line_->setScale(kLineScale);
    }
    if (line_->parent() != overlay) {
        if (line_->parent()) line_->removeFromParent();
        overlay->addChild(line_.get());
    }
    line_->setString(text);
    line_->setPosition({zen::Director::instance().designSize().width / 2, kLineY});
}

bool DesktopReplays::offer(bool watchIt, bool keepIt, bool down) {
    if (!replays_.offering() || (!watchIt && !keepIt)) return false;
    if (down && watchIt) watchLast();
    if (down && keepIt) keep();
    return true;
}

void DesktopReplays::keyChanged(zen::Key key, bool down) {
    if (replays_.watching() || offer(key == zen::Key::R, key == zen::Key::K, down)) return;
    mapping_.keyChanged(key, down);
}

void DesktopReplays::padButtonChanged(zen::PadButton button, bool down) {
    if (replays_.watching()) {
        if (down && button == zen::PadButton::B) replays_.stopWatching();
        return;
    }
    if (offer(button == zen::PadButton::X, button == zen::PadButton::Y, down)) return;
    mapping_.padButtonChanged(button, down);
}

void DesktopReplays::padAxisChanged(zen::PadAxis axis, float value) {
    if (!replays_.watching()) mapping_.padAxisChanged(axis, value);
}

void DesktopReplays::pointerUsed(zen::PointerKind kind) {
    mapping_.pointerUsed(kind);
}

void DesktopReplays::allReleased() {
    mapping_.allReleased();
}

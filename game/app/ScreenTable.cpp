#include "game/app/ScreenTable.h"

#include <array>
#include <typeinfo>

#include "engine/base/object.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/play/Scene_Gameplay.h"
#include "game/play/Scene_Tutorial.h"
#include "game/screens/Scene_About.h"
#include "game/screens/Scene_GameOver.h"
#include "game/screens/Scene_Main.h"
#include "game/screens/Scene_Splash.h"

namespace {

template <class Layer>
constexpr ScreenEntry entry(Screen screen, std::int32_t id, std::string_view startName) {
    return {screen,
            id,
            startName,
            Layer::kTypeName,
            []() -> zen::Layer* { return zen::autoreleased<Layer>(); },
            [](const zen::Node& layer) { return dynamic_cast<const Layer*>(&layer) != nullptr; }};
}

// In the order of Screen; the start names in the order --help lists them.
// Ids 5 and 7 are reserved.
constexpr std::array kScreens{
    entry<Scene_Splash>(Screen::Splash, -1, ""),
    entry<Scene_Main>(Screen::Main, 1, "main"),
    entry<Scene_Gameplay>(Screen::Gameplay, 2, "gameplay"),
    entry<Scene_GameOver>(Screen::GameOver, 3, "gameover"),
    entry<Scene_About>(Screen::About, 4, "about"),
    entry<Scene_Tutorial>(Screen::Tutorial, 6, "tutorial"),
};

constexpr bool inScreenOrder() {
    for (std::size_t i = 0; i < kScreens.size(); ++i)
        if (static_cast<std::size_t>(kScreens[i].screen) != i) return false;
    return true;
}
static_assert(inScreenOrder(), "the table lists every screen once, in the order of Screen");

}  // namespace

std::span<const ScreenEntry> screenTable() {
    return kScreens;
}

const ScreenEntry& screenEntry(Screen screen) {
    return kScreens[static_cast<std::size_t>(screen)];
}

const ScreenEntry* screenWithId(std::int32_t id) {
    for (const ScreenEntry& e : kScreens)
        if (id >= 0 && e.id == id) return &e;
    return nullptr;
}

const ScreenEntry* screenWithStartName(std::string_view name) {
    for (const ScreenEntry& e : kScreens)
        if (!name.empty() && e.startName == name) return &e;
    return nullptr;
}

std::optional<Screen> screenShownBy(const zen::Scene& scene) {
    const auto& children = scene.children();
    if (children.empty()) return std::nullopt;
    const zen::Node& layer = *children.front();
    // Asked every frame (the recorder, the input mapping): the answer depends
    // on the layer's type alone, so the last type's is kept, and the table's
    // casts run only when another type is shown.
    struct Seen {
        const std::type_info* type = nullptr;
        std::optional<Screen> screen;
    };
    thread_local Seen last;
    const std::type_info* type = &typeid(layer);
    if (type == last.type) return last.screen;
    std::optional<Screen> screen;
    for (const ScreenEntry& e : kScreens)
        if (e.is(layer)) {
            screen = e.screen;
            break;
        }
    last = {type, screen};
    return screen;
}

std::optional<Screen> screenOnShow() {
    const zen::Scene* scene = zen::Director::instance().runningScene();
    return scene ? screenShownBy(*scene) : std::nullopt;
}

std::string_view shownName(const zen::Scene& scene) {
    if (const std::optional<Screen> screen = screenShownBy(scene)) return screenEntry(*screen).traceName;
    const auto& children = scene.children();
    return children.empty() ? scene.typeName() : children.front()->typeName();
}

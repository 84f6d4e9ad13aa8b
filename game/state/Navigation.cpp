#include "game/state/Navigation.h"

#include "engine/base/log.h"

namespace {

class Nowhere final : public Navigation {
public:
    void show(Screen) override { missing(); }
    void showGameOver(std::int32_t) override { missing(); }
    void back() override { missing(); }
    void clear() override { missing(); }

private:
    static void missing() { zen::log("navigation: no scene navigation is installed; the screen stays"); }
};

Navigation*& installed() {
    static Navigation* navigation = nullptr;
    return navigation;
}

}  // namespace

Navigation& Navigation::current() {
    static Nowhere nowhere;
    Navigation* navigation = installed();
    return navigation ? *navigation : nowhere;
}

void Navigation::install(Navigation* navigation) {
    installed() = navigation;
}

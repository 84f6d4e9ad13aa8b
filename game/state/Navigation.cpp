#include "game/state/Navigation.h"

#include "engine/base/log.h"
#include "engine/base/service_slot.h"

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

constinit zen::ServiceSlot<Navigation, Nowhere> installed;

}  // namespace

Navigation& Navigation::current() {
    return installed.get();
}

void Navigation::install(Navigation* navigation) {
    installed.install(navigation);
}

#pragma once
// The game's entry into the engine: the backend calls these three handlers
// over the life of the process. The game derives its start-up class from it.

#include <functional>
#include <utility>

namespace zen {

class Application {
public:
    virtual ~Application() = default;

    // Called once, before the first frame. Returns false to quit at once.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application was sent to the background (window hidden, focus lost).
    virtual void applicationDidEnterBackground() = 0;
    // The application is back in the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

// An application whose launch is another's, followed by a step of the host's
// (a first screen, the bot, the replays); the other handlers go to the game
// unchanged.
class LaunchThen : public Application {
public:
    template <class Step>
    LaunchThen(Application& game, Step step) : game_(game), step_(std::move(step)) {}
    bool applicationDidFinishLaunching() override {
        if (!game_.applicationDidFinishLaunching()) return false;
        step_();
        return true;
    }
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }

private:
    Application& game_;
    std::function<void()> step_;
};

}  // namespace zen

#pragma once
// The game's entry into the engine: the backend calls these three handlers
// over the life of the process. The game derives its start-up class from it.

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

}  // namespace zen

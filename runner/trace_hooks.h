#pragma once
// What the trace hears of a headless run: the host's log lines and message
// boxes, the audio player's requests, every write and flush of the settings
// store, each scene that becomes the running one and every call into the
// platform side (docs/runner.md, Trace). The scripted run and a replayed
// round trace the same way.

#include "engine/scene/host_services.h"

namespace zen {
class HeadlessHost;
}

namespace runner {

class ScriptPlatform;
class TraceWriter;

// The host's services that write into `trace`: log lines and message boxes;
// `echo`: the log lines also go to stderr (--verbose).
zen::HostServices tracedServices(TraceWriter& trace, bool echo = false);

class TraceHooks {
public:
    TraceHooks(TraceWriter& trace, zen::HeadlessHost& host, ScriptPlatform& platform)
        : trace_(trace), host_(host), platform_(platform) {}
    // Audio, settings, scenes and the platform side.
    void install();
    void remove();

private:
    TraceWriter& trace_;
    zen::HeadlessHost& host_;
    ScriptPlatform& platform_;
};

}  // namespace runner

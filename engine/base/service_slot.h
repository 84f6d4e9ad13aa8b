#pragma once
// Where one installable service is kept: the one a host (or a test) put in
// place, or a fallback while there is none. The fallback is made on first
// use and never destroyed, since code running during static destruction may
// still ask for the service. The slot is atomic: background work may read it
// while a test installs another.
//
//   constinit ServiceSlot<AudioPlayer, RecordingAudioPlayer> slot;
//   AudioPlayer& audio() { return slot.get(); }
//   AudioPlayer* installAudio(AudioPlayer* p) { return slot.install(p); }

#include <atomic>

namespace zen {

template <class Service, class Fallback>
class ServiceSlot {
public:
    constexpr ServiceSlot() = default;
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    Service& get() const {
        Service* service = installed_.load(std::memory_order_acquire);
        return service ? *service : fallback();
    }
    // The caller keeps ownership; null puts the fallback back. Returns what
    // was installed before (null for the fallback).
    Service* install(Service* service) { return installed_.exchange(service, std::memory_order_acq_rel); }

private:
    static Service& fallback() {
        static auto* made = new Fallback;
        return *made;
    }

    std::atomic<Service*> installed_{nullptr};
};

}  // namespace zen

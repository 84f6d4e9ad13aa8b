/*
 * Holds the installed channel in one global pointer; handing back the previous one lets scoped
 * installs nest.
 */
#include "bridge/platform_channel.h"

namespace bridge {
namespace {

PlatformChannel* currentChannel = nullptr;

}  // namespace

PlatformChannel* setPlatformChannel(PlatformChannel* channel) {
    PlatformChannel* previous = currentChannel;
    currentChannel = channel;
    return previous;
}

PlatformChannel* platformChannel() {
    return currentChannel;
}

}  // namespace bridge

/*
 * Passes the box to the installed handler, or to the log while there is none.
 */
#include "engine/base/message_box.h"

#include <string>

#include "engine/base/log.h"

namespace zen {
namespace {
MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}
}  // namespace

void messageBox(std::string_view text, std::string_view title) {
    if (handler()) {
        // The handler takes the title first, the reverse of messageBox()'s own order.
        handler()(title, text);
        return;
    }
    log("message box \"%s\": %s", std::string(title).c_str(), std::string(text).c_str());
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler h) {
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace zen

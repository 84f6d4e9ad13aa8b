// The Facebook invite takes its app name from the kit's link settings.

#include "kit/QEL_Function.h"
#include "kit/QEL_Function_Messages.h"

// The link settings arrive with the kit's widgets; until they are part of
// the build the app name is empty, which is also what the game sets it to.
#if __has_include("kit/QEL_ApplicationVariable.h")
#include "kit/QEL_ApplicationVariable.h"
namespace {
std::string appName() { return QEL_ApplicationVariable::getInstance()->appName; }
}  // namespace
#else
namespace {
std::string appName() { return {}; }
}  // namespace
#endif

void QEL_Function::inviteFacebookFriends(std::string message) {
    qel::sendAction(qel::message::inviteFacebookFriends(message, appName()));
}

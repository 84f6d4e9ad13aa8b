// The Facebook invite takes its app name from the kit's link settings.

#include "game/kit/QEL_ApplicationVariable.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_Function_Messages.h"

void QEL_Function::inviteFacebookFriends(std::string message) {
    qel::sendAction(
        qel::message::inviteFacebookFriends(message, QEL_ApplicationVariable::getInstance()->appName));
}

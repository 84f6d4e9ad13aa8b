#include "game/kit/QEL_ApplicationVariable.h"

#include "game/kit/QEL_Function.h"

QEL_ApplicationVariable* QEL_ApplicationVariable::getInstance() {
    struct Instance : QEL_ApplicationVariable {};
    static Instance* instance = new Instance();
    return instance;
}

OtherApps* QEL_ApplicationVariable::getRandomOtherApps() const {
    const int n = static_cast<int>(otherApps.size());
    if (n == 0) return nullptr;
    int index = QEL_Function::random(0, n);
    // random reaches its upper bound for the largest draws.
    if (index >= n) index = n - 1;
    return otherApps[static_cast<std::size_t>(index)];
}

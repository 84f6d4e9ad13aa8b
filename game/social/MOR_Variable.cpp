#include "game/social/MOR_Variable.h"

MOR_Variable* MOR_Variable::getInstance() {
    static MOR_Variable* instance = new MOR_Variable();
    return instance;
}

#include "game/social/MOR_EntityUser.h"

MOR_EntityUser* MOR_EntityUser::getInstance() {
    static MOR_EntityUser* instance = new MOR_EntityUser();
    return instance;
}

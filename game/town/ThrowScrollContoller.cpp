/*
 * Keeps the item name it is given in giveAnimItem, unchecked.
 */
#include "game/town/ThrowScrollContoller.h"

void ThrowScrollContoller::Init(const std::string& itemID) {
    giveAnimItem = itemID;
}

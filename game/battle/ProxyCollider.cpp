/*
 * Passes both contact callbacks straight on to the referenced pick-up, dropping them when the
 * reference is empty.
 */
#include "game/battle/ProxyCollider.h"

void ProxyCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    if (ItemController* item = itemController.get()) item->OnTriggerEnter2D(other);
}

void ProxyCollider::OnTriggerStay2D(engine::Collider2D* other) {
    if (ItemController* item = itemController.get()) item->OnTriggerStay2D(other);
}

/*
 * Animates the division logos: SetValue counts a label to a new total, SetRank swaps the place
 * icon, and OrderPodium sorts a set of logos, moves them and gives them their places. The stored
 * value and rank change at once while the tweens only catch up on screen, so sorting and adding
 * can follow without waiting for an animation.
 */
#include "game/divisions/UIDivisionLogo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/divisions/DivisionSprites.h"
#include "game/frame/helpers/InvariantText.h"

void UIDivisionLogo::SetValue(int v) {
    // The count starts from the previous total, not from the number on screen. Two quick additions
    // of 5 and 3 to 100 still end at 108.
    const int old = value;
    value = v;
    engine::Text* text = label.get();
    if (!text) return;
    // An unfinished count of this logo is stopped, or two tweens would write the same label. The
    // slot in the name keeps the other logos' counts running.
    engine::Tweens::Kill(std::string("division_logo_value_") + std::to_string(id().slot));
    engine::Ref<engine::Text> shown(text);
    engine::Tweens::Value(this, static_cast<float>(old), static_cast<float>(v), 0.2f,
                          [shown](float counted) {
                              if (engine::Text* t = shown.get())
                                  t->setText(invariant::FormatNumber(std::floor(counted), "N0", false));
                          })
        .SetId(std::string("division_logo_value_") + std::to_string(id().slot))
        .OnComplete(this, [shown, v] {
            // Writes the exact total, which the float steps may miss for large numbers.
            if (engine::Text* t = shown.get()) t->setText(invariant::FormatNumber(v, "N0", false));
        });
}

void UIDivisionLogo::SetRank(int r) {
    const int old = rank;
    rank = r;
    // The icon hops only when the place changes; the aura below is set on each call.
    if (old != r) {
        if (engine::Image* icon = rankIcon.get()) {
            engine::Transform* t = icon->transform();
            engine::Tweens::KillTarget(t);
            engine::Tweens::LocalMoveY(t, -10.0f, 0.15f);
            engine::Ref<engine::Image> shown(icon);
            std::string name;
            // A place without an icon is logged, and the hop then keeps the old picture.
            if (r >= 1 && static_cast<std::size_t>(r) <= rankIcons.size())
                name = rankIcons[static_cast<std::size_t>(r - 1)];
            else
                engine::Log::Warningf("Division logo: no place icon for place {}", r);
            // Starts as the 0.15 s dip ends, so the picture changes at the lowest point.
            engine::Tweens::LocalMoveY(t, 41.0f, 0.15f).SetDelay(0.15f).OnStart(this, [shown, name] {
                if (!name.empty()) division_sprites::Show(shown.get(), division_sprites::Load(name));
            });
        }
    }
    if (engine::ParticleSystem* aura = auraParticleSystem.get()) {
        if (rank == 1)
            aura->Play();
        else
            aura->Stop();
    }
}

std::vector<UIDivisionLogo*> OrderPodium(const std::vector<UIDivisionLogo*>& logos, int bonusDivision) {
    std::vector<UIDivisionLogo*> order;
    for (UIDivisionLogo* logo : logos)
        if (logo) order.push_back(logo);
    auto counted = [bonusDivision](const UIDivisionLogo* l) {
        // Summed in 64 bits so that the extra one cannot overflow. With two totals of 500, the
        // bonus division counts as 501 and leads, while its shown value stays 500.
        return static_cast<long long>(l->value) + (l->divisionId == bonusDivision ? 1 : 0);
    };
    std::stable_sort(order.begin(), order.end(), [&](const UIDivisionLogo* a, const UIDivisionLogo* b) {
        return counted(a) > counted(b);
    });
    static const engine::Vector3 kPlaces[3] = {
        {0.0f, 20.0f, 0.0f}, {-320.0f, 96.0f, 0.0f}, {320.0f, 96.0f, 0.0f}};
    // Logos past the third are returned in order but are neither moved nor given a place.
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) {
        engine::Transform* t = order[i]->transform();
        if (i == 0) t->SetAsFirstSibling();
        engine::Tweens::LocalMove(t, kPlaces[i], 0.4f);
        engine::Tweens::Scale(t, i == 0 ? 1.0f : 0.7f, 0.4f);
    }
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) order[i]->SetRank(static_cast<int>(i) + 1);
    return order;
}

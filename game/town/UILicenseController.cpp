/*
 * Dresses the licence card for a general rank and plays its rank effects. SetRank(int) keeps the
 * clamped rank, and UpdateShirt reads that kept value to choose cap and suit sprites from a rank
 * screen, so the number has to be set first. Sprite and colour lists are indexed from the lowest
 * rank up, and a short list lends its last entry to the ranks beyond it. Widgets that are not
 * wired are skipped. UILicenseObject passes a refresh call on to the rank screen.
 */
#include "game/town/UILicenseController.h"

#include <algorithm>

#include "game/town/RankingController.h"
#include "game/town/UIRankingController.h"

namespace {
/// The entry of a per-general-rank list, read within the list; none for an empty list.
template <typename T>
const T* ByRank(const std::vector<T>& list, int index) {
    // Must come before the clamp: an empty list would give an upper bound of -1, below the lower
    // bound 0, which std::clamp does not allow. With two entries, index 3 reads entry 1.
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int i) {
    if (engine::Image* img = image.get())
        if (const std::string* key = ByRank(sprites, i)) img->setSpriteKey(*key);
}

void SetColor(engine::Graphic* g, const std::vector<engine::Color>& colors, int i) {
    if (g)
        if (const engine::Color* c = ByRank(colors, i)) g->setColor(*c);
}
}  // namespace

void UILicenseController::SetRank(int rank) {
    // A rank of 0 becomes 1 and 7 becomes 4, so i below stays within 0 to 3.
    generalRank_ = std::clamp(rank, 1, 4);
    const int i = generalRank_ - 1;
    SetSprite(framesA, frameASprites, i);
    SetSprite(framesB, frameBSprites, i);
    SetSprite(framesC, frameCSprites, i);
    SetSprite(framesD, frameDSprites, i);
    SetSprite(background, backgroundSprite, i);
    SetColor(background.get(), backgroundColor, i);
    for (const engine::Ref<engine::Image>& s : stamp) SetColor(s.get(), stampColor, i);
    SetColor(pictureBackground.get(), pictureColor, i);
    SetColor(emblem.get(), emblemColor, i);
    SetColor(rankTitleLabel.get(), rankTitleColor, i);
    SetColor(rankLabel.get(), rankColor, i);
    SetColor(jobLabel.get(), jobColor, i);
    SetColor(nameLabel.get(), nameColor, i);
    SetColor(codeLabel.get(), codeColor, i);
}

void UILicenseController::SetRank(const std::string& rank) {
    if (engine::Text* t = rankLabel.get()) t->setText(rank);
}

void UILicenseController::SetName(const std::string& name) {
    if (engine::Text* t = nameLabel.get()) t->setText(name);
}

void UILicenseController::UpdateShirt() {
    const int g = generalRank_;
    // The card's own screen holds the sprites; any rank screen will do for a card shown alone.
    UIRankingController* screen = GetComponentInParent<UIRankingController>();
    if (!screen) screen = UIRankingController::Instance();
    auto show = [&](const engine::Ref<engine::Image>& image, const std::vector<std::string>* sprites) {
        engine::Image* img = image.get();
        if (!img) return;
        // Ranks 2, 3 and 4 read entries 0, 1 and 2. Rank 1, a missing screen or an empty list
        // gives no key, which hides the image.
        const std::string* key = g >= 2 && sprites ? ByRank(*sprites, g - 2) : nullptr;
        img->gameObject()->SetActive(key != nullptr);
        if (key) img->setSpriteKey(*key);
    };
    show(capImage, screen ? &screen->capSprites : nullptr);
    show(suitImage, screen ? &screen->suitSprites : nullptr);
}

void UILicenseController::PlaySubRankAnimation() {
    if (engine::Animator* a = rankLabelGroup.get()) a->Play("license_rank_label", -1, 0.0f);
    if (engine::ParticleSystem* p = rankTitleParticle.get()) {
        p->Stop();
        p->Play();
    }
}

void UILicenseObject::UpdateDetails() {
    if (UIRankingController* screen = UIRankingController::Instance()) screen->UpdateDetails();
}

void UILicenseObject::PlayParticle() {
    if (engine::ParticleSystem* p = particle.get()) {
        p->Stop();
        p->Play();
    }
}

#pragma once
// The "Memories Unlocked" popup: one memory large, with its title naming the NPC, the date it was
// attained and a share button. It opens from a slot of the collection (keeping the layout of its
// last use), and by itself after a gift unlocked a memory, with the entrance: the picture grows,
// then the two halves of the card slide into place.
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/Singleton.h"
#include "game/services/IDevicePermissionsHandler.h"
#include "game/services/IShareUtility.h"

class UIMemoriesUnlockedController : public Singleton<UIMemoriesUnlockedController> {
  public:
    engine::Ref<engine::Image> blocker;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> dateLabel;
    engine::Ref<engine::GameObject> topGO;
    engine::Ref<engine::GameObject> bottomGO;
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::string displayName;
    /// The permission handler and the share sheet; the Android forms serve every platform.
    std::unique_ptr<Quillora::DevicePermissions::IDevicePermissionsHandler> devicePermissionHandler;
    std::unique_ptr<Quillora::ShareUtility::IShareUtility> shareUtility;

    UIMemoriesUnlockedController();
    ~UIMemoriesUnlockedController() override;

    /// Fills the card for a record; the name id is localized for the title.
    void SetupPopup(const std::string& nameId, const MemoryStatus& record);
    /// The card of the NPC's latest unlock, with the entrance when unlocked is set.
    void SetupPopup(std::string_view npcName, bool unlocked);
    /// The card's resting layout.
    void ResetPosition();
    /// The localization id of a memory item's English title; empty when it has none.
    static std::string GetTitleId(std::string_view title);
    /// The localization id of a memory item's English description; empty when it has none.
    static std::string GetDescId(std::string_view description);
    /// Steps back to the previous popup.
    void CloseButtonClicked();

    /// Shares the card once the storage permission is held, asking or explaining as the
    /// platform advises.
    void ShareButtonClicked();
    /// Hands the title, the product's hashtag and address and the picture to the share sheet.
    void ShareMedia();
    /// The explanation was read: asks for the permission.
    void PermissionMsgOnComplete();
    /// The answer to the permission request.
    void HandleActionPermissionsRequestCompleted(Quillora::DevicePermissions::RequestPermissionResult result);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIMemoriesUnlockedController"; }

    ENGINE_FIELDS(UIMemoriesUnlockedController,
                  ENGINE_FIELD(blocker) ENGINE_FIELD(icon) ENGINE_FIELD(titleLabel) ENGINE_FIELD(dateLabel)
                      ENGINE_FIELD(topGO) ENGINE_FIELD(bottomGO) ENGINE_FIELD(particleSystem))

    static constexpr float kTopRest = 195.0f;
    static constexpr float kBottomRest = -356.0f;
    static constexpr float kBlockerAlpha = 0.7f;

  private:
    /// The picture the card shows, for the share sheet.
    std::shared_ptr<const engine::TextureAsset> picture_;
    static void SetLocalY(engine::GameObject* go, float y);
};

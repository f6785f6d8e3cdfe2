#pragma once
// The name entry ("Player Name"): the knight's name at registration or a granted rename, the
// player's division name, or an adopted pet's name. Names are upper case without spaces, 2 to 12
// characters; cleaning keeps whole characters (a name cut to the limit never splits one) and
// valid UTF-8, so an odd name can always be saved. A registration name is stored in the profile
// as the player edits (unless the slot's division record is invalid); a division name only once
// the division server accepts it, so a refused or cancelled rename keeps the old name; a pet's
// name on confirm. Confirm closes the popup 0.6 s later on unscaled time. The preview shows the
// pet while a pet is named and the knight (satchelierData) again for the other uses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/records/NPC.h"

struct ServerResult;

class UIPlayerName : public Singleton<UIPlayerName> {
  public:
    enum class KeyInType : std::int32_t { REGISTRATION = 0, DIVISION = 1, PET = 2 };

    int characterMin = 2;
    int characterLimit = 12;
    std::vector<std::string> randomNameList;     // localization ids
    std::vector<std::string> randomPetNameList;  // localization ids
    engine::Ref<engine::Text> headerLabel, titleLabel;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> btnRandom, btnConfirm;
    engine::Ref<engine::GameObject> banner, closeButton;
    engine::Ref<engine::SkeletonAnimation> satchelier;
    engine::Ref<engine::SkeletonAnimation> skelAnim;  // kept with the scene, not used
    std::string satchelierData;                       // the knight's skeleton data key
    bool maxLimit = false;
    KeyInType currentType = KeyInType::REGISTRATION;
    std::vector<std::string> nameListToRandom;
    std::shared_ptr<NPC::Save> npcSave;
    bool fromRedeem = false;

    /// The text without spaces, in upper case, valid UTF-8 and at most characterLimit characters.
    std::string CleanName(const std::string& text) const;

    /// Prepares the popup for one use.
    void Setup(KeyInType type);
    /// Cleans the field's text and switches confirm on for a long enough name.
    void OnValueChanged(const std::string& text);
    /// The end of editing: cleans, stores a registration or free division name, switches confirm.
    void OnEndEdit(const std::string& text);
    void OnEdit(const std::string& text) { OnEndEdit(text); }
    /// The field took the keyboard: the popup moves up out of its way.
    void Selected();
    void Deselected();
    /// Fills the field with a random name of the current use's list.
    void OnBtn_Random();
    void OnBtn_Confirm();
    void CloseButtonClicked();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    std::string_view typeName() const override { return "UIPlayerName"; }

    ENGINE_FIELDS(UIPlayerName,
                  ENGINE_FIELD(characterMin) ENGINE_FIELD(characterLimit) ENGINE_FIELD(randomNameList)
                      ENGINE_FIELD(randomPetNameList) ENGINE_FIELD(headerLabel) ENGINE_FIELD(titleLabel)
                          ENGINE_FIELD(inputField) ENGINE_FIELD(btnRandom) ENGINE_FIELD(btnConfirm)
                              ENGINE_FIELD(banner) ENGINE_FIELD(closeButton) ENGINE_FIELD(satchelier)
                                  ENGINE_FIELD(skelAnim) ENGINE_FIELD(satchelierData))

  private:
    void UpdateConfirm(const std::string& cleaned);
    void SetConfirm(bool on);
    void Localize();
    void PlayPreview(const std::string& animation);
    void SetSlotAlpha(const char* slot, float alpha);
    void ShowPetPreview();
    void ShowKnightPreview();
    void OnFieldSelect(const std::string&) { Selected(); }
    void OnFieldDeselect(const std::string&) { Deselected(); }
    static void LetEverybodyTalkAgain();
    void SubmitDivisionName(std::string name);
    void OnDivisionComplete(ServerResult result);
    void OnDivisionError(std::string error);
    void CompletionAnimation();
    void PetCompletion();

    std::string pendingDivisionName_;
    bool previewIsPet_ = false;
};

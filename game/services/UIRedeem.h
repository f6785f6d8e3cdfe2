#pragma once
// The redeem box: a small inner popup of the settings screen with one input field and a confirm
// button. A support word opens a hidden support function (rename, a support request, the bug
// report form, a timer reset for developers); anything else is sent as a promo code to the web
// host, whose reply grants gems, coins, items or a timer reset. Results and errors go to the
// native-message mailbox.
//
// Rules:
// - The box is blocked (the settings dim in front of it) from sending until the reply or the
//   failure; a request that gets no answer within 30 s (unscaled) fails as a transport failure.
// - The typed code travels only as a form field, never in an address. Hosts are settings
//   (https), replies are size-capped and read without throwing: a "result" that is no object
//   counts as missing, a "success" that is no integer as refused, an accepted reply without
//   "type" or "value" grants nothing.
// - A grant takes 1..1,000,000 per entry (gems, coins, item quantities); other amounts and
//   unreadable quantities skip their entry with one log line. Items are catalogue copies, added
//   saturating.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/net/Request.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/frame/CachedObject.h"

class UIRedeem : public CachedObject {
  public:
    static constexpr const char* SKIP_ADS_RING_ID = "alacrity_bundle";
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr std::size_t kMaxReplyBytes = 64u * 1024u;
    static constexpr int kMaxGrant = 1000000;

    engine::Ref<engine::InputField> inputText;
    engine::Ref<engine::Button> confirmButton;
    /// The promo-code service's base address; from the settings when left empty.
    std::string fileLink;
    std::string claimLink = "claim.php";

    /// One entry of an accepted item list.
    struct ItemGrant {
        std::string id;
        int quantity = 1;
    };
    /// Reads "ITEM-<n>[<quantity>],ITEM-<n>,..." (entries not trimmed); entries whose quantity is
    /// no integer in 1..1,000,000 are left out, each with a log line.
    static std::vector<ItemGrant> ParseItemList(std::string_view value);
    /// The whole-integer reading of a reply value; nothing for any other text.
    static std::optional<int> ParseAmount(std::string_view text);

    void OnEnable() override;
    /// Bound to the field's change: the confirm button is pressable exactly when text is typed.
    void ValueChanged(const std::string& text);
    /// Dispatches the typed text: a support word's function, else a promo code.
    void SubmitButtonClicked();
    void GetCode(const std::string& code);
    void GetRefund();
    void RenameCharacter();
    void ResetTime();
    void ShowResetTimePopup();

    /// The promo-code and support addresses from the settings.
    std::string PromoUrl() const;
    static std::string SupportUrl();
    /// Whether a request is running (the box is blocked).
    bool blocked() const { return request_.pending(); }

    /// Reply handlers, public for the reply fuzzer: they read any text without throwing.
    void OnCodeReply(const std::string& text);
    void OnRefundReply(const std::string& text);

    ENGINE_FIELDS(UIRedeem, ENGINE_FIELD(inputText) ENGINE_FIELD(confirmButton) ENGINE_FIELD(fileLink)
                                ENGINE_FIELD(claimLink))
    std::string_view typeName() const override { return "UIRedeem"; }

  private:
    void Block();
    void Unblock();
    void OnTransportFailure(const engine::net::HttpError& error);
    void Grant(const engine::JsonReply& result);
    static void ShowMessage(const std::string& title, const std::string& text);
    static std::string Localized(const char* id);

    engine::net::Subscription request_;
};

#pragma once
// The one-message mailbox: any screen hands it a record with Show, and the controller shows it
// as the phone's own alert on its next update. The slot holds one message, so of several Shows
// before an update only the last is shown; Init drops a pending one. The record's texts are
// looked up as localization ids once more by the alert wrappers (finished text comes back
// unchanged). A DIALOG's alert runs yes and no; its dismiss callback belongs to the in-game
// panel alone. The controller also finds or makes that panel (UINativeMessage) at start-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/services/UINativeMessage.h"

/// One message: labels[0] is a MESSAGE's button and a DIALOG's positive one, [1] a DIALOG's
/// negative one. Callbacks may be absent.
struct NativeMessageInfo {
    UINativeMessage::NativeMessageType type = UINativeMessage::NativeMessageType::MESSAGE;
    std::string title;
    std::string description;
    std::vector<std::string> labels;
    std::function<void()> dismissCallback;
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};

class NativeMessageController : public Singleton<NativeMessageController> {
  public:
    /// The pending message, or the last one shown; the in-game panel reads its callbacks here.
    NativeMessageInfo nativeMessageInfo;
    /// Bundle key of the in-game panel's template.
    std::string nativeMessagePanel;
    /// The live in-game panel that Init found or made.
    engine::Ref<UINativeMessage> nativeMessagePanelLocal;
    /// A message waits to be shown.
    bool showMessage = false;

    /// Puts the record in the slot, replacing a pending one; the next update shows it.
    void Show(NativeMessageInfo messageInfo);
    /// Drops a pending message, then finds or makes the in-game panel and hides it.
    void Init();
    void Update() override;

    /// The record's labels, as many as its type needs: a missing one reads the localized
    /// "btn_ok" (a DIALOG's second "btn_no"), with one log line.
    static std::vector<std::string> LabelsFor(const NativeMessageInfo& info);

    std::string_view typeName() const override { return "NativeMessageController"; }
    ENGINE_FIELDS(NativeMessageController, ENGINE_FIELD(nativeMessagePanel))
};

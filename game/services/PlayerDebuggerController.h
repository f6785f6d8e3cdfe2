#pragma once
// The support upload: posts the save file as it lies on disk, with the device id and the
// player's id and name, to "postsavefile.php" right under the maker's live path of the API host.
// Replies and failures reach every subscriber of onComplete / onError; nothing is retried and
// the player sees nothing. At most the transport's own rule guards the address (https, or plain
// http to loopback only).
#include <functional>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/net/Request.h"
#include "game/divisions/ServerResult.h"
#include "game/frame/Singleton.h"

class PlayerDebuggerController : public Singleton<PlayerDebuggerController> {
  public:
    static constexpr double kTimeoutSeconds = 30.0;

    engine::Event<ServerResult> onComplete;
    engine::Event<std::string> onError;

    /// Builds the upload form and posts it; `isBeta` is sent as "beta" 1 or 0.
    void SendSaveFile(bool isBeta);
    /// Posts `form` to "<host>/quillora/live/<serverFile>.php"; the reply text goes to `callback`,
    /// a transport error or the time-out to GenericError.
    void SendServerRequest(const std::string& serverFile, engine::net::FormFields form,
                           std::function<void(const std::string&)> callback);
    /// Logs "submit: <reply>", reads it and hands the result to every onComplete subscriber.
    void OnCompleteSendSaveFile(const std::string& result);
    /// Hands the text to every onError subscriber (logged while showLog is set).
    void GenericError(const std::string& result);
    /// The reply envelope: success -1 unless the text is an object whose "success" reads as an integer.
    static ServerResult GetServerResult(std::string_view result);

    /// The support script's address for a server file name.
    static std::string ServerUrl(const std::string& serverFile);

    std::string_view typeName() const override { return "PlayerDebuggerController"; }

  private:
    engine::net::Subscription request_;
};

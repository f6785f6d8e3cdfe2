#pragma once
// The follow-us and rating prompts. Each has a condition over named counters ("world", "stage"
// and "level" that the town sets; "social" and "rating" set to 1 when a prompt opens); the town
// asks for both checks at the end of its closing flow, and a prompt whose condition holds opens
// the "Social Popup". The counters live for the run only.
//
// Condition language: clauses separated by ","; a clause is a counter name, one of the operators
// "=", ">", "<", ">=", "<=", and an integer, separated by blanks. Every clause must hold; a
// missing counter reads 0 (and is created). A clause of fewer than three parts, without an
// integer, or with another operator is false (a malformed clause is logged once per text).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

enum class FeedbackPopupType : std::int32_t { FOLLOW = 0, RATING = 1 };

/// One prompt's record, as the scene sets it.
struct SocialMedia {
    std::string id = "combo1";
    std::string title = "Value Pack Title";
    std::string description = "Value Pack Description";
    std::string iconPath;
    std::string androidID;
    std::string iosID;
    std::string condition;
    ENGINE_FIELDS(SocialMedia,
                  ENGINE_FIELD(id) ENGINE_FIELD(title) ENGINE_FIELD(description) ENGINE_FIELD(iconPath)
                      ENGINE_FIELD(androidID) ENGINE_FIELD(iosID) ENGINE_FIELD(condition))
};

struct GameRating {
    std::string id = "combo1";
    std::string title = "Value Pack Title";
    std::string description = "Value Pack Description";
    std::string iconPath;
    std::string androidID;
    std::string iosID;
    std::string condition;
    ENGINE_FIELDS(GameRating,
                  ENGINE_FIELD(id) ENGINE_FIELD(title) ENGINE_FIELD(description) ENGINE_FIELD(iconPath)
                      ENGINE_FIELD(androidID) ENGINE_FIELD(iosID) ENGINE_FIELD(condition))
};

class FeedbackPopupController : public Singleton<FeedbackPopupController> {
  public:
    static constexpr const char* kSocialPopup = "Social Popup";

    bool toCheck = false;
    SocialMedia socialMedia;
    GameRating gameRating;
    FeedbackPopupType popupType = FeedbackPopupType::FOLLOW;
    std::map<std::string, int, std::less<>> globalSwitch;

    /// Creates the counter with 0 when missing, then sets it.
    void SetSwitch(std::string_view _name, int _value);
    /// The follow-us prompt, when its condition holds (the argument has no effect).
    void CheckSocialMedia(bool checkShow);
    /// The rating prompt, when its condition holds (the argument has no effect).
    void CheckGameRating(bool checkShow);
    /// True when every clause of the condition holds; false for an empty one.
    bool ConditionResult(std::string_view condition);
    /// One clause, already split into its parts.
    bool CheckCondition(const std::vector<std::string>& parts);

    ENGINE_FIELDS(FeedbackPopupController,
                  ENGINE_FIELD(toCheck) ENGINE_FIELD(socialMedia) ENGINE_FIELD(gameRating))
    std::string_view typeName() const override { return "FeedbackPopupController"; }

  private:
    void Open(FeedbackPopupType type, const char* counter);
    std::set<std::string, std::less<>> loggedBadClauses_;
};

#pragma once
// The catalogue record of one NPC: who it is, its figure template, and its affection and pet
// settings. The character catalogue holds one per NPC; the town reads them, nothing writes them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"

class NPC {
  public:
    class Anim {
      public:
        std::string anim;
        int loop = 0;  // above 0 loops
        bool playDefault = false;

        ENGINE_FIELDS(Anim, ENGINE_FIELD(anim) ENGINE_FIELD(loop) ENGINE_FIELD(playDefault))
    };

    class PrefabSettings {
      public:
        engine::Color dialogueColor{};
        std::string iconSpritePath;
        Anim idleAnim, interactedAnim, walkAnim, endAnim;

        ENGINE_FIELDS(PrefabSettings,
                      ENGINE_FIELD(dialogueColor) ENGINE_FIELD(iconSpritePath) ENGINE_FIELD(idleAnim)
                          ENGINE_FIELD(interactedAnim) ENGINE_FIELD(walkAnim) ENGINE_FIELD(endAnim))
    };

    class Randomize {
      public:
        bool isRandom = true;
        std::string category;
        std::string skin;

        ENGINE_FIELDS(Randomize, ENGINE_FIELD(isRandom) ENGINE_FIELD(category) ENGINE_FIELD(skin))
    };

    class Dateable {
      public:
        class GiftList {
          public:
            float loveValue = 0.0f;
            std::string itemID;  // an item id or a treasure box id
            int quantity = 0;

            ENGINE_FIELDS(GiftList, ENGINE_FIELD(loveValue) ENGINE_FIELD(itemID) ENGINE_FIELD(quantity))
        };

        bool isDateable = false;
        float defaultLove = 0.0f;
        int giftThreshold = 360;  // minutes
        int receiveThreshold = 0;
        int hateThreshold = 0;
        std::vector<float> appearancePerc = std::vector<float>(5, 0.0f);
        std::vector<GiftList> giftList;
        std::vector<GiftList> preferenceList;

        ENGINE_FIELDS(Dateable, ENGINE_FIELD(isDateable) ENGINE_FIELD(defaultLove) ENGINE_FIELD(giftThreshold)
                                    ENGINE_FIELD(receiveThreshold) ENGINE_FIELD(hateThreshold)
                                        ENGINE_FIELD(appearancePerc) ENGINE_FIELD(giftList)
                                            ENGINE_FIELD(preferenceList))
    };

    /// The reaction to an item; the numbers are what gift records store.
    enum class Reaction : std::int32_t { NONE = 0, LIKE = 1, DISLIKE = 2, NEUTRAL = 3 };

    NPC() = default;
    /// A record from an id alone: "valentine_merchant" is named "Valentine Merchant".
    explicit NPC(std::string_view id);

    class Petable {
      public:
        class GiftList {
          public:
            float loveValue = 0.0f;
            std::string itemID;
            int quantity = 0;

            ENGINE_FIELDS(GiftList, ENGINE_FIELD(loveValue) ENGINE_FIELD(itemID) ENGINE_FIELD(quantity))
        };

        int feedThreshold = 360;  // minutes
        int getThreshold = 360;
        std::string costItemId = "ITEM-26";
        int costAmount = 10;
        std::vector<GiftList> giftList;
        std::vector<GiftList> preferenceList;

        ENGINE_FIELDS(Petable,
                      ENGINE_FIELD(feedThreshold) ENGINE_FIELD(getThreshold) ENGINE_FIELD(costItemId)
                          ENGINE_FIELD(costAmount) ENGINE_FIELD(giftList) ENGINE_FIELD(preferenceList))
    };

    /// The saved state of one NPC in the save slot: affection, gifts, pet naming, time stamps and
    /// the ids of its scheduled notifications. Keyed by prefabID.
    class Save {
      public:
        class PetSave {
          public:
            std::string petName;
            bool isAdopted = false;
            bool nameEditted = false;
            std::vector<std::string> unlockedActions{"tap1"};

            /// Adds an action the pet may play when tapped, once, keeping the order.
            void AddPetActions(const std::string& actionName);

            ENGINE_FIELDS(PetSave, ENGINE_FIELD(petName) ENGINE_FIELD(isAdopted) ENGINE_FIELD(nameEditted)
                                       ENGINE_FIELD(unlockedActions))
        };

        class Gift {
          public:
            std::string giftID;
            int likeliness = -1;  // an NPC::Reaction
            std::string date;

            ENGINE_FIELDS(Gift, ENGINE_FIELD(giftID) ENGINE_FIELD(likeliness) ENGINE_FIELD(date))
        };

        using GiftGivenList = Gift;
        using EventGift = Gift;

        static constexpr float maxLove = 5.0f;

        std::string prefabID;
        std::string displayName;  // for the pet: the localization id of its default name
        PetSave pet;
        std::string lastReceived, lastGiftReceived, lastInteracted, lastFoodReceived, lastGetReceived;
        std::string lastReceivedUnix, lastGiftReceivedUnix, lastInteractedUnix, lastFoodReceivedUnix,
            lastGetReceivedUnix;
        float hateCharge = 0.0f;
        float prevLoveLevel = 0.0f;
        std::vector<Gift> giftGivenList;
        std::vector<Gift> eventGiftList;

        Save() = default;
        /// A new save for a catalogue NPC; love starts at its default love, kept within 0 to maxLove.
        explicit Save(const NPC& npc);

        /// The raw love, before the hate charge.
        float love() const { return love_; }
        /// Effective love: what the hate charge leaves of it.
        float Love() const { return love_ - hateCharge > 0.0f ? love_ - hateCharge : 0.0f; }
        /// Writes love within 0 to maxLove; the hate charge stays as it is.
        void setLove(float v);
        /// Folds the hate charge into love and clears it.
        void ResetHateCharge();
        /// The catalogue record, as a private copy made on the first successful lookup (by
        /// display name or its id form, else by prefabID); none while the catalogue lacks it.
        std::shared_ptr<const NPC> NPCData();
        /// The NPC is unlocked for the player, dateable, and loved at least its smallest gift's
        /// loveValue (an empty gift list never gives).
        bool CanGift(const NPC& record, const std::vector<std::string>& unlockedDateables,
                     const std::vector<std::string>& unlockedNPCs) const;
        /// The checkpoint appearance roll of a dateable NPC by its love level.
        bool LoveIsInTheAir(const NPC& record, const std::vector<std::string>& unlockedDateables,
                            const std::vector<std::string>& unlockedNPCs) const;
        /// Appends the record; with checkExist refuses (false) when one for the item exists.
        bool AddGiftGiven(const GiftGivenList& gift, bool checkExist);
        bool GiftSameLikePrev(std::string_view giftID) const;
        /// The reaction first recorded for the item; -1 when it was never given.
        int GetGiftGiven(std::string_view giftID) const;
        GiftGivenList* GetGiftGivenByObj(std::string_view giftID);
        /// Appends the event gift only when none for the item exists.
        bool AddEventGiftGiven(const EventGift& gift);
        EventGift* GetEventGiftByObj(std::string_view giftID);
        int giftNotiID() const { return giftNotiID_; }
        int receiveNotiID() const { return receiveNotiID_; }
        int angryNotiID() const { return angryNotiID_; }
        int GiftNotificationID() const { return giftNotiID_; }
        void setGiftNotificationID(int v) { giftNotiID_ = v; }
        int ReceiveNotificationID() const { return receiveNotiID_; }
        void setReceiveNotificationID(int v) { receiveNotiID_ = v; }
        int AngryNotificationID() const { return angryNotiID_; }
        void setAngryNotificationID(int v) { angryNotiID_ = v; }

        /// Unix milliseconds of a saved stamp; none for "" and for text that is not a whole
        /// number (a saved record is outside data: such a stamp is logged once and counts as empty).
        static std::optional<std::int64_t> ParseStamp(const std::string& stamp, std::string_view npcID);

        ENGINE_FIELDS(Save,
                      ENGINE_FIELD(prefabID) ENGINE_FIELD(displayName) ENGINE_FIELD(pet)
                          ENGINE_FIELD_NAMED("love",
                                             love_) ENGINE_FIELD(lastReceived) ENGINE_FIELD(lastGiftReceived)
                              ENGINE_FIELD(lastInteracted) ENGINE_FIELD(lastFoodReceived)
                                  ENGINE_FIELD(lastGetReceived) ENGINE_FIELD(lastReceivedUnix)
                                      ENGINE_FIELD(lastGiftReceivedUnix) ENGINE_FIELD(lastInteractedUnix)
                                          ENGINE_FIELD(lastFoodReceivedUnix) ENGINE_FIELD(lastGetReceivedUnix)
                                              ENGINE_FIELD(hateCharge) ENGINE_FIELD(prevLoveLevel)
                                                  ENGINE_FIELD(giftGivenList) ENGINE_FIELD(eventGiftList)
                                                      ENGINE_FIELD_NAMED("giftNotiID", giftNotiID_)
                                                          ENGINE_FIELD_NAMED("receiveNotiID", receiveNotiID_)
                                                              ENGINE_FIELD_NAMED("angryNotiID", angryNotiID_))

      private:
        float love_ = 0.0f;
        int giftNotiID_ = -1;
        int receiveNotiID_ = -1;
        int angryNotiID_ = -1;
        // The private catalogue copy belongs to one save: a copied save looks it up again.
        struct DataCache {
            bool tried = false;
            std::shared_ptr<const NPC> data;
            DataCache() = default;
            DataCache(const DataCache&) {}
            DataCache& operator=(const DataCache&) { return *this; }
        };
        DataCache npcData_;
    };

    std::string tag;
    std::string specialID;
    std::string displayName;
    bool idIsCorrect = false;
    std::string prefabID;    // the NPC's id: its scene object's name and the key of its save
    std::string prefabPath;  // below "Prefabs/NPC/"
    std::string npcType = "general";
    bool isPet = false;
    Randomize randomize;
    PrefabSettings prefabSettings;
    Dateable dateable;
    Petable petable;

    ENGINE_FIELDS(NPC, ENGINE_FIELD(tag) ENGINE_FIELD(specialID) ENGINE_FIELD(displayName)
                           ENGINE_FIELD(idIsCorrect) ENGINE_FIELD(prefabID) ENGINE_FIELD(prefabPath)
                               ENGINE_FIELD(npcType) ENGINE_FIELD(isPet) ENGINE_FIELD(randomize)
                                   ENGINE_FIELD(prefabSettings) ENGINE_FIELD(dateable) ENGINE_FIELD(petable))
};

/// What a dateable NPC handed over when asked for its gift.
struct NPCFeedback {
    bool isTreasure = false;   // a treasure box was opened
    bool isCollected = false;  // a gift was found for the love level
};

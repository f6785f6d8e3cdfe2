#pragma once
// Points in time, countdown texts, short number forms, plurals and numerals, percent rolls,
// colours, a few scene-object chores, codes and the text cipher.
//
// A stored point in time is the decimal text of Unix milliseconds (UTC); the empty text means
// "never". Bad input never raises: an unparsable date is absent and an unparsable stamp counts
// as never, each with one log line. Every random draw comes from the engine's shared generator
// except ShuffleRandom, which uses its own generator seeded from the engine's calendar clock.
// Numbers are written in the invariant culture.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/frame/DateTime.h"
#include "game/frame/helpers/Color32.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
class TextureAsset;
struct SpriteSource;
}  // namespace engine

class Misc {
  public:
    // Characters and their one-character texts.
    static constexpr char COMMA = ',', SPACE = ' ', COLON = ':', SEMI_COLON = ';', OPEN_SQUARE_BRACKET = '[',
                          CLOSE_SQUARE_BRACKET = ']', HASH = '#', EQUAL = '=', UNDERSCORE = '_', SLASH = '/',
                          DASH = '-';
    static constexpr const char* STRING_COMMA = ",";
    static constexpr const char* STRING_SPACE = " ";
    static constexpr const char* STRING_COLON = ":";
    static constexpr const char* STRING_SEMI_COLON = ";";
    static constexpr const char* STRING_OPEN_SQUARE_BRACKET = "[";
    static constexpr const char* STRING_CLOSE_SQUARE_BRACKET = "]";
    static constexpr const char* STRING_HASH = "#";
    static constexpr const char* STRING_EQUAL = "=";
    static constexpr const char* STRING_UNDERSCORE = "_";
    static constexpr const char* STRING_SLASH = "/";
    static constexpr const char* STRING_DASH = "-";
    static constexpr const char* SPACE_STR = " ";
    static constexpr const char* NEWLINE = "\n";
    // Comparison texts.
    static constexpr const char* MORE_OR_EQUAL = ">=";
    static constexpr const char* LESS_OR_EQUAL = "<=";
    static constexpr const char* MORE_THAN = ">";
    static constexpr const char* LESS_THAN = "<";
    static constexpr const char* REMAINDER = "%";
    // Keywords.
    static constexpr const char* STRING_NONE = "none";
    static constexpr const char* STRING_DATE = "date";
    static constexpr const char* STRING_YEAR = "year";
    static constexpr const char* STRING_RANDOM_GROUP_ID = "random_group_id";
    static constexpr const char* STRING_ONE = "1";
    static constexpr const char* STRING_ZERO = "0";
    static constexpr const char* STRING_DOUBLE_ZERO = "00";
    static constexpr const char* DATE_TIME_FORMAT_2 = "d/M/yyyy h:mm:ss tt";

    static constexpr engine::Vector3 VEC_ZERO{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 VEC_ONE{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 FLIP_ROT{0.0f, 180.0f, 0.0f};
    /// The unit suffixes of the short number form, thousands first.
    static const std::array<const char*, 30> IntegerRep;

    /// The text cipher's key and IV: secret settings "textCipher.key" and "textCipher.iv".
    static std::string sKy();
    static std::string sIV();

    // ---- time ----
    /// "MM/dd/yyyy HH:mm:ss", then "d/M/yyyy h:mm:ss tt", then ISO 8601 or "M/d/yyyy[ h:mm:ss tt]";
    /// absent (one log line) for anything else.
    static std::optional<DateTime> ParseDateTime(std::string_view _value);
    /// Minutes from now (UTC) to the stored stamp plus `_threshold` minutes; -1 for "" and for a
    /// stamp that does not parse (logged).
    static float GetTimeDifference(std::string_view _time, int _threshold);
    /// True when the span is under one millisecond (negative spans included).
    static bool IsTimeOver(TimeSpan _difference);
    /// Seconds from the local-time epoch to the date (read as local time).
    static double DateTimeToUnixTime(DateTime _dateTime);
    /// The local date of the Unix epoch plus `unixTimeStamp` seconds.
    static DateTime UnixTimeToDateTime(double unixTimeStamp);
    /// "1d2h"-style difference of two dates (time1 to now when time2 is empty).
    static std::string ConvertTimeDiff(std::string_view time1, std::string_view time2);
    /// Unit words written after each number of a countdown.
    struct CountdownWords {
        std::string day, hour, minute, second;
    };
    /// The two-unit countdown text of a span (days and hours, hours and minutes, minutes and
    /// seconds, or seconds alone, seconds shown one above their whole count).
    static std::string CountdownText(TimeSpan _difference, const CountdownWords& words);
    /// The unit-by-unit countdown text, each unit only when its flag is set.
    static std::string CountdownText(TimeSpan _difference, bool _days, bool _hours, bool _minutes,
                                     bool _seconds, const CountdownWords& words);
    /// The countdown text with the localized unit words. A span over `_maxMinute` minutes (when
    /// above 0) is cut to the limit and reported once to the main controller. `_defaultText` is
    /// not used.
    static std::string TimeSpanToString(TimeSpan _difference, int _maxMinute, std::string_view _defaultText);
    /// The unit-by-unit countdown text with the localized unit words.
    static std::string TimeSpanToString(TimeSpan _difference, bool _days, bool _hours, bool _minutes,
                                        bool _seconds, std::string_view _defaultText);
    /// Decimal text with a "0" in front of amounts of 9 or less ("05", "0-3").
    static std::string DoubleDigit(int _amt);
    /// The number of a two-digit text ("07" gives 7); 0 with a log line for no number.
    static int DoubleDigitToInt(std::string_view _doubleDigit);

    // ---- numbers and text ----
    /// "1234" gives "1K" (or "1.23K"); texts under four digits come back unchanged.
    static std::string FormatValue(std::string_view _value, bool _isDecimalRequired);
    /// Roman numeral; "" for 0 or less.
    static std::string IntegerToRoman(int _value);
    /// 1st, 2nd, 3rd, 4th, 11th ...; the suffix in capitals when asked.
    static std::string OrdinalNumber(int _amt, bool _capitalLetter);
    static std::string PluralChecker(float amount, std::string_view textToCheck, bool capitalLetter);
    /// The amount (at most 7 significant digits), a blank and the text, plural above 1.
    static std::string PluralCheckerAmt(float amount, std::string_view textToCheck, bool capitalLetter);
    /// Title case over the text's blank-separated words.
    static std::string UppercaseFirst(std::string_view s);
    static std::string LowercaseFirst(std::string_view s, bool ignoreTheRest);
    /// True only for "True" and "true".
    static bool ParseBoolean(std::string_view booleanString);
    /// The amount written with a numeric format.
    static std::string FormatString(float amount, std::string_view format);
    /// True when the text is a 32-bit integer.
    static bool IsNumber(std::string_view _value);
    static int BoolToInt(bool _value) { return _value ? 1 : 0; }
    static bool IntToBool(int _value) { return _value == 1; }
    static float Pow(float _value, float _multiplier, float _pow);
    static double Pow(double f, double p);
    static double Pow(double x, std::uint32_t y);

    // ---- percent rolls and random numbers ----
    static bool GetChanceByPercentage(int _perc);
    static bool GetChanceByPercentage(float _perc);
    static bool CalculateProbability(int perc);
    /// From `min` to `max`, both included (note the order).
    static int GetRandomNumberInt(int max, int min);
    static float GetRandomNumberFloat(float max, float min);
    /// Fisher-Yates on the shared generator, in place.
    template <class T>
    static void Shuffle(std::vector<T>& ts) {
        int n = static_cast<int>(ts.size());
        for (int i = 0; i < n - 1; ++i)
            std::swap(ts[static_cast<std::size_t>(i)],
                      ts[static_cast<std::size_t>(engine::Random::Range(i, n))]);
    }
    /// In place, on a generator of its own seeded from the calendar clock; returns the list.
    template <class T>
    static std::vector<T>& ShuffleRandom(std::vector<T>& aList) {
        std::mt19937 gen(static_cast<std::uint32_t>(engine::Clock::UtcNowMs()));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::size_t n = aList.size();
        for (std::size_t i = 0; i < aList.size(); ++i, --n) {
            std::size_t r = i + static_cast<std::size_t>(unit(gen) * static_cast<double>(n));
            if (r >= aList.size()) r = aList.size() - 1;
            std::swap(aList[r], aList[i]);
        }
        return aList;
    }

    // ---- colours ----
    static engine::Color GetColorCustomAlpha(engine::Color _color, float _alpha) {
        _color.a = _alpha;
        return _color;
    }
    static constexpr engine::Color Transparent{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr engine::Color ClickableColor{1.0f, 1.0f, 1.0f, 0.004f};
    static constexpr engine::Color BlackTransparent{0.0f, 0.0f, 0.0f, 0.0f};
    /// "RRGGBB" in upper case.
    static std::string ColorToHex(Color32 color);
    /// Six digits (opaque) or eight (with alpha), no "#"; white with a log line for bad text.
    static engine::Color HexToColor(std::string_view hex);

    // ---- scene objects ----
    /// A new UI object under `_parent`, at unit scale and zero local position.
    static engine::GameObject* CreateRTAndSetParent(std::string _name, engine::Transform* _parent);
    static void SetLayerRecursivelyMisc(engine::GameObject* obj, int layer);
    /// A sprite of the whole texture (pivot centre, 128 pixels per unit) shown by a new UI image
    /// on the object, sized to it; nullptr (logged) without an object or texture.
    static std::shared_ptr<const engine::SpriteSource> AddSprite(engine::GameObject* go,
                                                                 const engine::TextureAsset* tex);
    /// Every sprite renderer on the object and all its descendants gets the layer and order.
    static void SetSortingOrderRecursively(engine::GameObject* obj, const std::string& layerName,
                                           int sortingOrder);
    static void SetTransformX(engine::Transform* t, float x);
    static void SetTransformY(engine::Transform* t, float y);
    static void SetTransformZ(engine::Transform* t, float z);
    static void SetRect(engine::RectTransform* rt, float left, float top, float right, float bottom);
    static void SetRectTop(engine::RectTransform* rt, float top);
    static void SetRectBottom(engine::RectTransform* rt, float bottom);
    static engine::Vector3 AddVectorX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 AddVectorY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 AddVectorZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vector2 AddVectorX(engine::Vector2 v, float x) { return {v.x + x, v.y}; }
    static engine::Vector2 AddVectorY(engine::Vector2 v, float y) { return {v.x, v.y + y}; }

    // ---- codes and the text cipher ----
    /// MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view _strToEncrypt);
    /// First 8 digits of the MD5 of the date's tick count cut down to its hour.
    static std::string GetValidResetCodeCustom(DateTime _dateTime);
    /// The same for the local hour now, as UTC.
    static std::string GetValidResetCode();
    /// Rijndael-256 CBC with zero fill of the text's ASCII bytes, in Base64; "" (logged) on failure.
    static std::string EncryptRJ256(std::string_view prm_text_to_encrypt);
    /// The ASCII text of a Base64 ciphertext, zero fill kept; "" (logged) on bad input.
    static std::string DecryptRJ256(std::string_view prm_text_to_decrypt);
};

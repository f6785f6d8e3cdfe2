#pragma once
// The general helper library: lists and arrays, numbers, texts, preferences and log lines. The
// scene-object half of the library is in HelperScene.h, deep array copies (CloneArray) in
// HelperClone.h and enumeration parsing (Parsed) in HelperEnum.h, all in the same namespace.
//
// Arrays and lists are both std::vector here. Array forms return a new vector and leave their
// argument alone; list forms change the vector in place. Where C++ cannot tell the two apart by
// their arguments, the array form carries the suffix "Array" (AddRangeArray, InsertAboveArray,
// InsertBelowArray). Rounding goes halves-to-even; Int gives 1 for anything strictly between 0
// and 1; float-to-int conversions saturate (NaN gives 0, with a log line). Texts are counted in
// UTF-16 code units and change case by the invariant culture. Misuse the game treats as the
// caller's error (an index outside a list, a count longer than the text) logs one line and
// clamps or skips instead of failing.
#include <algorithm>
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/frame/helpers/PlusType.h"

namespace Helper {

/// The shift of the text scrambler (AppendEncodeString / EncodeToPlainString).
inline constexpr std::int32_t SHIFT_KEY = 7;

// ---------------------------------------------------------------- lists and arrays

/// The array's items followed by the item.
template <class T>
std::vector<T> Add(const std::vector<T>& value, const T& item) {
    std::vector<T> out(value);
    out.push_back(item);
    return out;
}
/// The array's items followed by all the given items.
template <class T>
std::vector<T> AddRangeArray(const std::vector<T>& value, const std::vector<T>& items) {
    std::vector<T> out(value);
    out.insert(out.end(), items.begin(), items.end());
    return out;
}
/// Appends each given item the list does not hold yet (repeats are added once).
template <class T>
void AddRange(std::vector<T>& value, const std::vector<T>& items) {
    for (const T& item : items)
        if (std::find(value.begin(), value.end(), item) == value.end()) value.push_back(item);
}
/// Appends every given item without any test.
template <class T>
void AddRangeQuick(std::vector<T>& value, const std::vector<T>& items) {
    value.insert(value.end(), items.begin(), items.end());
}
/// Appends the item unless the list holds it; an empty pointer is never added.
template <class T>
void AddOnce(std::vector<T>& value, const T& item) {
    if constexpr (std::is_pointer_v<T> || std::is_constructible_v<bool, T>) {
        if constexpr (!std::is_arithmetic_v<T> && !std::is_enum_v<T>)
            if (!static_cast<bool>(item)) return;
    }
    if (std::find(value.begin(), value.end(), item) == value.end()) value.push_back(item);
}
/// Removes the first occurrence of the item.
template <class T>
void RemoveOnce(std::vector<T>& value, const T& item) {
    auto it = std::find(value.begin(), value.end(), item);
    if (it != value.end()) value.erase(it);
}
/// The array without the first occurrence of the item (a plain copy when it is absent).
template <class T>
std::vector<T> Remove(const std::vector<T>& value, const T& item) {
    std::vector<T> out(value);
    RemoveOnce(out, item);
    return out;
}
/// The array without the element at the index; a copy (and a log line) for an index outside it.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& value, int index) {
    std::vector<T> out(value);
    if (index < 0 || index >= static_cast<int>(out.size())) {
        engine::Log::Errorf("Helper.RemoveAt: index {} outside an array of {}", index, out.size());
        return out;
    }
    out.erase(out.begin() + index);
    return out;
}
/// One longer, with the item at the index (which may equal the length).
template <class T>
std::vector<T> Insert(const std::vector<T>& value, const T& item, int index) {
    std::vector<T> out(value);
    if (index < 0 || index > static_cast<int>(out.size())) {
        engine::Log::Errorf("Helper.Insert: index {} outside an array of {}", index, out.size());
        return out;
    }
    out.insert(out.begin() + index, item);
    return out;
}
/// Position of the first equal element, -1 when absent.
template <class T>
int IndexOf(const std::vector<T>& value, const T& item) {
    auto it = std::find(value.begin(), value.end(), item);
    return it == value.end() ? -1 : static_cast<int>(it - value.begin());
}

namespace detail {
template <class T>
void MoveTo(std::vector<T>& v, int from, int to) {
    T item = v[static_cast<std::size_t>(from)];
    v.erase(v.begin() + from);
    to = std::clamp(to, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + to, item);
}
}  // namespace detail

/// Moves a present item to stand just before the element now at insertAt.
template <class T>
void InsertAbove(std::vector<T>& value, const T& item, int insertAt) {
    int at = IndexOf(value, item);
    if (at < 0 || at == insertAt - 1) return;
    detail::MoveTo(value, at, at < insertAt ? insertAt - 1 : insertAt);
}
/// Moves a present item to stand just after the element now at insertAt.
template <class T>
void InsertBelow(std::vector<T>& value, const T& item, int insertAt) {
    int at = IndexOf(value, item);
    if (at < 0 || at == insertAt + 1) return;
    detail::MoveTo(value, at, at > insertAt ? insertAt + 1 : insertAt);
}
/// The array form of InsertAbove: a new array.
template <class T>
std::vector<T> InsertAboveArray(const std::vector<T>& value, const T& item, int insertAt) {
    std::vector<T> out(value);
    InsertAbove(out, item, insertAt);
    return out;
}
/// The array form of InsertBelow: a new array.
template <class T>
std::vector<T> InsertBelowArray(const std::vector<T>& value, const T& item, int insertAt) {
    std::vector<T> out(value);
    InsertBelow(out, item, insertAt);
    return out;
}
/// Exchanges the first occurrences of two items; nothing (and a log line) when one is absent.
template <class T>
void Swap(std::vector<T>& value, const T& item0, const T& item1) {
    int a = IndexOf(value, item0), b = IndexOf(value, item1);
    if (a < 0 || b < 0) {
        engine::Log::Error("Helper.Swap: both items must be in the list");
        return;
    }
    std::swap(value[static_cast<std::size_t>(a)], value[static_cast<std::size_t>(b)]);
}
/// Exchanges the elements at currentIndex and the next one; nothing at the last index or beyond.
template <class T>
void SwapWithNext(std::vector<T>& value, int currentIndex) {
    if (currentIndex < 0 || currentIndex + 1 >= static_cast<int>(value.size())) return;
    std::swap(value[static_cast<std::size_t>(currentIndex)],
              value[static_cast<std::size_t>(currentIndex) + 1]);
}
/// Exchanges the elements at currentIndex and the one before; nothing at 0 or below.
template <class T>
void SwapWithPrevious(std::vector<T>& value, int currentIndex) {
    if (currentIndex <= 0 || currentIndex >= static_cast<int>(value.size())) return;
    std::swap(value[static_cast<std::size_t>(currentIndex)],
              value[static_cast<std::size_t>(currentIndex) - 1]);
}
/// The array's items as a new list.
template <class T>
std::vector<T> ToList(const std::vector<T>& value) {
    return value;
}
/// The two items in that order.
template <class T>
std::vector<T> MakeArray(const T& item, const T& next) {
    return {item, next};
}
/// True when the collection holds at least one item.
template <class T>
bool IsSave(const std::vector<T>& value) {
    return !value.empty();
}
template <class T>
bool IsSave(const std::vector<T>* value) {
    return value && !value->empty();
}
/// The items in random order (one shared-generator draw per item); empties the given list.
template <class T>
std::vector<T> Randomize(std::vector<T>& value) {
    std::vector<T> out;
    out.reserve(value.size());
    while (!value.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(value.size()));
        out.push_back(std::move(value[static_cast<std::size_t>(i)]));
        value.erase(value.begin() + i);
    }
    return out;
}
/// True when the table holds the key with a value of exactly type T (an empty value gives false).
template <class T, class Map, class K>
bool VerifyKey(const Map& table, const K& key) {
    auto it = table.find(key);
    if (it == table.end()) return false;
    const std::any& v = it->second;
    return v.has_value() && v.type() == typeid(T);
}

// ---------------------------------------------------------------- numbers

/// 1 strictly between 0 and 1, else rounded halves-to-even.
int Int(float value);
/// value x multi rounded halves-to-even.
int IntMulti(float value, float multi);
/// Rounded halves-to-even, as a float.
float round(float value);
/// The largest integer not above the value.
int Floor(float value);
inline float Float(int value) {
    return static_cast<float>(value);
}
inline float Abs(float value) {
    return value < 0.0f ? -value : value;
}
inline int Abs(int value) {
    return value < 0 ? -value : value;
}
inline double Abs(double value) {
    return value < 0.0 ? -value : value;
}
inline float Max(float value, float max) {
    return value > max ? value : max;
}
inline int Max(int value, int max) {
    return value > max ? value : max;
}
/// min at or below min, else max at or above max, else the value.
inline float Clamp(float value, float min, float max) {
    if (value <= min) return min;
    if (value >= max) return max;
    return value;
}
/// Wraps an index: min when min equals max or past max, max below min.
inline int LoopClamp(int value, int min, int max) {
    if (min == max || value > max) return min;
    if (value < min) return max;
    return value;
}
/// Applies a stat plus: Addition (never below 0), Multiply, Replace.
float PlusValue(float value, PlusType plus, float plusAmt);
/// True when every one of `interval` draws in [0, 1] is at or below the value.
bool RandMachine(float value, int interval);
/// compare -1 always matches, 0 never, else value at or above compare.
inline bool TagMatched(int value, int compare) {
    if (compare == -1) return true;
    if (compare == 0) return false;
    return value >= compare;
}

// ---------------------------------------------------------------- texts

inline bool IsEmpty(std::string_view value) {
    return value.empty();
}
/// Ordinal equality, but never for an empty value.
bool SafeEquals(std::string_view value, std::string_view compare);
/// Pieces between any of the separators, empty pieces dropped.
std::vector<std::string> SplitBy(std::string_view value, std::string_view one);
std::vector<std::string> SplitBy(std::string_view value, std::string_view one, std::string_view two);
std::vector<std::string> SplitBy(std::string_view value, std::string_view one, std::string_view two,
                                 std::string_view three);
std::vector<std::string> SplitBySpace(std::string_view value);
std::vector<std::string> SplitWithPredefinedSeperators(std::string_view value);
/// Split and joined with the linkage; absent when there is no piece.
std::optional<std::string> SplitAndStitch(std::string_view value, std::string_view separator,
                                          std::string_view linkage);
std::optional<std::string> SplitAndStitch(std::string_view value, const std::vector<std::string>& separators,
                                          std::string_view linkage);
/// Split at "_" and joined with " " (withSpace) or nothing; absent when there is no piece.
std::optional<std::string> SplitAndStitchString(std::string_view value, bool withSpace);
/// The same after removing the pieces at the indexes, one after another.
std::string SplitAndStitchString(std::string_view value, const std::vector<int>& ignoreIndexes,
                                 bool withSpace);
/// Blanks to "_", then lower case.
std::string ToIDFormat(std::string_view value);
/// Upper-cases the first charCount characters (all for 0, the last -charCount when negative).
std::string ToUpper(std::string_view value, int charCount);
/// ToUpper on every piece between separators, joined again with the separator.
std::string ToUpperAll(std::string_view value, std::string_view seperator, int charCount);
/// The name without a trailing "(Clone)" of any case.
std::string FilterCloneInName(std::string_view name);
/// A builder holding the text, followed by the object's text form.
inline std::string BuildStr(std::string_view value) {
    return std::string(value);
}
template <class A>
std::string BuildStr(std::string_view value, const A& nextAppend) {
    return std::string(value) + invariant::ToText(nextAppend);
}
/// Appends "<color=" + color + ">" + append + "</color>".
std::string& Append(std::string& value, std::string_view append, std::string_view color);
/// The float's default text cut (not rounded) to `decimal` decimals.
std::string StrFormatDecimal(float value, int decimal);
/// Local date and time now, each part without leading zeros, run together.
std::string YMDMS();
/// Appends msg with every UTF-16 code unit raised by SHIFT_KEY.
void AppendEncodeString(std::string& value, std::string_view msg);
/// Undoes AppendEncodeString.
std::string EncodeToPlainString(std::string_view value);
/// Exactly four characters, each a digit or "f".
bool IsValidStyleCode(std::string_view value);

// ---------------------------------------------------------------- preferences and logging

/// Stores the flag as 1 or 0 (without saving the preferences) and returns it.
bool SetPP(bool value, const std::string& ppKey, bool newValue);
/// The stored flag, storing `init` first when the key is absent.
bool GetPP(bool value, const std::string& ppKey, bool init);
/// One log line: the objects' text forms joined by ", ".
template <class A, class B>
void Log(const A& a, const B& b) {
    engine::Log::Info(invariant::ToText(a) + ", " + invariant::ToText(b));
}
template <class A, class B, class C>
void Log(const A& a, const B& b, const C& c) {
    engine::Log::Info(invariant::ToText(a) + ", " + invariant::ToText(b) + ", " + invariant::ToText(c));
}

}  // namespace Helper

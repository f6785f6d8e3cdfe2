/*
 * Converts text between UTF-8 and UTF-16, changes case, trims, and writes numbers independently of
 * the process locale. Case changes go through the UTF-16 form, one code unit at a time, and back.
 * Numbers first become a Digits value taken from std::to_chars, either in shortest form or with
 * many exact digits, and rounding then works on that digit string. General lays the digits out as
 * fixed or scientific text, while FixedParts serves formats with a set number of decimals.
 * FormatNumber chooses among them by the format string and falls back to the general form.
 */
#include "game/frame/helpers/InvariantText.h"

#include <locale.h>
#include <wctype.h>
#include <clocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace invariant {

// Decodes one sequence per turn. A byte that starts no complete sequence becomes one U+FFFD and
// decoding resumes at the next byte, so the loop always advances. The output never has more units
// than the input has bytes, which is why the reserve is enough.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto cont = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
            // Lead bytes 0xC0 and 0xC1 are left out of the test above, as they could only start
            // overlong forms of ASCII.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            // Overlong forms are invalid; encoded surrogates are kept as code units.
            if (cp < 0x800) cp = 0xFFFD;
            len = 3;
        } else if (c >= 0xF0 && c < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
            len = 4;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Joins a high surrogate with a directly following low one; a lone surrogate falls through to the
// three-byte branch, which ToUtf16 reads back as the same unit.
std::string FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    return ToUtf16(utf8).size();
}

namespace {
// The C.UTF-8 locale carries the Unicode simple case mapping; without it we fall back to ASCII.
locale_t CaseLocale() {
    // Created once, on first use, and kept for the life of the process; a failure is remembered
    // too, so the warning is logged once.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) engine::Log::Warning("No C.UTF-8 locale: case changes cover ASCII letters only");
        return l;
    }();
    return loc;
}
bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xE000;
}
}  // namespace

// ASCII is handled without the locale, so it works even when CaseLocale gives none. Half of a
// surrogate pair has no case of its own and is returned as it is.
char16_t ToUpper(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (IsSurrogate(c) || !CaseLocale()) return c;
    wint_t u = towupper_l(static_cast<wint_t>(c), CaseLocale());
    return u < 0x10000 ? static_cast<char16_t>(u) : c;
}

char16_t ToLower(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (IsSurrogate(c) || !CaseLocale()) return c;
    wint_t u = towlower_l(static_cast<wint_t>(c), CaseLocale());
    return u < 0x10000 ? static_cast<char16_t>(u) : c;
}

std::string ToUpper(std::string_view utf8) {
    std::u16string w = ToUtf16(utf8);
    for (auto& c : w) c = ToUpper(c);
    return FromUtf16(w);
}

std::string ToLower(std::string_view utf8) {
    std::u16string w = ToUtf16(utf8);
    for (auto& c : w) c = ToLower(c);
    return FromUtf16(w);
}

// Compares single bytes with ASCII white space. Bytes of multi-byte characters are 0x80 or above
// and cannot match, so no character is cut, and a no-break space stays.
std::string Trim(std::string_view s) {
    auto ws = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t b = 0, e = s.size();
    while (b < e && ws(s[b])) ++b;
    while (e > b && ws(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// ---------------------------------------------------------------- numbers

namespace {

// A decimal digit string (no leading zeros) with the exponent of its first digit.
struct Digits {
    // The value is the first digit, a point and the rest, times ten to the power exp: 150 is "15"
    // with exp 2.
    std::string d;
    int exp = 0;
    bool negative = false;
};

// Reads what to_chars writes in scientific form: "-1.25e+02" gives negative, "125" and exp 2.
// Trailing zeros go, but one digit stays, so zero remains "0" as IsZero expects.
Digits ParseScientific(const char* first, const char* last) {
    Digits out;
    const char* p = first;
    if (p < last && *p == '-') {
        out.negative = true;
        ++p;
    }
    for (; p < last && *p != 'e'; ++p)
        if (*p != '.') out.d.push_back(*p);
    if (p < last) out.exp = std::atoi(std::string(p + 1, last).c_str());
    while (out.d.size() > 1 && out.d.back() == '0') out.d.pop_back();
    return out;
}

// Stays on the float overload: 0.1f gives the single digit 1 here, while the same value widened to
// double would need many more digits to round-trip.
Digits Shortest(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return ParseScientific(buf, r.ptr);
}
Digits Shortest(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return ParseScientific(buf, r.ptr);
}

// The exact decimal digits of v (enough of them for any float and every double that matters).
Digits Exact(double v) {
    char buf[128];
    // Eighty places after the first digit let later rounding see the stored value and not its
    // shortest form; the buffer also has room for sign, point and exponent.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 80);
    return ParseScientific(buf, r.ptr);
}

// Keeps `keep` digits (at least 0), rounding half away from zero, as the game's formatter does.
void RoundTo(Digits& x, int keep) {
    // A negative count means that the first digit lies more than one place below the last one
    // kept: 0.004 at one decimal has exp -3 and keep -1, and is zero.
    if (keep < 0) {
        x.d = "0";
        x.exp = 0;
        return;
    }
    if (static_cast<int>(x.d.size()) <= keep) return;
    bool up = x.d[static_cast<std::size_t>(keep)] >= '5';
    x.d.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.d[static_cast<std::size_t>(i)] == '9') {
            x.d[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The kept digits were all nines: 9.96 at two digits turns "99" into "00", then "10" with
        // exp 1. With keep 0 there were no digits at all, and 0.07 at one decimal becomes "1" with
        // exp -1, which is 0.1.
        if (i < 0) {
            x.d.insert(x.d.begin(), '1');
            x.exp += 1;
            x.d.pop_back();
            if (x.d.empty()) x.d = "1";
        } else {
            x.d[static_cast<std::size_t>(i)]++;
        }
    }
    if (x.d.empty()) {
        x.d = "0";
        x.exp = 0;
    }
    while (x.d.size() > 1 && x.d.back() == '0') x.d.pop_back();
}

bool IsZero(const Digits& x) {
    return x.d == "0" || x.d.empty();
}

std::string ExponentText(int e, int minDigits) {
    std::string s = std::to_string(e < 0 ? -e : e);
    while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), '0');
    return std::string(e < 0 ? "-" : "+") + s;
}

// The general format: fixed unless the exponent is out of [-5, maxDigits).
std::string General(const Digits& x, int maxDigits) {
    std::string out = x.negative ? "-" : "";
    if (IsZero(x)) return out + "0";
    // digPos is the number of digits before the point. 0.0001 has -3 and stays fixed; 0.00001 has
    // -4 and is written 1E-05. With a limit of 7, ten million has 8 and becomes 1E+07.
    int digPos = x.exp + 1;
    if (digPos > maxDigits || digPos < -3) {
        out += x.d[0];
        if (x.d.size() > 1) out += "." + x.d.substr(1);
        return out + "E" + ExponentText(x.exp, 2);
    }
    if (digPos <= 0) return out + "0." + std::string(static_cast<std::size_t>(-digPos), '0') + x.d;
    std::string intPart = x.d.substr(0, std::min<std::size_t>(x.d.size(), static_cast<std::size_t>(digPos)));
    while (static_cast<int>(intPart.size()) < digPos) intPart.push_back('0');
    out += intPart;
    if (static_cast<int>(x.d.size()) > digPos) out += "." + x.d.substr(static_cast<std::size_t>(digPos));
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Integer and fraction digits of |v| rounded to `decimals` places.
void FixedParts(double v, int decimals, std::string& intPart, std::string& frac) {
    Digits x = Exact(v);
    x.negative = false;
    if (IsZero(x)) {
        intPart = "0";
        frac.assign(static_cast<std::size_t>(decimals), '0');
        return;
    }
    RoundTo(x, x.exp + 1 + decimals);
    // Taken anew after rounding, since a carry can add an integer digit: 9.96 at one decimal
    // becomes "1" with exp 1, so digPos is 2 and the text 10.0.
    int digPos = x.exp + 1;
    std::string all;  // digits from the units place view
    if (digPos <= 0) {
        intPart = "0";
        all = std::string(static_cast<std::size_t>(-digPos), '0') + x.d;
        frac = all;
    } else {
        intPart = x.d.substr(0, std::min<std::size_t>(x.d.size(), static_cast<std::size_t>(digPos)));
        while (static_cast<int>(intPart.size()) < digPos) intPart.push_back('0');
        frac = static_cast<int>(x.d.size()) > digPos ? x.d.substr(static_cast<std::size_t>(digPos)) : "";
    }
    if (IsZero(x)) intPart = "0";
    frac.resize(static_cast<std::size_t>(decimals), '0');
}

std::string Group(const std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(intPart[static_cast<std::size_t>(i)]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Lets callers drop the minus of a value that rounds away: -0.004 at two decimals is "0" and "00",
// so it prints as 0.00.
bool AllZero(const std::string& a, const std::string& b) {
    for (char c : a)
        if (c != '0') return false;
    for (char c : b)
        if (c != '0') return false;
    return true;
}

// Custom patterns of digit placeholders: "0.00", "#,##0.#", with literal text around them.
bool CustomFormat(double v, std::string_view f, std::string& out) {
    if (f.find_first_of(";\"'\\Ee") != std::string_view::npos) return false;
    std::size_t firstPh = f.find_first_of("0#");
    if (firstPh == std::string_view::npos) return false;
    std::size_t lastPh = f.find_last_of("0#");
    std::string_view prefix = f.substr(0, firstPh);
    std::string_view body = f.substr(firstPh, lastPh - firstPh + 1);
    std::string_view suffix = f.substr(lastPh + 1);
    if (body.find_first_not_of("0#,.") != std::string_view::npos) return false;
    std::size_t dot = body.find('.');
    std::string_view ip = body.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    int minInt = 0;
    for (char c : ip)
        if (c == '0') ++minInt;
    bool grouping = ip.find(',') != std::string_view::npos;
    int minFrac = 0, maxFrac = 0;
    for (char c : fp) {
        if (c == '0') {
            ++maxFrac;
            minFrac = maxFrac;
        } else if (c == '#') {
            ++maxFrac;
        }
    }
    bool percent = prefix.find('%') != std::string_view::npos || suffix.find('%') != std::string_view::npos;
    double x = percent ? v * 100.0 : v;
    std::string intPart, frac;
    FixedParts(x, maxFrac, intPart, frac);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    // Without a 0 in the integer part, a value below one starts at the point: 0.5 as "#.##" gives
    // .5, and zero, left with no digits, gets its "0" back below.
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    if (grouping) intPart = Group(intPart);
    std::string num = intPart;
    if (!frac.empty()) num += "." + frac;
    if (num.empty()) num = "0";
    bool neg = std::signbit(x) && !AllZero(intPart, frac);
    out = (neg ? "-" : "") + std::string(prefix) + num + std::string(suffix);
    return true;
}

}  // namespace

// Without a cap the limit grows with the digits needed, so 16777216 is written in full although it
// has eight digits, while ten million needs one digit and goes scientific.
std::string FloatToString(float v, int maxDigits) {
    if (!std::isfinite(v)) return NonFinite(v);
    Digits x = Shortest(v);
    int limit = 7;  // a float goes scientific past its seventh integer digit
    if (maxDigits > 0 && static_cast<int>(x.d.size()) > maxDigits) {
        bool neg = x.negative;
        // Rounds from the stored value, not from the shortest text: 0.45f lies slightly below
        // 0.45, so one digit gives 0.4 where the text "45" would round to 0.5.
        x = Exact(static_cast<double>(v));
        x.negative = neg;
        RoundTo(x, maxDigits);
    }
    if (maxDigits > 0)
        limit = maxDigits;
    else if (static_cast<int>(x.d.size()) > limit)
        limit = static_cast<int>(x.d.size());
    return General(x, limit);
}

std::string DoubleToString(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    Digits x = Shortest(v);
    return General(x, std::max(15, static_cast<int>(x.d.size())));
}

std::string FormatNumber(double v, std::string_view format, bool isSingle) {
    if (!std::isfinite(v)) return NonFinite(v);
    // isSingle matters here: a float passed in as double is narrowed again, so 0.1f is written 0.1
    // and not with the digits of its double value.
    if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r")
        return isSingle ? FloatToString(static_cast<float>(v)) : DoubleToString(v);
    char kind = format[0];
    std::string_view rest = format.substr(1);
    bool standard = rest.size() <= 2 && rest.find_first_not_of("0123456789") == std::string_view::npos &&
                    std::string_view("FfNnPpEeGgDd").find(kind) != std::string_view::npos;
    if (standard) {
        int prec = -1;
        if (!rest.empty()) prec = std::atoi(std::string(rest).c_str());
        std::string intPart, frac;
        switch (kind) {
            case 'F':
            case 'f':
            case 'N':
            case 'n':
            case 'D':
            case 'd': {
                int decimals = prec < 0 ? ((kind == 'D' || kind == 'd') ? 0 : 2) : prec;
                FixedParts(v, decimals, intPart, frac);
                if (kind == 'N' || kind == 'n') intPart = Group(intPart);
                bool neg = std::signbit(v) && !AllZero(intPart, frac);
                return (neg ? "-" : "") + intPart + (frac.empty() ? "" : "." + frac);
            }
            case 'P':
            case 'p': {
                FixedParts(v * 100.0, prec < 0 ? 2 : prec, intPart, frac);
                bool neg = std::signbit(v) && !AllZero(intPart, frac);
                return (neg ? "-" : "") + Group(intPart) + (frac.empty() ? "" : "." + frac) + " %";
            }
            case 'E':
            case 'e': {
                Digits x = Exact(v);
                // One digit stands before the point, so E2 keeps three: 1234.5 becomes 1.23E+003.
                int keep = (prec < 0 ? 6 : prec) + 1;
                RoundTo(x, keep);
                std::string d = x.d;
                d.resize(static_cast<std::size_t>(keep), '0');
                std::string out = std::signbit(v) ? "-" : "";
                out += d[0];
                if (keep > 1) out += "." + d.substr(1);
                return out + (kind == 'E' ? "E" : "e") + ExponentText(IsZero(x) ? 0 : x.exp, 3);
            }
            default: {  // G with a precision
                if (prec <= 0) return isSingle ? FloatToString(static_cast<float>(v)) : DoubleToString(v);
                Digits x = Exact(v);
                RoundTo(x, prec);
                x.negative = std::signbit(v) && !IsZero(x);
                // The precision is also the limit for fixed text: 1234 as G2 keeps "12" and is
                // written 1.2E+03.
                return General(x, prec);
            }
        }
    }
    std::string out;
    if (CustomFormat(v, format, out)) return out;
    engine::Log::Warningf("Unsupported number format '{}'; writing the general form", format);
    return isSingle ? FloatToString(static_cast<float>(v)) : DoubleToString(v);
}

std::string IdForm(std::string_view name) {
    std::string id(name);
    for (char& c : id) {
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return id;
}

}  // namespace invariant

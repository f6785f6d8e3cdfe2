#pragma once
// The text digest the bug-report form's summary code is cut from.
#include <string>
#include <string_view>

namespace Quillora::UserReporting {

class Helper {
  public:
    /// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string GetMd5Sum(std::string_view _strToEncrypt);
};

}  // namespace Quillora::UserReporting

// Letter case of the engine's names (class names, property values, key words), byte by byte as the C
// library folds them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

inline std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = char(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The authors' tables of the definition's sections, keys and image strips, made from the rules the
// checker uses (skinpack keys --markdown); docs/skin-format.md holds a copy that a test keeps current.
#pragma once

#include <string>

std::string SkinKeysMarkdown();

// SPDX-License-Identifier: MIT
#include "win/Ascii.h"

#include <algorithm>

namespace win {

namespace {

// Folds A to Z alone and leaves each other byte as it is, so the bytes of a UTF-8 sequence never
// change and the locale has no say.
char Lower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

} // namespace

std::string AsciiLower(std::string_view Text) {
    std::string Out(Text);
    std::transform(Out.begin(), Out.end(), Out.begin(), Lower);
    return Out;
}

bool SameAsciiText(std::string_view A, std::string_view B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](char X, char Y) { return Lower(X) == Lower(Y); });
}

} // namespace win

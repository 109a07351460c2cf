/*
 * Builds the comparison key for articles by dropping separator bytes and upper-casing the rest in
 * Windows-1251. The QString form encodes to Windows-1251 first, so typed and stored articles meet
 * in one key.
 */
#include "orders/quick_order/article_key.h"

#include "core/win1251_codec.h"
#include "storage/win1251_case.h"

namespace torvix::orders {
namespace {

// Blanks (the non-breaking one too), dashes (the typographic ones too), dots and slashes.
bool separates(unsigned char c) {
    switch (c) {
        case ' ':
        case '\t':
        case 0xA0:
        case '-':
        case 0x96:
        case 0x97:
        case '.':
        case '/':
        case '\\':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string articleKey(std::string_view win1251) {
    std::string key;
    key.reserve(win1251.size());
    for (const char c : win1251) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, "ab-12.c" gives "AB12C".
        if (!separates(byte)) key += static_cast<char>(storage::win1251::toUpper(byte));
    }
    return key;
}

std::string articleKey(const QString& text) {
    return articleKey(core::win1251::fromQString(text));
}

}  // namespace torvix::orders

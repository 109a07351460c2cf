/*
 * Turns form field bytes into usable values. It undoes quoted-printable transfer encoding, decodes
 * hexadecimal digit pairs holding UTF-8, and reads Windows-1251 plain fields as trimmed text or as
 * whole numbers. hexDigit serves both hex decoders and accepts either case.
 */
#include "form_fields.h"

#include <QStringDecoder>

#include "core/win1251_codec.h"

namespace torvix::supplier {
namespace {

// -1 marks a character that is not a hexadecimal digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string fieldOf(const Form& form, const std::string& name) {
    const auto field = form.find(name);
    return field == form.end() ? std::string() : field->second;
}

std::string decodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // A soft line break: "=" before CR LF or LF.
        if (text.substr(i + 1, 2) == "\r\n") {
            i += 2;
            continue;
        }
        if (text.substr(i + 1, 1) == "\n") {
            i += 1;
            continue;
        }
        // The bounds checks matter at the end of the text. For "=4" at the end, `low` is -1, so
        // "=" is kept and the next pass copies "4".
        const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            out += '=';  // not an escape: kept as it stands
            continue;
        }
        // "=C0" gives the byte 0xC0. `i` then moves past both digits.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<QString> decodeHexUtf8(std::string_view hex) {
    // An odd length is refused up front, so `hex[i + 1]` always exists inside the loop.
    if (hex.size() % 2 != 0) return std::nullopt;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(hex.size() / 2));
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    // Any invalid sequence sets the error flag. A byte such as 0xFF, which never occurs in UTF-8,
    // makes the result nothing.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

QString plainText(std::string_view bytes) {
    return core::win1251::toQString(bytes).trimmed();
}

std::optional<long long> plainNumber(std::string_view bytes) {
    bool ok = false;
    // The text is trimmed first, so " 42 " gives 42. An empty field or "12a" gives nothing.
    const long long value = plainText(bytes).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace torvix::supplier

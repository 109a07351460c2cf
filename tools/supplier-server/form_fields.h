#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Reading the text fields of the client's multipart forms. The client sends
// each field as a text part encoded quoted-printable; its free-text fields
// carry UTF-8 written as upper-case hexadecimal digit pairs, the other fields
// plain Windows-1251 text.
namespace torvix::supplier {

// The fields of one form by name, as the bytes that were sent (transfer
// encoding undone).
using Form = std::map<std::string, std::string>;

// A field's bytes; empty when the form lacks it.
std::string fieldOf(const Form& form, const std::string& name);

// Undoes quoted-printable: "=XY" escapes and "=" line breaks. A value
// without "=" comes out as it went in, so a part sent unencoded reads the same.
std::string decodeQuotedPrintable(std::string_view text);

// The text behind a field of hexadecimal digit pairs holding UTF-8; nothing
// when the digits are odd in number or not hexadecimal, or the bytes are not UTF-8.
std::optional<QString> decodeHexUtf8(std::string_view hex);

// A plain field: Windows-1251 text, trimmed.
QString plainText(std::string_view bytes);

// A plain field as a whole number; nothing when it is not one.
std::optional<long long> plainNumber(std::string_view bytes);

}  // namespace torvix::supplier

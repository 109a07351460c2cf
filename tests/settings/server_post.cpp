/*
 * Turns the exchange form post into a call of the test HTTP client, converting each field and the
 * reply between QString and bytes.
 */
#include "server_post.h"

#include "core/win1251_codec.h"
#include "http_client.h"

namespace torvix::settings::test {

PostForm serverPost() {
    return [](const QString& url, const exchange::Form& form) {
        std::vector<torvix::test::FormField> fields;
        for (const auto& [name, value] : form)
            fields.push_back({name.toStdString(), core::win1251::fromQString(value)});
        const torvix::test::HttpReply reply = torvix::test::postForm(url.toStdString(), fields);
        // Only a transport failure gives the empty answer; any HTTP reply, whatever its status,
        // returns its body.
        if (reply.curlError != 0) return QString();
        return QString::fromUtf8(reply.body).trimmed();
    };
}

}  // namespace torvix::settings::test

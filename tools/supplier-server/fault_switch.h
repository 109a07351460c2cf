#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Faults the stand-in server can put on its answers, so that the client's
// handling of a failing server can be tried and tested.
namespace torvix::supplier {

enum class Fault {
    None,
    ErrorText,          // ":ERROR:" and a Windows-1251 message at the start of the answer
    ErrorTextUtf8,      // a line break, then ":ERROR:" and a UTF-8 message
    HtmlPage,           // a proxy's error page with a doctype, status 200
    SlowReply,          // the right answer, after a delay longer than the client waits
    DroppedConnection,  // half the answer, then the connection closes
    MalformedReply,     // the first half of the answer, delivered whole
};

// "none", "error", "error-utf8", "html", "slow", "drop", "malformed".
std::optional<Fault> faultNamed(std::string_view name);
std::string_view nameOf(Fault fault);

// An error text or an error page in place of the answer: the request was
// refused, so it changes nothing on the server. The other faults spoil an
// answer to a request that was carried out, as a lost reply does.
bool isRefusal(Fault fault);

// "/Torvix/FOTO/,/img/product.zip" → its comma-separated path prefixes.
std::vector<std::string> pathPrefixes(std::string_view commaSeparated);

// The fault the next answers carry: for a number of answers, or for all of
// them until it is switched again; on every path, or only on the paths that
// begin with one of the prefixes. Shared by the server's threads.
class FaultSwitch {
public:
    // A negative count puts the fault on every answer; no prefixes: on every path.
    void set(Fault fault, int count = -1, std::vector<std::string> pathPrefixes = {});
    // The fault for one answer to the path, counted off when it has one.
    Fault take(std::string_view path);

private:
    bool covers(std::string_view path) const;

    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int remaining_ = -1;
    std::vector<std::string> prefixes_;
};

}  // namespace torvix::supplier

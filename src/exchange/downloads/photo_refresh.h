#pragma once

#include <QString>
#include <functional>

#include "exchange/downloads/photo_work_list.h"
#include "exchange/transfer/http_transfer.h"

namespace torvix::core {
class Clock;
}

// One photo of the background download: it is asked for only when its local
// size differs from the size the catalogue gives, and fetched only when it
// differs from the size the server states as well.
namespace torvix::exchange {

enum class PhotoOutcome {
    MatchesCatalogue,  // no request was sent
    MatchesServer,     // only its size was asked
    NotOnServer,       // the server states no size, or the request failed
    Fetched,
    NotAPhoto,   // the answer was an error page, short or no JPEG: not installed
    NotFetched,  // the transfer failed or the photo could not be written
};

class PhotoRefresh {
public:
    // photoUrlOf: the address of a product's photo, without "?rndtm=".
    PhotoRefresh(QString photoDirectory, std::function<QString(std::int64_t code)> photoUrlOf,
                 TransferOptions options, const core::Clock& clock);

    // observer: when given, watches this photo's transfers in place of the
    // options' own (a stop that must not wait for the photo).
    PhotoOutcome refresh(const PhotoEntry& entry, const TransferObserver* observer = nullptr) const;

private:
    QString directory_;
    std::function<QString(std::int64_t)> photoUrlOf_;
    TransferOptions options_;
    const core::Clock& clock_;
};

}  // namespace torvix::exchange

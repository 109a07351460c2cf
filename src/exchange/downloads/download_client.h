#pragma once

#include "exchange/transfer/http_transfer.h"

// How the downloads present themselves to the supplier's servers: the
// download window and the background download send the same headers.
namespace torvix::exchange {

// User-Agent "Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)", Accept-Language
// "ru"; a connection must be made within 10 s and the answer may not keep
// still for more than 30 s, so a stalled server cannot hold a download forever.
TransferOptions downloadClientOptions();

}  // namespace torvix::exchange

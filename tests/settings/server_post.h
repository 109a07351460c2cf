#pragma once

#include "settings/params_logic.h"

// The order server's form post as the tests make it: the form's values go as
// Windows-1251 text parts to the stand-in server; the answer comes back
// trimmed, "" when the connection failed.
namespace torvix::settings::test {

PostForm serverPost();

}  // namespace torvix::settings::test

#pragma once

#include <limits>

#include "engine/io/HttpClient.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::Api {

/// Lets a coroutine wait for a request that was sent, until it is done: its whole reply has arrived, or it failed. It
/// is ready at once for a request that is done already. With a deadline of `Clock::RealTime()`, the wait ends then too,
/// and the request may still be on its way.
class WebRequestAwaiter : public Wait {
public:
    explicit WebRequestAwaiter(HttpTransferPtr asyncOp, double deadline = std::numeric_limits<double>::infinity())
        : Wait(Until([asyncOp, deadline] { return asyncOp->IsDone() || Clock::RealTime() >= deadline; })) {}
};

}  // namespace Tandrel::Api

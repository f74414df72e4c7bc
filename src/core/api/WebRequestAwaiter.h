#pragma once

#include "engine/io/HttpClient.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::Api {

/// Lets a coroutine wait for a request that was sent, until it is done: its whole reply has arrived, or it failed. It
/// is ready at once for a request that is done already.
class WebRequestAwaiter : public Wait {
public:
    explicit WebRequestAwaiter(HttpTransferPtr asyncOp) : Wait(Until([asyncOp] { return asyncOp->IsDone(); })) {}
};

}  // namespace Tandrel::Api

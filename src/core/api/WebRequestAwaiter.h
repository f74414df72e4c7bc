#pragma once

#include "engine/io/HttpClient.h"
#include "engine/runtime/Wait.h"

namespace Tandrel::Api {

/// Lets a coroutine wait for a request that was sent, until it is done or the first part of a reply whose length is
/// announced has arrived. It is ready at once for such a request.
class WebRequestAwaiter : public Wait {
public:
    explicit WebRequestAwaiter(HttpTransferPtr asyncOp)
        : Wait(Until([asyncOp] { return asyncOp->IsDone() || asyncOp->progress > 0; })) {}
};

}  // namespace Tandrel::Api

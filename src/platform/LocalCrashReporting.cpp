/*
 * Records the request to report uncaught exceptions as fatal in the outbox, and installs no
 * exception handler of its own here.
 */
#include "engine/runtime/RunLocal.h"
#include "platform/CrashReporting.h"
#include "platform/Outbox.h"

namespace Tandrel::Platform {
namespace {

class LocalCrashReporting : public CrashReporting {
public:
    void ReportUncaughtExceptionsAsFatal() override { Outbox::Record("crash", "ReportUncaughtExceptionsAsFatal"); }
};

}  // namespace

CrashReporting& CrashReporting::Current() {
    static RunLocal<LocalCrashReporting> service;
    return *service;
}

}  // namespace Tandrel::Platform

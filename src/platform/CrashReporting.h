#pragma once

namespace Tandrel::Platform {

/// The crash-reporting service. One lives for the whole run.
class CrashReporting {
public:
    static CrashReporting& Current();

    virtual ~CrashReporting() = default;

    virtual void ReportUncaughtExceptionsAsFatal() = 0;
};

}  // namespace Tandrel::Platform

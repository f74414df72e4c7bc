#pragma once

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

/// What the programs that are measured in a real window share.
namespace Tandrel::Bench {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 1280;
constexpr int kMeasuredFrames = 300;

/// Of all this process's threads, those of the software renderer included.
inline double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

/// "VmRSS:" for what is in memory now, and "VmHWM:" for the most that ever was.
inline double MemoryMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word && word != field;) continue;
    status >> kibibytes;
    return kibibytes / 1024;
}

/// One line for `velvetine-bench` to read.
inline void Report(const char* name, double value) {
    std::printf("%s %f\n", name, value);
    std::fflush(stdout);
}

}  // namespace Tandrel::Bench

// Timing, and the rows of the table that tools/benchmark.sh prints: each
// figure of ours beside the same work done by a bare program, measured in
// the same run, as minimum and median of several runs.
#pragma once

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

inline LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

struct Spread {
    double min = 0;
    double median = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    spread.min = values.front();
    spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return spread;
}

// "2.21 / 2.30 s" or "182 / 190 ms": minimum / median.
inline std::string Duration(const Spread& spread) {
    char text[64];
    if (spread.median >= 1000)
        snprintf(text, sizeof text, "%.2f / %.2f s", spread.min / 1000, spread.median / 1000);
    else
        snprintf(text, sizeof text, "%.0f / %.0f ms", spread.min, spread.median);
    return text;
}

// "1.08 ×" of the medians.
inline std::string Ratio(const Spread& ours, const Spread& bare) {
    char text[32];
    snprintf(text, sizeof text, "%.2f x", bare.median > 0 ? ours.median / bare.median : 0.0);
    return text;
}

inline std::string Percent(double part, double whole) {
    char text[32];
    snprintf(text, sizeof text, "%.0f %%", whole > 0 ? part * 100 / whole : 0.0);
    return text;
}

// A row of the table: what, ours, the bare program's, ratio, aim.
inline void PrintRow(const std::string& what, const std::string& ours, const std::string& bare,
                     const std::string& ratio, const std::string& aim) {
    printf("| %s | %s | %s | %s | %s |\n", what.c_str(), ours.c_str(), bare.c_str(), ratio.c_str(), aim.c_str());
    fflush(stdout);
}

// Progress on the terminal while the runs go.
inline void Progress(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Progress(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    fputc('\n', stderr);
}

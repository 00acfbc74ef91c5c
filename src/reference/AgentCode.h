// Agent codes: compared exactly once trailing blanks are removed, as every reader of
// AGENTES does (the index itself compares text without regard to case).
#pragma once

#include <QString>

namespace qzagents {

inline QString trimCode(const QString& code) {
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' ')) --n;
    return code.left(n);
}

inline bool sameCode(const QString& a, const QString& b) { return trimCode(a) == trimCode(b); }

}  // namespace qzagents

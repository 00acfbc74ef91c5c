// Agent codes: compared exactly once trailing blanks are removed, as every reader of
// AGENTES does (the index itself compares text without regard to case).
#pragma once

#include <QString>

#include "runtime/qz_strf_mod.h"

namespace qzagents {

inline bool sameCode(const QString& a, const QString& b) {
    return qz_strf_mod::RTrim(a) == qz_strf_mod::RTrim(b);
}

}  // namespace qzagents

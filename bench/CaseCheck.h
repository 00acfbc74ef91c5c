// A case's checks inside its timed loop. The benchmark library goes on with the loop after
// SkipWithError, and aborts the whole run when the case then pauses or resumes its timer: a
// failure is noted here instead, and the first one noted is reported when the case ends.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench_check {

class CaseCheck {
public:
    explicit CaseCheck(benchmark::State& state) : state_(state) {}
    ~CaseCheck() {
        if (!failure_.empty()) state_.SkipWithError(failure_.c_str());
    }
    CaseCheck(const CaseCheck&) = delete;
    CaseCheck& operator=(const CaseCheck&) = delete;

    // Notes `why` when `ok` is false; returns ok.
    bool expect(bool ok, const std::string& why) {
        if (!ok && failure_.empty()) failure_ = why;
        return ok;
    }
    void fail(const std::string& why) { expect(false, why); }
    bool failed() const { return !failure_.empty(); }

private:
    benchmark::State& state_;
    std::string failure_;
};

}  // namespace bench_check

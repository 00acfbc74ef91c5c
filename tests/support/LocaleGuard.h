// Test helper: the default locale switched for one scope and the program's put back after it,
// so that a test of the locale's separators leaves no trace on the tests after it.
#pragma once

#include <QLocale>

namespace qztest {

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    const QLocale saved_;
};

}  // namespace qztest

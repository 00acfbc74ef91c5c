// The engine must be SQLCipher 4, and the header we compiled against must match the library
// we run with (a plain libsqlite3 binding these symbols would silently drop encryption).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <string>

TEST(SqlCipher, HeaderMatchesLibrary) {
    EXPECT_STREQ(SQLITE_VERSION, sqlite3_libversion());
    EXPECT_EQ(SQLITE_VERSION_NUMBER, sqlite3_libversion_number());
}

TEST(SqlCipher, LibraryIsSqlCipher4) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    const std::string version = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ('4', version.at(0)) << version;
}

// What every Store must do, as one suite run against each store. A store's test file instantiates it with a
// factory that opens the same fresh database each time Open is called:
//
//   INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContract, testing::Values(SqliteFactory()), FactoryName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

struct StoreFactory {
    std::string Name;
    // Makes a fresh, empty database for one test; returns false (with a reason in `why`) to skip.
    std::function<bool(std::string& why)> Prepare;
    // Opens the prepared database (again); migrations run.
    std::function<std::unique_ptr<Store>()> Open;
    // Drops the database.
    std::function<void()> Clean;
};

inline std::string FactoryName(const testing::TestParamInfo<StoreFactory>& info) { return info.param.Name; }

class StoreContract : public testing::TestWithParam<StoreFactory> {
protected:
    void SetUp() override {
        std::string why;
        if (!GetParam().Prepare(why)) GTEST_SKIP() << why;
        prepared_ = true;
    }
    void TearDown() override {
        if (prepared_ && GetParam().Clean) GetParam().Clean();
    }
    std::unique_ptr<Store> Open() const { return GetParam().Open(); }

private:
    bool prepared_ = false;
};

}  // namespace Server

#include "client/common/callback_scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Game;

namespace {

// A bound callback reaches its owner while the owner lives, and does nothing (answering the empty value) once the
// owner has gone or ended its scope; a callback bound after the end runs again.
TEST(CallbackScope, ACallbackRunsOnlyWhileItsOwnerLives) {
    int calls = 0;
    auto owner = std::make_unique<CallbackScope>();
    std::function<void(int)> add = owner->Bind([&calls](int n) { calls += n; });
    std::function<std::optional<int>()> answer = owner->Bind([]() -> std::optional<int> { return 7; });
    add(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(answer(), 7);

    owner->End();
    add(5);
    EXPECT_EQ(calls, 2) << "ended";
    EXPECT_EQ(answer(), std::nullopt);
    std::function<void(int)> again = owner->Bind([&calls](int n) { calls += n; });
    again(3);
    EXPECT_EQ(calls, 5) << "bound after the end";

    owner.reset();
    again(4);
    EXPECT_EQ(calls, 5) << "the owner has gone";
}

// A copied owner does not keep the original's callbacks alive.
TEST(CallbackScope, ACopyHasAScopeOfItsOwn) {
    int calls = 0;
    auto original = std::make_unique<CallbackScope>();
    std::function<void()> call = original->Bind([&calls] { ++calls; });
    CallbackScope copy = *original;
    original.reset();
    call();
    EXPECT_EQ(calls, 0);
    std::function<void()> fromCopy = copy.Bind([&calls] { ++calls; });
    fromCopy();
    EXPECT_EQ(calls, 1);
}

}  // namespace

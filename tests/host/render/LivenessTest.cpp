// The liveness watch: code that may have freed an object asks a watch taken before, never the object.
#include <gtest/gtest.h>

#include "skin/base/Liveness.h"

#include <memory>

TEST(Liveness, AWatchAnswersFalseOnceItsObjectHasEndedOrGone) {
    auto owner = std::make_unique<TLiveness>();
    const TAliveWatch before = owner->Watch();
    const TAliveWatch copy = before;
    EXPECT_TRUE(before);
    EXPECT_TRUE(copy);
    owner->End(); // the owner's destructor has begun
    EXPECT_FALSE(before);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(owner->Watch()); // taken while the owner is being destroyed
    EXPECT_TRUE(owner->Ended());

    auto other = std::make_unique<TLiveness>();
    const TAliveWatch outliving = other->Watch();
    other.reset(); // freed without End: the watch outlives its object and reads nothing of it
    EXPECT_FALSE(outliving);
    EXPECT_FALSE(TAliveWatch{});
}

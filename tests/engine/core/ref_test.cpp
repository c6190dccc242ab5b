/*
 * Checks that a `Ref` and an `OwnedBy` callback end with their object, even when another takes its
 * place.
 */
#include "engine/core/ref.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ref, StaysNullWhenItsSlotIsUsedAgain) {
  std::optional<Tracked> target(std::in_place);
  const Ref<Tracked> old = *target;
  int calls = 0;
  auto callback = OwnedBy(*target, [&](int amount) { calls += amount; });
  callback(1);
  EXPECT_EQ(old.get(), &*target);

  // Destroys the first object and builds the second at the same address, so comparing addresses
  // could not tell them apart.
  target.emplace();

  callback(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(old);
  EXPECT_NE(old, Ref(*target));
  EXPECT_THROW(old->alive(), std::logic_error);
}

}  // namespace
}  // namespace engine

/*
 * Checks that a URL counts as loopback by its host alone, in any letter case and with or without a
 * port.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Url, LoopbackIsToldFromItsLookalikes) {
  for (const char* url :
       {"http://127.0.0.1:80/a", "https://127.8.0.1", "http://LocalHost/", "http://[::1]:8080"}) {
    EXPECT_TRUE(IsLoopbackUrl(url)) << url;
  }
  // In the second, all before the `@` is user information, and the host is `example.com`.
  for (const char* url : {"http://127.0.0.1.example.com", "http://127.0.0.1:80@example.com",
                          "http://example.com/localhost", "http://128.0.0.1", ""}) {
    EXPECT_FALSE(IsLoopbackUrl(url)) << url;
  }
}

}  // namespace
}  // namespace engine

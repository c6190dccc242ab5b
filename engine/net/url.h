#pragma once

#include <string>

namespace engine {

/// Whether `HttpClient` would reach this machine itself at the address: its host is `localhost`,
/// `[::1]` or in 127.0.0.0/8.
bool IsLoopbackUrl(const std::string& url);

}  // namespace engine

/*
 * Decides from the text of a URL alone, without looking up any name, whether its host is this
 * machine.
 */
#include "engine/net/url.h"

#include <memory>

#include <arpa/inet.h>
#include <curl/curl.h>

namespace engine {
namespace {

/// Empty when the address is malformed.
std::string HostOf(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
  char* host = nullptr;
  if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    return {};
  }
  // The result copies the string before the temporary gives curl's buffer back.
  return std::unique_ptr<char, decltype(&curl_free)>(host, curl_free).get();
}

}  // namespace

bool IsLoopbackUrl(const std::string& url) {
  const std::string host = HostOf(url);
  if (in_addr address; inet_pton(AF_INET, host.c_str(), &address) == 1) {
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  }
  return host == "[::1]" || curl_strequal(host.c_str(), "localhost");
}

}  // namespace engine

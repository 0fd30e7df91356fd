#pragma once

#include <string>

namespace platform {

// One request made by the HTTP transport module (libquenby_http), which
// holds cpp-httplib and, through it, OpenSSL: a dozen megabytes of libraries
// the game loads only when it first talks to a server, on the requesting
// thread, never at start-up. The layout is shared by the game and the module,
// built together.
struct HttpExchange {
  const std::string* origin = nullptr;  // "http://host:port"
  const std::string* path = nullptr;
  const std::string* body = nullptr;  // null for a GET; a form for a POST
  float timeoutSeconds = 0.0f;
  bool answered = false;
  int status = 0;
  std::string* responseBody = nullptr;
  std::string* error = nullptr;
};

// The module's one entry point.
using HttpExchangeFunction = void (*)(HttpExchange* exchange);
inline constexpr const char* HttpExchangeSymbol = "QuenbyHttpExchange";

}  // namespace platform

// The HTTP transport module, built as its own shared object (see HttpTransport.h).
#include <httplib.h>

#include <cmath>
#include <ctime>

#include "platform/services/HttpTransport.h"

namespace {

void HttpTransportTimeout(httplib::Client& client, float seconds) {
  // Zero, a negative number and NaN all fail the comparison and become 0.1 s.
  const float bounded = seconds > 0.0f ? seconds : 0.1f;
  const auto whole = static_cast<time_t>(std::floor(bounded));
  // 2.5 s splits into 2 whole seconds and 500000 microseconds.
  const auto micros = static_cast<time_t>((bounded - static_cast<float>(whole)) * 1e6f);
  client.set_connection_timeout(whole, micros);
  client.set_read_timeout(whole, micros);
  client.set_write_timeout(whole, micros);
}

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so that dlsym can find it
// by the text in HttpExchangeSymbol.
extern "C" __attribute__((visibility("default"))) void QuenbyHttpExchange(platform::HttpExchange* exchange) {
  httplib::Client client(*exchange->origin);
  HttpTransportTimeout(client, exchange->timeoutSeconds);
  httplib::Result result = exchange->body == nullptr
                               ? client.Get(*exchange->path)
                               : client.Post(*exchange->path, *exchange->body, "application/x-www-form-urlencoded");
  // True once a response arrived, whatever its status: a 404 counts as answered.
  if (result) {
    exchange->answered = true;
    exchange->status = result->status;
    *exchange->responseBody = result->body;
  } else {
    *exchange->error = httplib::to_string(result.error());
  }
}

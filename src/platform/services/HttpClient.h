#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

// The answer to one request. `error` is set when no answer came (refused,
// timed out, a bad address); it never names the host.
struct HttpResponse {
  bool answered = false;
  int status = 0;
  std::string body;
  std::string error;
  bool Ok() const { return answered && status >= 200 && status < 300; }
};

// Plain HTTP requests for the outside-service stand-ins:
// Engine::GetModule<HttpClient>(). Each request runs on a worker thread so a
// slow server never holds a frame; its answer is handed back on the main
// thread, in the timer phase of a later frame. A request still running when
// the engine goes is waited for (each is bounded by its timeout) and its
// callback is dropped.
class HttpClient : public EngineModule {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using Form = std::vector<std::pair<std::string, std::string>>;

  explicit HttpClient(Engine& engine);
  ~HttpClient() override;

  void Get(std::string_view url, float timeoutSeconds, Callback done);
  // An application/x-www-form-urlencoded body with the fields in order.
  void PostForm(std::string_view url, const Form& fields, float timeoutSeconds, Callback done);

  size_t Running() const;

  // "http://host:port/path" → {"http://host:port", "/path"}; false when it is not one.
  static bool TrySplitUrl(std::string_view url, std::string& origin, std::string& path);
  static std::string EncodeForm(const Form& fields);

 private:
  struct Job;
  void Start(std::string url, std::string body, float timeoutSeconds, Callback done);
  void Deliver();

  Engine& engine;
  Engine::HookId hook = 0;
  std::vector<std::shared_ptr<Job>> jobs;
};

}  // namespace platform

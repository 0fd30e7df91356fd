/*
 * Runs GET and form POST requests on one worker thread each and hands the answers back through a
 * hook in the engine's timer phase. Start splits the address, creates a Job and launches its
 * thread, which obtains the transport function and fills the job's response. Deliver later takes
 * out finished jobs, joins their threads and calls the callbacks. The list of jobs has no lock
 * because workers never touch it; a worker shares only its own Job.
 */
#include "platform/services/HttpClient.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <mutex>

#include "platform/services/HttpTransport.h"

namespace platform {

struct HttpClient::Job {
  std::thread worker;
  // Set last by the worker, so a reader that sees true may read the response without a lock.
  std::atomic<bool> finished{false};
  HttpResponse response;
  Callback done;
};

namespace {

constexpr const char* HttpClientModuleName = "libquenby_http.so";

// The transport module, loaded by the first request (on its thread): beside
// the executable, else where the build put it.
HttpExchangeFunction HttpClientTransport(std::string& error) {
  // The lock is held through the load, so requests that start together wait for a single attempt.
  // Success and failure are both remembered, and later calls return without trying again.
  static std::mutex mutex;
  static HttpExchangeFunction exchange = nullptr;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (exchange != nullptr || !failure.empty()) {
    error = failure;
    return exchange;
  }
  std::vector<std::string> places;
  char self[4096];
  if (const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1); length > 0) {
    std::string folder(self, static_cast<size_t>(length));
    // Cuts after the last slash and keeps it: /opt/game/app becomes /opt/game/.
    folder.erase(folder.find_last_of('/') + 1);
    places.push_back(folder + HttpClientModuleName);
  }
  places.emplace_back(QUENBY_HTTP_MODULE_DIR "/" + std::string(HttpClientModuleName));
  for (const std::string& place : places) {
    if (void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      exchange = reinterpret_cast<HttpExchangeFunction>(dlsym(handle, HttpExchangeSymbol));
      if (exchange != nullptr) return exchange;
      dlclose(handle);
    }
  }
  failure = std::string("the HTTP module ") + HttpClientModuleName + " cannot be loaded";
  error = failure;
  return nullptr;
}

}  // namespace

HttpClient::HttpClient(Engine& engine) : engine(engine) {
  hook = engine.AddHook(Engine::Phase::Timers, [this] { Deliver(); });
}

HttpClient::~HttpClient() {
  engine.RemoveHook(hook);
  for (const std::shared_ptr<Job>& job : jobs) {
    if (job->worker.joinable()) job->worker.join();
  }
}

bool HttpClient::TrySplitUrl(std::string_view url, std::string& origin, std::string& path) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return false;
  const std::string_view name = url.substr(0, scheme);
  if (name != "http" && name != "https") return false;
  const size_t slash = url.find('/', scheme + 3);
  origin = std::string(url.substr(0, slash));
  path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  return origin.size() > scheme + 3;
}

std::string HttpClient::EncodeForm(const Form& fields) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string body;
  auto encode = [&body](std::string_view text) {
    for (const char c : text) {
      // A negative char would be an invalid argument to isalnum and a wrong index into digits.
      const auto u = static_cast<unsigned char>(c);
      if (std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
        body += c;
      } else if (c == ' ') {
        body += '+';
      } else {
        body += '%';
        body += digits[u >> 4];
        body += digits[u & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    encode(name);
    body += '=';
    encode(value);
  }
  return body;
}

void HttpClient::Get(std::string_view url, float timeoutSeconds, Callback done) {
  Start(std::string(url), std::string(), timeoutSeconds, std::move(done));
}

void HttpClient::PostForm(std::string_view url, const Form& fields, float timeoutSeconds, Callback done) {
  // A post always has a body, even an empty form: a leading marker tells them apart.
  Start(std::string(url), "P" + EncodeForm(fields), timeoutSeconds, std::move(done));
}

void HttpClient::Start(std::string url, std::string body, float timeoutSeconds, Callback done) {
  auto job = std::make_shared<Job>();
  job->done = std::move(done);
  std::string origin;
  std::string path;
  if (!TrySplitUrl(url, origin, path)) {
    // A bad address makes a finished job without a thread, so the callback still comes from
    // Deliver and not from inside this call.
    job->response.error = "not an http:// or https:// address";
    job->finished = true;
    jobs.push_back(std::move(job));
    return;
  }
  // The raw pointer stays valid because the job is kept in jobs until its thread is joined.
  Job* raw = job.get();
  job->worker = std::thread([raw, origin = std::move(origin), path = std::move(path), body = std::move(body),
                             timeoutSeconds] {
    std::string error;
    if (HttpExchangeFunction exchange = HttpClientTransport(error)) {
      // Drops the marker: "P" alone becomes an empty form whose pointer is still set, hence a
      // POST.
      const std::string form = body.empty() ? std::string() : body.substr(1);
      HttpExchange request;
      request.origin = &origin;
      request.path = &path;
      request.body = body.empty() ? nullptr : &form;
      request.timeoutSeconds = timeoutSeconds;
      request.responseBody = &raw->response.body;
      request.error = &raw->response.error;
      exchange(&request);
      raw->response.answered = request.answered;
      raw->response.status = request.status;
    } else {
      raw->response.error = error;
    }
    raw->finished = true;
  });
  jobs.push_back(std::move(job));
}

// Finished jobs count too until Deliver has taken them out.
size_t HttpClient::Running() const { return jobs.size(); }

void HttpClient::Deliver() {
  if (jobs.empty()) return;
  // Finished jobs leave the list before any callback runs, so a callback may start a new request
  // without disturbing the loop.
  std::vector<std::shared_ptr<Job>> answered;
  for (auto it = jobs.begin(); it != jobs.end();) {
    if ((*it)->finished) {
      if ((*it)->worker.joinable()) (*it)->worker.join();
      answered.push_back(std::move(*it));
      it = jobs.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::shared_ptr<Job>& job : answered) {
    if (job->done) job->done(job->response);
  }
}

}  // namespace platform

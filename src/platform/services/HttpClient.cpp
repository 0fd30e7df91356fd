#include "platform/services/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <cmath>

namespace platform {

struct HttpClient::Job {
  std::thread worker;
  std::atomic<bool> finished{false};
  HttpResponse response;
  Callback done;
};

namespace {

void HttpClientTimeout(httplib::Client& client, float seconds) {
  const float bounded = seconds > 0.0f ? seconds : 0.1f;
  const auto whole = static_cast<time_t>(std::floor(bounded));
  const auto micros = static_cast<time_t>((bounded - static_cast<float>(whole)) * 1e6f);
  client.set_connection_timeout(whole, micros);
  client.set_read_timeout(whole, micros);
  client.set_write_timeout(whole, micros);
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
    job->response.error = "not an http:// or https:// address";
    job->finished = true;
    jobs.push_back(std::move(job));
    return;
  }
  Job* raw = job.get();
  job->worker = std::thread([raw, origin = std::move(origin), path = std::move(path), body = std::move(body),
                             timeoutSeconds] {
    httplib::Client client(origin);
    HttpClientTimeout(client, timeoutSeconds);
    httplib::Result result = body.empty()
                                 ? client.Get(path)
                                 : client.Post(path, body.substr(1), "application/x-www-form-urlencoded");
    if (result) {
      raw->response.answered = true;
      raw->response.status = result->status;
      raw->response.body = result->body;
    } else {
      raw->response.error = httplib::to_string(result.error());
    }
    raw->finished = true;
  });
  jobs.push_back(std::move(job));
}

size_t HttpClient::Running() const { return jobs.size(); }

void HttpClient::Deliver() {
  if (jobs.empty()) return;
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

/*
 * Holds scheduled notifications in memory, mirrors them in a JSON file and shows the due ones by
 * starting notify-send. The constructor reads the file back, and each change to the channels or
 * the pending list rewrites it whole. ShowDue has to be called regularly with the current time, as
 * nothing here runs on a timer. Process ids of started programs stay in children until
 * ReapChildren finds them finished.
 */
#include "platform/services/DesktopNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/DurableFile.h"
#include "platform/data/Json.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that notify-send
// inherits the game's environment, such as the session bus address.
extern char** environ;

namespace platform {

DesktopNotifications::DesktopNotifications(std::string folder) : folder(std::move(folder)), notifier(FindNotifySend()) {
  Load();
}

// Collects only what has already finished; a notifier still running is not waited for, so quitting
// does not block on it.
DesktopNotifications::~DesktopNotifications() { ReapChildren(); }

std::string DesktopNotifications::FilePath() const { return folder + "/" + FileName; }

// Tries the PATH folders in order and returns the first executable match. Empty entries are
// skipped: "/usr/bin::/bin" tries /usr/bin/notify-send, then /bin/notify-send.
std::string DesktopNotifications::FindNotifySend() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const std::string candidate = std::string(dir) + "/notify-send";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

void DesktopNotifications::Load() {
  // No file is the normal state of a first start, so it passes without a warning.
  if (!DurableFile::Exists(FilePath())) return;
  Json json;
  std::string error;
  if (!ContentLibrary::TryLoadJson(FilePath(), json, error) || !json.is_object()) {
    Log::Warning("the stored notifications could not be read (" + error + "); starting with none");
    return;
  }
  nextId = json.value("nextId", 1);
  const DateTime now = DateTime::Now();
  int missed = 0;
  for (const Json& item : json.value("pending", Json::array())) {
    LocalNotification n;
    n.id = item.value("id", 0);
    n.channel = item.value("channel", "");
    n.title = item.value("title", "");
    n.text = item.value("text", "");
    n.smallIcon = item.value("smallIcon", "");
    n.largeIcon = item.value("largeIcon", "");
    // An entry without a positive id or a readable time is skipped and not counted as missed.
    if (n.id <= 0 || !DateTime::TryParseIso8601(item.value("fireTime", ""), n.fireTime)) continue;
    if (n.fireTime < now) {
      ++missed;
      continue;
    }
    // Keeps new ids clear of restored ones even if the stored counter lags: with nextId 4 and an
    // entry 7, the next id is 8.
    nextId = std::max(nextId, n.id + 1);
    pending.push_back(std::move(n));
  }
  for (const Json& item : json.value("channels", Json::array())) {
    channels.push_back(
        {item.value("id", ""), item.value("name", ""), item.value("description", ""), item.value("importance", 3)});
  }
  // Stores the shortened list, so the same entries are not counted again at the next start. This
  // must follow the reading of the channels, because Store writes them too and would otherwise
  // save an empty list.
  if (missed > 0) {
    Log::Info(std::to_string(missed) + " notification(s) came due while the game was closed; dropped");
    Store();
  }
}

void DesktopNotifications::Store() const {
  Json json = Json::object();
  json["nextId"] = nextId;
  Json list = Json::array();
  for (const NotificationChannel& c : channels) {
    list.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  }
  json["channels"] = std::move(list);
  Json items = Json::array();
  for (const LocalNotification& n : pending) {
    items.push_back({{"id", n.id},
                     {"channel", n.channel},
                     {"title", n.title},
                     {"text", n.text},
                     {"smallIcon", n.smallIcon},
                     {"largeIcon", n.largeIcon},
                     {"fireTime", n.fireTime.ToIso8601()}});
  }
  json["pending"] = std::move(items);
  std::string error;
  // The file is written only once the folder exists. A failure is logged and not returned; the
  // lists in memory stay as they are, and the next Store tries again.
  if (!DurableFile::CreateFolders(folder, error) || !DurableFile::Write(FilePath(), JsonFormat::Dump(json), error)) {
    Log::Error("the notifications could not be stored: " + error);
  }
}

// Registering a known id replaces that channel in place instead of adding a second one.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  auto it = std::find_if(channels.begin(), channels.end(), same);
  if (it != channels.end()) {
    *it = channel;
  } else {
    channels.push_back(channel);
  }
  Store();
}

// The id in the argument is ignored; the returned one is what Cancel needs. The counter goes up
// before Store, so the file already holds the next free id.
int DesktopNotifications::Schedule(const LocalNotification& notification) {
  LocalNotification copy = notification;
  copy.id = nextId++;
  pending.push_back(copy);
  Store();
  return copy.id;
}

void DesktopNotifications::Cancel(int id) {
  // An unknown id, or one already shown, changes nothing and skips the write.
  if (std::erase_if(pending, [id](const LocalNotification& n) { return n.id == id; }) > 0) Store();
}

// An entry whose time equals now counts as due. Finished notifiers are collected first on each
// call, so they do not pile up as zombie processes.
void DesktopNotifications::ShowDue(const DateTime& now) {
  ReapChildren();
  std::vector<LocalNotification> due;
  for (auto it = pending.begin(); it != pending.end();) {
    if (now < it->fireTime) {
      ++it;
    } else {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    }
  }
  if (due.empty()) return;
  // Stored before showing: if the game dies in between, a notification may be lost but is not
  // shown twice.
  Store();
  for (const LocalNotification& n : due) Show(n);
}

void DesktopNotifications::Show(const LocalNotification& n) {
  const std::string& appName = AppIdentity::Current().name;
  const std::string title = n.title.empty() ? appName : n.title;
  if (notifier.empty()) {
    Log::Info("notification: " + title + ": " + n.text);
    return;
  }
  // Arguments go straight to the program, never through a shell.
  std::vector<std::string> args = {notifier, "--app-name=" + appName, title, n.text};
  // These pointers lead into the strings of args, which must stay alive and unchanged until
  // posix_spawn returns. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the notifier's output and errors to /dev/null, so they do not mix with the game's own.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int result = posix_spawn(&pid, notifier.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, 0 meaning success. On failure there is no child
  // to collect, so the text goes to the log instead.
  if (result != 0) {
    Log::Info("notification: " + title + ": " + n.text);
    return;
  }
  children.push_back(pid);
}

void DesktopNotifications::ReapChildren() {
  std::erase_if(children, [](int pid) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, which keeps it in the list. Its
    // pid (finished) or -1 (nothing to wait for) removes it.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace platform

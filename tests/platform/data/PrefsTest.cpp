/*
 * Tests a store of typed keys that lives in memory and reaches prefs.json in its folder by Flush.
 * Most tests write through one Prefs, open a second on the same folder and compare what it reads.
 * Others feed it damaged files, take away room to write, kill a writing child process or move the
 * writing to a background thread. The common rule they check is that data already on disk is not
 * silently lost. Log lines collect in a shared list that SetUp empties.
 */
#include "platform/data/Prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

using platform::Prefs;
using testing_support::TempFolder;

namespace {

std::vector<std::string> logLines;
void CaptureLog(platform::Log::Level, std::string_view message) { logLines.emplace_back(message); }

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logLines.clear();
    platform::Log::SetSink(CaptureLog);
    // Tests below expect lines in logLines while the threshold is Off, so they count on the sink
    // being called all the same.
    platform::Log::SetThreshold(platform::Log::Level::Off);
  }
  void TearDown() override {
    platform::Log::SetSink(nullptr);
    platform::Log::SetThreshold(platform::Log::Level::Info);
  }
  std::vector<std::string> CorruptFiles() const {
    std::vector<std::string> found;
    for (const std::string& name : folder.List()) {
      if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  TempFolder folder;
};

}  // namespace

TEST_F(PrefsTest, KeepsStringIntAndFloatKeysAcrossAFlush) {
  {
    // The inner scope closes this store before the next one opens, so what the second reads can
    // come only from the file.
    Prefs prefs(folder.path());
    EXPECT_FALSE(prefs.HasKey("GameData"));
    prefs.SetString("GameData", R"({"User":{}})");
    prefs.SetInt("count", -7);
    prefs.SetFloat("revenueAdInterstitial", 0.7f);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.HasKey("count"));
    EXPECT_FALSE(prefs.HasKey("gone"));
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("unflushed", 1);
  }
  Prefs prefs(folder.path());
  EXPECT_EQ(prefs.GetString("GameData"), R"({"User":{}})");
  EXPECT_EQ(prefs.GetInt("count"), -7);
  EXPECT_EQ(prefs.GetFloat("revenueAdInterstitial"), 0.7f);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_FALSE(prefs.HasKey("unflushed")) << "only Flush writes";
  // The float is written in its short form. Widened to a double, 0.7f would print as 0.699999988
  // and so on.
  EXPECT_NE(folder.Read("prefs.json").find(R"("revenueAdInterstitial": 0.7)"), std::string::npos);
  EXPECT_TRUE(prefs.SetAside().empty());
}

TEST_F(PrefsTest, AKeyOfAnotherKindReadsAsTheDefault) {
  Prefs prefs(folder.path());
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.0f);
  prefs.SetString("s", "text");
  // Kinds are not converted: the int 3 asked for as a float gives the default -1, not 3.
  EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetString("i", "none"), "none");
  EXPECT_EQ(prefs.GetInt("s", 5), 5);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  // Kinds survive the file: 2.0 stays a float, 3 an int.
  ASSERT_TRUE(prefs.Flush());
  Prefs reopened(folder.path());
  EXPECT_EQ(reopened.GetFloat("f"), 2.0f);
  EXPECT_EQ(reopened.GetInt("i"), 3);
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    const char* text;
  };
  // The last case is valid JSON by its grammar, but 1e400 lies beyond the largest double, about
  // 1.8e308. That makes the whole file unreadable, so even the good GameData next to it is not
  // taken over.
  for (const Case& c : {Case{"garbage", "\x01\x02 not json at all"}, Case{"cut short", R"({"GameData": "{\"Us)"},
                        Case{"not an object", "[1, 2, 3]"}, Case{"empty", ""},
                        Case{"a number beyond a double", R"({"GameData": "{}", "x": 1e400})"}}) {
    TempFolder local;
    local.Write("prefs.json", c.text);
    logLines.clear();
    Prefs prefs(local.path());
    EXPECT_FALSE(prefs.HasKey("GameData")) << c.what;
    ASSERT_EQ(prefs.SetAside().size(), 1u) << c.what;
    // SetAside gives full paths while TempFolder reads names relative to itself, so the folder and
    // the slash after it are cut off.
    EXPECT_EQ(local.Read(prefs.SetAside()[0].substr(local.path().size() + 1)), c.text) << "kept byte for byte";
    EXPECT_NE(prefs.SetAside()[0].find("prefs.json.corrupt-"), std::string::npos);
    // The bad file is moved, not copied, so the flush below writes a new prefs.json and leaves the
    // old bytes alone.
    EXPECT_FALSE(local.Exists("prefs.json"));
    ASSERT_EQ(logLines.size(), 1u) << c.what;
    EXPECT_NE(logLines[0].find("could not be read"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find(prefs.SetAside()[0]), std::string::npos) << logLines[0];
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Prefs(local.path()).GetInt("fresh"), 1);
  }
}

TEST_F(PrefsTest, TwoCorruptFilesInTheSameSecondGetTwoNames) {
  folder.Write("prefs.json", "bad one");
  Prefs first(folder.path());
  folder.Write("prefs.json", "bad two");
  Prefs second(folder.path());
  // With one name for both, the second file would have replaced the first and a single one would
  // be left.
  ASSERT_EQ(CorruptFiles().size(), 2u);
}

TEST_F(PrefsTest, KeysOfNoKnownKindAreDroppedButTheOriginalIsKept) {
  // The list is of no kind the store has. 99999999999 does not fit an int, whose largest value is
  // 2147483647, and 18446744073709551615 is 2^64 - 1, whose bits read as a signed number would be
  // -1.
  const std::string text = R"({"ok": "yes", "list": [1], "big": 99999999999, "n": 4, "huge": 18446744073709551615})";
  folder.Write("prefs.json", text);
  Prefs prefs(folder.path());
  EXPECT_EQ(prefs.GetString("ok"), "yes");
  EXPECT_EQ(prefs.GetInt("n"), 4);
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("big"));
  EXPECT_FALSE(prefs.HasKey("huge")) << "not read as -1";
  // Here a copy is set aside, unlike the wholly unreadable file, which is moved. The next flush
  // would write the file without the dropped keys, so the copy is what preserves them.
  ASSERT_EQ(prefs.SetAside().size(), 1u);
  EXPECT_EQ(folder.Read(prefs.SetAside()[0].substr(folder.path().size() + 1)), text);
  EXPECT_TRUE(folder.Exists("prefs.json")) << "the readable file stays in place";
}

TEST_F(PrefsTest, DroppedKeysThatCouldNotBeKeptLeaveTheFileAsItIs) {
  const std::string text = R"({"ok": "yes", "list": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})";
  folder.Write("prefs.json", text);
  // Held by pointer because the store must be built while the size limit is on and used after it
  // is lifted. The text is longer than 8 bytes, so the copy for the dropped keys cannot be written
  // during construction.
  std::unique_ptr<Prefs> prefs;
  {
    const testing_support::FileSizeLimit noRoom(8);
    prefs = std::make_unique<Prefs>(folder.path());
  }
  EXPECT_TRUE(prefs->SetAside().empty());
  prefs->SetString("ok", "changed");
  EXPECT_FALSE(prefs->Flush()) << "there is room again, but the file holds what could not be kept";
  EXPECT_EQ(folder.Read("prefs.json"), text) << "the key it could not read is still there";
}

TEST_F(PrefsTest, KeepAsideStoresATextBesideTheStore) {
  Prefs prefs(folder.path());
  const std::string path = prefs.KeepAside("GameplayData", "{broken");
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("/GameplayData.unreadable-"), std::string::npos) << path;
  EXPECT_EQ(folder.Read(path.substr(folder.path().size() + 1)), "{broken");
  // A second text for the same key gets a name of its own, so the first one stays.
  EXPECT_NE(prefs.KeepAside("GameplayData", "{again"), path);
  // Keys never leave the folder.
  EXPECT_EQ(prefs.KeepAside("../../evil", "x").find(folder.path() + "/"), 0u);
}

TEST_F(PrefsTest, AProtectedKeyKeepsItsStoredText) {
  {
    Prefs prefs(folder.path());
    prefs.SetString("GameplayData", "{damaged");
    prefs.SetString("other", "a");
    ASSERT_TRUE(prefs.Flush());
  }
  Prefs prefs(folder.path());
  // From here on, setting the key, deleting it and deleting all keys leave its stored text alone,
  // and Flush writes that text back. DeleteAll still removes "other", which is why it is set again
  // afterwards.
  prefs.Protect("GameplayData");
  prefs.SetString("GameplayData", "{}");
  prefs.DeleteKey("GameplayData");
  prefs.DeleteAll();
  prefs.SetString("other", "b");
  ASSERT_TRUE(prefs.Flush());
  EXPECT_TRUE(prefs.IsProtected("GameplayData"));
  const Prefs reopened(folder.path());
  EXPECT_EQ(reopened.GetString("GameplayData"), "{damaged");
  EXPECT_EQ(reopened.GetString("other"), "b") << "the other keys still change";
}

TEST_F(PrefsTest, AFlushThatCannotWriteSaysSo) {
  folder.Write("blocker", "a file where the folder should be");
  // A regular file stands where a parent folder is needed, so the folder cannot be created,
  // whatever rights the user running the test has.
  Prefs prefs(folder / "blocker/quenby");
  prefs.SetInt("x", 1);
  EXPECT_FALSE(prefs.Flush());
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("preferences not saved"), std::string::npos) << logLines.back();
}

TEST_F(PrefsTest, TheDefaultFolderFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointers getenv returned. After this the pointers
  // only tell whether a variable was set, which matters when restoring: a variable that was unset
  // must be unset again, not left empty. The checks are EXPECT, not ASSERT, so a failure still
  // reaches the restoring lines.
  const std::string xdg = savedXdg ? savedXdg : "";
  const std::string home = savedHome ? savedHome : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(Prefs::DefaultFolder(), "/data/xdg/quenby");
  // The XDG rules tell programs to ignore a relative path here, so the result falls back to
  // .local/share under HOME, just as when the variable is unset.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Prefs::DefaultFolder(), "/home/player/.local/share/quenby");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::DefaultFolder(), "/home/player/.local/share/quenby");
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

namespace {

// A save text that tells whether it arrived whole: its number, repeated.
std::string Payload(int n) {
  std::string text;
  // "save 7;" has 7 bytes, so it is repeated 7022 times to pass 48 KiB, giving 49154 bytes.
  // Because the number is in every unit, a text cut short or mixed from two saves equals no
  // payload.
  const std::string unit = "save " + std::to_string(n) + ";";
  while (text.size() < 48 * 1024) text += unit;
  return text;
}

// Body of the forked child. It sends -1 through the pipe once the store is open, then the number
// of each save after its Flush has returned true, so a number received means that save was
// finished. It leaves by _exit to skip the exit handlers inherited from the test process, and the
// parent treats such an exit as a failure.
[[noreturn]] void SaveForever(const std::string& folder, int ackFd) {
  alarm(30);  // never outlive a parent that failed to kill us
  platform::Log::SetThreshold(platform::Log::Level::Off);
  Prefs prefs(folder);
  int n = prefs.GetInt("n");
  const int ready = -1;
  if (write(ackFd, &ready, sizeof ready) != sizeof ready) _exit(3);
  for (;;) {
    ++n;
    prefs.SetInt("n", n);
    prefs.SetString("GameplayData", Payload(n));
    if (prefs.Flush() && write(ackFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

}  // namespace

// A writer killed at random moments always leaves a file that parses and holds
// either the last text it finished writing or the one it was writing.
TEST_F(PrefsTest, AFlushKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  const char* fromEnvironment = std::getenv("QUENBY_PREFS_CRASH_KILLS");
  const int kills = fromEnvironment != nullptr ? std::atoi(fromEnvironment) : 200;
  {
    Prefs prefs(folder.path());
    prefs.SetInt("n", 0);
    prefs.SetString("GameplayData", Payload(0));
    ASSERT_TRUE(prefs.Flush());
  }
  // How long one save takes here, to spread the kills over a few of them.
  int flushMicros = 0;
  {
    Prefs prefs(folder.path());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(prefs.Flush());
    flushMicros = static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    // The floor keeps the range of delays from shrinking to nothing when a flush is very quick: it
    // is at least 0 to 150 microseconds.
    flushMicros = std::max(flushMicros, 50);
  }
  std::mt19937 random(20240501u);
  int previous = 0;
  int killedWithNewText = 0;
  int killedBeforeAnyFlush = 0;
  for (int kill = 0; kill < kills; ++kill) {
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ack[0]);
      SaveForever(folder.path(), ack[1]);
    }
    // The parent must give up its own write end: the loop that drains the pipe ends at end of
    // file, which comes only when no writer is left.
    close(ack[1]);
    // Kill at a random moment once the writer is saving.
    int ready = 0;
    // Waiting for the -1 keeps the delay from being used up by the fork and by opening the store.
    ASSERT_EQ(read(ack[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    usleep(std::uniform_int_distribution<int>(0, 3 * flushMicros)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;
    int lastAcked = -1;
    // Numbers sent before the kill stay in the pipe and can be read after the child is gone; the
    // last one is the newest save known to be finished.
    for (int n = 0; read(ack[0], &n, sizeof n) == sizeof n;) lastAcked = n;
    close(ack[0]);

    Prefs after(folder.path());
    ASSERT_TRUE(after.SetAside().empty()) << "kill " << kill << " left an unreadable file";
    const int n = after.GetInt("n", -1);
    ASSERT_EQ(after.GetString("GameplayData"), Payload(n)) << "kill " << kill << ": the text is not whole";
    // Without a number this round, the last finished save is the one the file held after the
    // previous kill. If 14 was the last number received, the file may hold 14, or 15 when the kill
    // came after the new file was in place but before its number was sent.
    const int finished = lastAcked < 0 ? previous : lastAcked;
    ASSERT_TRUE(n == finished || n == finished + 1)
        << "kill " << kill << ": file holds save " << n << ", last finished " << finished;
    killedWithNewText += n == finished + 1 ? 1 : 0;
    killedBeforeAnyFlush += lastAcked < 0 ? 1 : 0;
    // Taken from the file, not from finished, because the next child goes on counting from what
    // the file holds.
    previous = n;
  }
  RecordProperty("kills", kills);
  RecordProperty("saves", previous);
  RecordProperty("killedAfterRenameBeforeAck", killedWithNewText);
  std::printf(
      "prefs crash: %d kills, %d saves completed, %d kills between rename and ack, %d before a first flush, "
      "one flush %d us\n",
      kills, previous, killedWithNewText, killedBeforeAnyFlush, flushMicros);
  // Counting goes on from child to child, so previous is the total of saves: 200 kills need more
  // than 50.
  EXPECT_GT(previous, kills / 4) << "the kills should land while saves are going on";
}

// Writing in the background: Flush returns at once, the newest text reaches
// the file, a new store of the folder (a relaunch) reads it even while the
// old store's thread is still writing, and closing the store writes what waits.
TEST_F(PrefsTest, BackgroundFlushesReachTheFileNewestLast) {
  Prefs::Install(std::make_unique<Prefs>(folder.path()));
  Prefs& store = Prefs::Current();
  store.WriteInBackground(true);
  for (int i = 1; i <= 40; ++i) {
    store.SetInt("n", i);
    store.SetString("GameplayData", Payload(i));
    ASSERT_TRUE(store.Flush());
  }
  {
    // No WaitForWrites comes before this. The 40 saves were only handed to the thread, so opening
    // the folder must itself lead to the last of them.
    Prefs relaunched(folder.path());
    EXPECT_EQ(relaunched.GetInt("n"), 40);
    EXPECT_EQ(relaunched.GetString("GameplayData"), Payload(40));
  }
  store.SetInt("n", 41);
  ASSERT_TRUE(store.Flush());
  // Install took ownership of the store, so this closes it, and the reference store must not be
  // used afterwards.
  Prefs::Install(nullptr);
  const Prefs after(folder.path());
  EXPECT_EQ(after.GetInt("n"), 41);
  EXPECT_TRUE(after.SetAside().empty());
}

// A write that fails on the writer thread is not reported as saved: waiting
// for it returns false and says why, and a later write that can be made lands.
TEST_F(PrefsTest, ABackgroundWriteThatFailsIsReported) {
  Prefs prefs(folder.path());
  prefs.WriteInBackground(true);
  prefs.SetString("GameplayData", Payload(1));
  {
    const testing_support::FileSizeLimit noRoom(8);
    EXPECT_TRUE(prefs.Flush()) << "handed over; the disk has not answered yet";
    // Waited for inside the block, because the write happens on the other thread: with the limit
    // already lifted it might still succeed.
    EXPECT_FALSE(prefs.WaitForWrites());
  }
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("preferences not saved"), std::string::npos) << logLines.back();
  EXPECT_FALSE(Prefs(folder.path()).HasKey("GameplayData"));
  prefs.SetInt("n", 2);
  ASSERT_TRUE(prefs.Flush());
  ASSERT_TRUE(prefs.WaitForWrites());
  EXPECT_EQ(Prefs(folder.path()).GetInt("n"), 2);
}

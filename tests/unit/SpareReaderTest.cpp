#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FaultyReaders.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "reading/IsolatedReader.h"
#include "reading/SpareReader.h"

namespace {

// The readers are copies of the editor binary, as in the window.
class SpareReading : public ::testing::Test {
protected:
  std::string directory;
  std::string scene;

  void SetUp() override {
    char made[] = "/tmp/spare-reader-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    directory = made;
    scene = writeScene(*makeBoxScene(), directory, "box.osgt");
    ASSERT_FALSE(scene.empty());
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0); }

  // A reader that hangs fails the test with its reason: every reading of
  // the file together stays within the time the test may take.
  static IsolatedReader::Limits bounded() {
    IsolatedReader::Limits limits;
    limits.seconds = 10;
    return limits;
  }

  // Without reaping it.
  static bool endsWithin(pid_t process, std::chrono::seconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    siginfo_t ended = {};
    while (waitid(P_PID, static_cast<id_t>(process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended.si_pid == process;
  }

  std::string readThrough(SpareReader* spare, const std::string& path) {
    IsolatedReader reader(bounded(), editorBinary());
    return reader.readToEnd(path, spare) ? sceneAsText(*reader.scene()) : "not read: " + reader.error();
  }
};

}

// Handed a path relative to this process's directory, the waiting reader
// reads what a reader started for the file reads, and is used up.
TEST_F(SpareReading, TheWaitingReaderReadsTheFileAsAFreshOneDoes) {
  SpareReader spare(IsolatedReader::Limits(), editorBinary());
  spare.prepare();
  const pid_t waiting = spare.waiting();
  ASSERT_GT(waiting, 0);
  spare.prepare();
  EXPECT_EQ(spare.waiting(), waiting) << "one waiting reader is enough";
  char* here = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(directory.c_str()), 0);
  const std::string throughSpare = readThrough(&spare, "box.osgt");
  ASSERT_EQ(chdir(here), 0);
  free(here);
  EXPECT_EQ(spare.waiting(), -1);
  EXPECT_EQ(throughSpare, readThrough(nullptr, scene));
  EXPECT_NE(throughSpare.find("osg::Geode"), std::string::npos);
  EXPECT_FALSE(anyChildLeft());
}

// A reader handed its path ahead has read the file by the time it is taken,
// even one that has gone since; for another file a new reader starts.
TEST_F(SpareReading, AReaderHandedItsPathAheadIsTakenForThatFileAlone) {
  const std::string asFresh = readThrough(nullptr, scene);
  const std::string other = writeScene(*makeBoxScene(2.0f), directory, "other.osgt");
  ASSERT_FALSE(other.empty());
  const std::string otherAsFresh = readThrough(nullptr, other);
  ASSERT_NE(asFresh, otherAsFresh);
  SpareReader spare(IsolatedReader::Limits(), editorBinary());
  spare.prepareFor(scene);
  ASSERT_GT(spare.waiting(), 0);
  // The box fits in the pipe: its reader ends without being taken.
  ASSERT_TRUE(endsWithin(spare.waiting(), std::chrono::seconds(20)));
  ASSERT_EQ(std::remove(scene.c_str()), 0);
  EXPECT_EQ(readThrough(&spare, scene), asFresh);
  EXPECT_EQ(spare.waiting(), -1);
  spare.prepareFor(other);
  ASSERT_GT(spare.waiting(), 0);
  EXPECT_NE(readThrough(&spare, scene).find("No such file"), std::string::npos) << "the other file's reader was taken";
  EXPECT_EQ(spare.waiting(), -1);
  EXPECT_FALSE(anyChildLeft());
}

// A reader started before its owner was there is the owner's alone.
TEST_F(SpareReading, AnAdoptedReaderIsTheAdoptersAlone) {
  const std::string asFresh = readThrough(nullptr, scene);
  SpareReader early(IsolatedReader::Limits(), editorBinary());
  early.prepareFor(scene);
  const pid_t ahead = early.waiting();
  ASSERT_GT(ahead, 0);
  SpareReader owner(IsolatedReader::Limits(), editorBinary());
  owner.prepare();
  owner.adopt(early);
  EXPECT_EQ(early.waiting(), -1);
  EXPECT_EQ(owner.waiting(), ahead);
  EXPECT_EQ(readThrough(&early, scene), asFresh);
  EXPECT_EQ(owner.waiting(), ahead) << "the adopted reader was taken from the other";
  ASSERT_TRUE(endsWithin(ahead, std::chrono::seconds(20)));
  ASSERT_EQ(std::remove(scene.c_str()), 0);
  EXPECT_EQ(readThrough(&owner, scene), asFresh);
  EXPECT_FALSE(anyChildLeft());
}

// A waiting reader that died is not used: the reading starts a new one.
TEST_F(SpareReading, AReaderThatDiedWhileWaitingIsReplaced) {
  SpareReader spare(IsolatedReader::Limits(), editorBinary());
  spare.prepare();
  ASSERT_GT(spare.waiting(), 0);
  ASSERT_EQ(kill(spare.waiting(), SIGKILL), 0);
  siginfo_t death;
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(spare.waiting()), &death, WEXITED | WNOWAIT), 0);
  EXPECT_EQ(readThrough(&spare, scene), readThrough(nullptr, scene));
  EXPECT_FALSE(anyChildLeft());
}

// A reader that is never used ends with its owner, or when told to.
TEST_F(SpareReading, AnUnusedReaderEnds) {
  {
    SpareReader spare(IsolatedReader::Limits(), editorBinary());
    spare.prepare();
    ASSERT_GT(spare.waiting(), 0);
  }
  EXPECT_FALSE(anyChildLeft());
  SpareReader spare(IsolatedReader::Limits(), editorBinary());
  spare.prepare();
  spare.end();
  EXPECT_EQ(spare.waiting(), -1);
  EXPECT_FALSE(anyChildLeft());
}

/*
 * Feeds a binary scene through a pipe to SceneStreamDecoder and checks what it makes of a whole
 * stream and of one cut in half. A thread writes the bytes while the decoder takes them from the
 * other end on its own; the test then waits for the end or calls stop, and asks for the scene
 * after that. For a cut stream a handler put in place of the library's own counts the complaints
 * about reads past the end.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Notify>
#include <osg/Texture2D>
#include <osgDB/Registry>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "reading/SceneStreamDecoder.h"

namespace {

// What the reader writes for a scene whose texture's pixels travel inside
// the stream: no warnings, the zero byte, the scene.
std::string streamOfTexturedScene() {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  // One byte a pixel makes 1048576 bytes, nearly all of the stream, so a cut at half its length
  // falls inside the image.
  image->allocateImage(1024, 1024, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE);
  std::memset(image->data(), 7, image->getTotalSizeInBytes());
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(image.get()));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  std::ostringstream stream;
  stream << '\0';
  // IncludeData writes the pixels themselves into the stream, so the decoder needs no file beside
  // it.
  const osg::ref_ptr<osgDB::Options> inline_ = new osgDB::Options("RobustBinaryFormat=false WriteImageHint=IncludeData");
  if (!native || !native->writeNode(*geode, stream, inline_.get()).success()) return "";
  return stream.str();
}

// Counts the library's complaints of a read from a stream that has failed.
class ReadsPastTheEnd : public osg::NotifyHandler {
public:
  // Read by the test after stop(), when the decoder has no more to report.
  unsigned int count = 0;
  void notify(osg::NotifySeverity, const char* message) override {
    if (std::strstr(message, "checkStream")) ++count;
  }
};

// CLOSES gives the decoder an end of file; HOLDS_THE_PIPE leaves it waiting for bytes that never
// come.
enum class WriterEnd { CLOSES, HOLDS_THE_PIPE };

struct CutOffCase {
  const char* name;
  WriterEnd end;
};

class CutOffStream : public ::testing::TestWithParam<CutOffCase> {
protected:
  // The handler and level in force are fetched when the fixture is made, before SetUp replaces
  // them, so TearDown can put them back for the tests that follow.
  osg::ref_ptr<ReadsPastTheEnd> complaints = new ReadsPastTheEnd;
  osg::ref_ptr<osg::NotifyHandler> before = osg::getNotifyHandler();
  osg::NotifySeverity level = osg::getNotifyLevel();

  void SetUp() override {
    osg::setNotifyLevel(osg::NOTICE);
    osg::setNotifyHandler(complaints.get());
  }
  void TearDown() override {
    osg::setNotifyHandler(before.get());
    osg::setNotifyLevel(level);
  }
};

bool waitForEnd(const SceneStreamDecoder& decoder) {
  // Polls with a deadline, so a decoder that loops fails the test after 20 seconds and does not
  // hang it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!decoder.ended() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return decoder.ended();
}

}

// A writer that dies in the middle of an image, or that goes silent and
// is stopped, leaves the library's reader with a stream that has ended:
// it must not go on reading from it (it took what it did not get for
// counts, and looped for minutes).
TEST_P(CutOffStream, EndsAtTheFirstReadPastTheEnd) {
  const std::string whole = streamOfTexturedScene();
  ASSERT_FALSE(whole.empty());
  const std::string half = whole.substr(0, whole.size() / 2);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  SceneStreamDecoder decoder(ends[0], 1ull << 30);
  // write may take fewer bytes than offered, so the loop goes on from what was taken and gives up
  // on an error. Joining the thread before waiting for the decoder works because the decoder
  // empties the pipe meanwhile; half the stream is more than a pipe holds by default.
  std::thread writer([&] {
    for (std::size_t at = 0; at < half.size();) {
      const ssize_t wrote = write(ends[1], half.data() + at, half.size() - at);
      if (wrote <= 0) break;
      at += static_cast<std::size_t>(wrote);
    }
  });
  writer.join();
  if (GetParam().end == WriterEnd::CLOSES) {
    close(ends[1]);
    EXPECT_TRUE(waitForEnd(decoder));
  } else {
    // The writing end is still open here, so no end of file can come and stop() alone has to end
    // the read. Closing first would turn this into the other case.
    decoder.stop();
    close(ends[1]);
  }
  // For the held pipe this is a second stop(), which must do no harm.
  decoder.stop();
  EXPECT_EQ(decoder.scene(), nullptr);
  // One complaint is allowed, for the read that meets the end.
  EXPECT_LE(complaints->count, 1u) << "reads after the stream ended";
}

INSTANTIATE_TEST_SUITE_P(SceneStreamDecoder, CutOffStream,
                         ::testing::Values(CutOffCase{"WriterDied", WriterEnd::CLOSES},
                                           CutOffCase{"WriterStopped", WriterEnd::HOLDS_THE_PIPE}),
                         [](const ::testing::TestParamInfo<CutOffCase>& info) { return info.param.name; });

TEST(SceneStreamDecoder, AWholeStreamGivesTheSceneWithItsImage) {
  const std::string whole = streamOfTexturedScene();
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  SceneStreamDecoder decoder(ends[0], 1ull << 30);
  std::thread writer([&] {
    for (std::size_t at = 0; at < whole.size();) {
      const ssize_t wrote = write(ends[1], whole.data() + at, whole.size() - at);
      if (wrote <= 0) break;
      at += static_cast<std::size_t>(wrote);
    }
    // Closing after the last byte is what lets the decoder see that the stream is complete;
    // without it waitForEnd would run out of time.
    close(ends[1]);
  });
  writer.join();
  ASSERT_TRUE(waitForEnd(decoder));
  decoder.stop();
  ASSERT_NE(decoder.scene(), nullptr);
  const osg::Geode* geode = decoder.scene()->asGeode();
  ASSERT_NE(geode, nullptr);
  const osg::StateSet* state = geode->getDrawable(0)->getStateSet();
  ASSERT_NE(state, nullptr);
  const osg::Texture* texture = dynamic_cast<const osg::Texture*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(texture->getImage(0), nullptr);
  // The width shows that the image came through the stream, as no file holds it.
  EXPECT_EQ(texture->getImage(0)->s(), 1024);
}

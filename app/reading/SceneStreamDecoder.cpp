#include "reading/SceneStreamDecoder.h"

#include "reading/ExternalChildCarrier.h"
#include "reading/MissingImageCarrier.h"
#include "reading/NodeFieldCarrier.h"

#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <limits>
#include <osgDB/Registry>
#include <sstream>
#include <unistd.h>

SceneStreamDecoder::SceneStreamDecoder(int pipe, unsigned long long limit)
    : input(pipe, limit), finished(false), headEnded(false) {
  if (pipe2(endSignal, O_CLOEXEC | O_NONBLOCK) != 0) endSignal[0] = endSignal[1] = -1;
  worker = std::thread(&SceneStreamDecoder::run, this);
}

SceneStreamDecoder::~SceneStreamDecoder() {
  stop();
  if (endSignal[0] >= 0) close(endSignal[0]);
  if (endSignal[1] >= 0) close(endSignal[1]);
}

void SceneStreamDecoder::stop() {
  if (!worker.joinable()) return;
  input.stop();
  worker.join();
}

std::vector<std::string> SceneStreamDecoder::warnings() const {
  std::vector<std::string> lines;
  if (!headEnded) return lines;
  std::istringstream text(head);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The library's reader goes on reading a stream that has ended, taking
// what it did not get for counts: a writer that died in the middle of an
// image left it looping for minutes over a count of thousands of millions,
// with gigabytes taken. A stream that fails here throws instead, and the
// reading ends at the first read past the end, or after stop().
osg::ref_ptr<osg::Node> SceneStreamDecoder::decodeScene(std::istream& stream) {
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!native) return NULL;
  osg::ref_ptr<osg::Node> scene;
  stream.exceptions(std::ios::badbit | std::ios::failbit | std::ios::eofbit);
  try {
    scene = native->readNode(stream, new osgDB::Options).getNode();
  } catch (const std::ios_base::failure&) {
    // Cut off: there is no scene.
  }
  stream.exceptions(std::ios::goodbit);
  return scene;
}

void SceneStreamDecoder::run() {
  std::istream stream(&input);
  std::getline(stream, head, '\0');
  headEnded = !stream.eof() && !stream.fail();
  if (headEnded) decoded = decodeScene(stream);
  if (decoded.valid()) {
    NodeFieldCarrier::unpack(*decoded);
    MissingImageCarrier::unpack(*decoded);
    ExternalChildCarrier::unpack(*decoded);
  }
  // Whatever the scene's reader left is taken in and dropped: a writer
  // that cannot write would never end.
  stream.clear();
  stream.ignore(std::numeric_limits<std::streamsize>::max());
  finished = true;
  const char word = 0;
  while (endSignal[1] >= 0 && write(endSignal[1], &word, 1) < 0 && errno == EINTR) {
  }
}

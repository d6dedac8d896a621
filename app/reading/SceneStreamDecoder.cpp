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

void SceneStreamDecoder::run() {
  std::istream stream(&input);
  std::getline(stream, head, '\0');
  headEnded = !stream.eof() && !stream.fail();
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (headEnded && native) decoded = native->readNode(stream, new osgDB::Options).getNode();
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

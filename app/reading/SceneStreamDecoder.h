#ifndef SCENESTREAMDECODER_H
#define SCENESTREAMDECODER_H

#include "reading/PipeInput.h"

#include <atomic>
#include <istream>
#include <osg/Node>
#include <osg/ref_ptr>
#include <string>
#include <thread>
#include <vector>

/// Takes in, on a thread of its own, what a reader process writes to a
/// pipe: its warnings, a line each, ended by a zero byte, and then the
/// scene in the library's native binary format; or, from a reader that
/// refused the file, a plain sentence and no zero byte. The scene is
/// built while the reader still writes it, and the caller's thread stays
/// free meanwhile.
class SceneStreamDecoder {
  PipeInput                input;        // the pipe from the reader
  int                      endSignal[2]; // readable once the thread has ended
  std::atomic<bool>        finished;     // the thread has ended
  bool                     headEnded;    // the zero byte came: a scene followed
  std::string              head;         // what came before it, or everything without it
  osg::ref_ptr<osg::Node>  decoded;      // the scene, when one could be built
  std::thread              worker;
public:
  /// Start taking in the pipe (taken over), at most limit bytes of it.
  SceneStreamDecoder(int pipe, unsigned long long limit);

  /// Stops, as stop() does.
  ~SceneStreamDecoder();

  /// A descriptor that becomes readable when the stream has ended.
  int endHandle() const { return endSignal[0]; }

  /// Whether the stream has ended: closed, cut off or over the limit.
  bool ended() const { return finished; }

  /// End the taking in, even where the writer still holds the pipe open,
  /// and wait for the thread. What follows holds after it.
  void stop();

  /// Whether the writer went on past the limit.
  bool overLimit() const { return input.overLimit(); }

  /// Whether the zero byte came, so that a scene followed the warnings.
  bool sceneFollowed() const { return headEnded; }

  /// Without a scene, all that came: the reason of a reader that refused.
  const std::string& text() const { return head; }

  /// The warnings, a line each, when a scene followed.
  std::vector<std::string> warnings() const;

  /// The scene, when it came whole.
  osg::Node* scene() const { return decoded.get(); }
private:
  SceneStreamDecoder(const SceneStreamDecoder&);
  SceneStreamDecoder& operator=(const SceneStreamDecoder&);

  void run();
  static osg::ref_ptr<osg::Node> decodeScene(std::istream& stream);
};

#endif

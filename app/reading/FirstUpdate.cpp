/*
 * Forks, runs one update traversal in the child and turns the child's wait status into a sentence
 * for the caller. The child never returns from updateInCopy(): it ends by _exit() or by whatever
 * brings it down. An empty string stands for exit code 0.
 */
#include "reading/FirstUpdate.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <osg/FrameStamp>
#include <osg/Node>
#include <osgUtil/UpdateVisitor>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How the copy ends when it runs out of memory: it shares the caller's
// descriptors, so it must not write the caller's messages.
const int COPY_OUT_OF_MEMORY = 3;

void endCopyOutOfMemory() {
  _exit(COPY_OUT_OF_MEMORY);
}

[[noreturn]] void updateInCopy(osg::Node& scene) {
  std::set_new_handler(endCopyOutOfMemory);
  osg::ref_ptr<osg::FrameStamp> frame = new osg::FrameStamp;
  osg::ref_ptr<osgUtil::UpdateVisitor> update = new osgUtil::UpdateVisitor;
  update->setFrameStamp(frame.get());
  update->setTraversalNumber(frame->getFrameNumber());
  scene.accept(*update);
  // _exit() skips the exit handlers and the flush of stdio buffers inherited from the parent,
  // whose text could otherwise come out twice.
  _exit(0);
}

std::string howTheCopyEnded(int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFEXITED(status) && WEXITSTATUS(status) == COPY_OUT_OF_MEMORY)
    return "The scene ran out of memory when it was first updated.";
  const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit code " + std::to_string(WEXITSTATUS(status));
  return "The scene stopped the program when it was first updated (" + how + ").";
}

}

std::string firstUpdateFault(osg::Node& scene) {
  const pid_t copy = fork();
  if (copy < 0) return std::string("The scene could not be tried out: ") + std::strerror(errno);
  if (copy == 0) updateInCopy(scene);
  int status = 0;
  // A signal can interrupt the wait, so EINTR waits again; returning then would leave the child
  // unreaped.
  while (waitpid(copy, &status, 0) < 0)
    if (errno != EINTR) return std::string("The scene could not be tried out: ") + std::strerror(errno);
  return howTheCopyEnded(status);
}

#ifndef TESTS_OTHEREDITOR_H
#define TESTS_OTHEREDITOR_H

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <osg/Group>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "SampleScenes.h"
#include "document/RecoveryStore.h"

/// A named group holding a box.
inline osg::ref_ptr<osg::Group> sceneNamed(const std::string& name) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->setName(name);
  scene->addChild(makeBoxScene().get());
  return scene;
}

/// Another editor process, as far as recovery copies go: it writes its
/// copy of a scene and then runs until it is ended. The child only writes
/// files; it never touches the display.
class OtherEditor {
  pid_t pid;
public:
  OtherEditor(const std::string& directory, const std::string& sceneName, const std::string& document) {
    int ready[2];
    if (pipe(ready) != 0) ADD_FAILURE() << strerror(errno);
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      const bool saved = RecoveryStore(directory).save(*sceneNamed(sceneName), document);
      const char answer = saved ? 'y' : 'n';
      if (::write(ready[1], &answer, 1) != 1) _exit(2);
      for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    EXPECT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y') << "the other editor could not write its copy";
    close(ready[0]);
  }
  ~OtherEditor() { end(); }

  // The process is killed, as by a crash: its copy stays.
  void end() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    pid = -1;
  }
};

#endif

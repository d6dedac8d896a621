#ifndef PROGRAMCHECK_H
#define PROGRAMCHECK_H

#include <osg/GraphicsThread>
#include <osg/Program>
#include <string>
#include <vector>

/// Compiles a program's shaders and links it in the graphics context that
/// runs it, once, and keeps what the library said: the canvas runs it at
/// the end of its next frame, with its context current. A program that the
/// frame drew is compiled already and is only asked; one that no view drew
/// is compiled here, as its first draw would.
class ProgramCheck : public osg::GraphicsOperation {
public:
  /// What became of one shader.
  struct ShaderOutcome {
    std::string type;       // "VERTEX", "FRAGMENT", ...
    bool        compiled;
    std::string log;        // the compiler's words when it failed
  };
private:
  osg::ref_ptr<osg::Program> program;
  bool                       done;      // the check has run
  std::vector<ShaderOutcome> shaders;   // in the program's order
  bool                       linked;
  std::string                linkLog;   // the linker's words when it failed
private:
  ProgramCheck(const ProgramCheck&);
  ProgramCheck& operator=(const ProgramCheck&);
protected:
  virtual ~ProgramCheck();
public:
  /// A check of program, not run yet.
  explicit ProgramCheck(osg::Program* program);

  /// Compile and link in context, and note the outcome.
  virtual void operator()(osg::GraphicsContext* context);

  /// Whether a context has run the check.
  bool isDone() const { return done; }

  /// Each shader's outcome, once done.
  const std::vector<ShaderOutcome>& getShaders() const { return shaders; }

  /// Whether every shader compiled and the program linked, once done.
  bool isLinked() const { return linked; }

  /// What the linker said of a failure, once done.
  const std::string& getLinkLog() const { return linkLog; }
};

#endif

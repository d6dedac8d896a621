#ifndef SHADERDIALOG_H
#define SHADERDIALOG_H

#include <chrono>
#include <fx.h>
#include <osg/Node>
#include <osg/Program>
#include <osg/ref_ptr>

#include "views/ProgramCheck.h"

class SceneDocument;

/// The source of one shader of a program, to edit and apply. Apply gives
/// the shader the text as one step of the document's history and has the
/// canvas compile and link the program at its next frame; the dialog then
/// says whether it did, with what the compiler and the linker said. A
/// source that fails stays applied and in the editor, to be mended; undo
/// gives back the one before. Close leaves what was not applied.
class ShaderDialog : public FX::FXDialogBox {
  FXDECLARE(ShaderDialog)
private:
  typedef std::chrono::steady_clock Clock;
  SceneDocument*               document;     // every edit goes through it
  osg::ref_ptr<osg::Node>      owner;        // whose render state the program was edited from
  osg::ref_ptr<osg::Program>   program;      // holds the shader; compiled and linked after each apply
  osg::ref_ptr<osg::Shader>    shader;       // whose source is edited
  FX::FXFont*                  font;         // the source's and the log's: fixed pitch
  FX::FXText*                  sourceText;   // the source, editable
  FX::FXText*                  logText;      // what the compiler and the linker said
  FX::FXLabel*                 status;       // what the last Apply came to
  osg::ref_ptr<ProgramCheck>   check;        // the compile the canvas runs at its next frame; NULL when none waits
  Clock::time_point            checkDeadline; // when waiting for that frame ends
protected:
  ShaderDialog();
private:
  ShaderDialog(const ShaderDialog&);
  ShaderDialog& operator=(const ShaderDialog&);
  void startCheck(const FX::FXString& applied);
  void showCheck();
public:
  long onCmdApply(FX::FXObject*, FX::FXSelector, void*);
  long onCheckTimer(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_APPLY = FX::FXDialogBox::ID_LAST,
    ID_CHECK,
    ID_LAST
  };
public:
  /// Over window, the shader at index of a program seen in the render
  /// state of the node edited; the edits go through document.
  ShaderDialog(FX::FXWindow* window, SceneDocument* document, osg::Node* edited, osg::Program* program,
               unsigned int index);

  /// Create the window, with the keys going to the source.
  virtual void create();

  /// The source as the editor holds it.
  FX::FXText* getSourceText() const { return sourceText; }

  /// The compiler's and the linker's words after the last check.
  FX::FXText* getLogText() const { return logText; }

  /// What the last Apply came to: "Compiled and linked", a failure, a refusal.
  FX::FXString getStatus() const { return status->getText(); }

  virtual ~ShaderDialog();
};

#endif

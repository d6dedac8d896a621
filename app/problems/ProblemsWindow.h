#ifndef PROBLEMSWINDOW_H
#define PROBLEMSWINDOW_H

#include <fx.h>
#include <memory>
#include <vector>

#include "problems/Problem.h"
#include "problems/SceneCheck.h"

class SceneDocument;
class SceneTree;

/// View > Problems: what the check found wrong with the scene, one row
/// each with its severity, the object and what is wrong, and the fix
/// where the editor has one. A click on a row selects the object in the
/// tree and the views; Fix mends the selected problem in one undoable
/// step, Fix All every problem of its kind. The window stays open beside
/// the main window and follows the scene: the window asks for a new check
/// after each load, import and edit, which runs a slice at a time when
/// the event loop is idle.
class ProblemsWindow : public FX::FXDialogBox {
  FXDECLARE(ProblemsWindow)
private:
  SceneDocument*              document;      // the scene checked, and the history the fixes go to
  SceneTree*                  sceneTree;     // selects the object of a problem
  FX::FXStatusLine*           statusLine;    // says after a load how many problems were found
  FX::FXLabel*                summary;       // "Checking...", "3 problems", "No problems found"
  FX::FXIconList*             list;          // one row per problem
  std::unique_ptr<SceneCheck> check;         // the check going on, NULL when none
  std::vector<Problem>        problems;      // what the last finished check found, in the rows' order
  bool                        announce;      // the check going on follows a load: the status line tells of it
protected:
  ProblemsWindow();
private:
  ProblemsWindow(const ProblemsWindow&);
  ProblemsWindow& operator=(const ProblemsWindow&);
  void showProblems();
  void announceProblems();
  const Problem* selectedProblem() const;
  std::vector<Problem> problemsOfKind(Problem::Kind kind) const;
  void findImage(const Problem& problem);
  void fix(const std::vector<Problem>& problems);
public:
  long onChoreCheck(FX::FXObject*, FX::FXSelector, void*);
  long onCmdList(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFix(FX::FXObject*, FX::FXSelector, void*);
  long onUpdFix(FX::FXObject*, FX::FXSelector, void*);
  long onCmdFixAll(FX::FXObject*, FX::FXSelector, void*);
  long onUpdFixAll(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_CHECK = FX::FXDialogBox::ID_LAST,
    ID_LIST,
    ID_FIX,
    ID_FIX_ALL,
    ID_LAST
  };
public:
  /// The window over owner, for the document's scene, selecting in the
  /// tree and telling the status line of the checks after loads.
  ProblemsWindow(FX::FXWindow* owner, SceneDocument* document, SceneTree* sceneTree, FX::FXStatusLine* statusLine);

  /// Check the scene anew: it has changed.
  void recheck();

  /// Check a scene just loaded or imported; the status line tells how many
  /// problems were found.
  void checkLoaded();

  /// Show the window, made if need be, beside its owner.
  void showBeside();

  /// Whether a check is going on.
  bool isChecking() const { return check.get() != NULL; }

  /// What the last finished check found.
  const std::vector<Problem>& getProblems() const { return problems; }

  /// The rows.
  FX::FXIconList* getList() const { return list; }

  virtual ~ProblemsWindow();
};

#endif

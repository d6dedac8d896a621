#include "ReparentCommand.h"
#include "ViewerWindow.h"

#include <osg/Switch>

using namespace FX;

FXIMPLEMENT(ReparentCommand, EditCommand, NULL, 0)

namespace {

// The place that adding a child to the end of parent gives it, once the
// child has left its old place (which may be in the same parent).
ChildPlace endOf(osg::Group* parent, const ChildPlace& leaving) {
  // A child that stays in the same parent is not counted: among 3 children its end index is 2, not
  // 3.
  const unsigned int count = parent->getNumChildren() - (leaving.parent.get() == parent ? 1 : 0);
  const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(parent);
  return ChildPlace{parent, count, switchNode ? switchNode->getNewChildDefaultValue() : true};
}

}

ReparentCommand::ReparentCommand() : window(NULL), from(), to() {}

ReparentCommand::ReparentCommand(ViewerWindow* window, osg::Node* child)
    : EditCommand("Move"), window(window), child(child), from(), to() {}

ReparentCommand* ReparentCommand::moving(ViewerWindow* window, osg::Node* child, osg::Group* oldParent,
                                         osg::Group* newParent) {
  ReparentCommand* command = new ReparentCommand(window, child);
  command->from = placeOf(oldParent, child);
  command->to = endOf(newParent, command->from);
  return command;
}

ReparentCommand* ReparentCommand::rerooting(ViewerWindow* window, osg::Group* newRoot) {
  ReparentCommand* command = new ReparentCommand(window, window->getRootNode());
  command->newRoot = newRoot;
  return command;
}

void ReparentCommand::undo() {
  if (newRoot.valid())
    unroot();
  else
    move(to, from);
}

void ReparentCommand::redo() {
  if (newRoot.valid())
    reroot();
  else
    move(from, to);
}

void ReparentCommand::move(const ChildPlace& source, const ChildPlace& target) {
  removeFrom(source);
  insertAt(target, child.get());
  window->showMovedChild(child.get(), source, target);
}

// The new root leaves every parent it has; the places are taken anew each
// time, in the order the child leaves them, so that undoing can fill them
// again in the opposite order.
void ReparentCommand::reroot() {
  rootPlaces.clear();
  while (newRoot->getNumParents() != 0) {
    rootPlaces.push_back(placeOf(newRoot->getParent(0), newRoot.get()));
    removeFrom(rootPlaces.back());
  }
  window->setRootNode(newRoot.get());
  newRoot->addChild(child.get());
  window->showNewRoot();
}

void ReparentCommand::unroot() {
  newRoot->removeChildren(newRoot->getNumChildren() - 1, 1);
  for (std::vector<ChildPlace>::const_reverse_iterator it = rootPlaces.rbegin(); it != rootPlaces.rend(); ++it)
    insertAt(*it, newRoot.get());
  window->setRootNode(child.get());
  window->showNewRoot();
}

FXuint ReparentCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + rootPlaces.capacity() * sizeof(ChildPlace));
}
